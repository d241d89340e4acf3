/*
 * Works out how long a sound lasts from its container alone: a WAV's data size over its byte rate,
 * or the last granule position of an Ogg Vorbis stream over its sample rate. Sizes are compared
 * with the span before the fields behind them are read, since a file may be cut short.
 */
#include "engine/audio/SoundFormat.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Reads a little-endian number of up to 8 bytes, starting from the highest: 44 AC 00 00 gives
// 0xAC44, which is 44100.
std::uint64_t le(const std::uint8_t* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

constexpr std::size_t kOggPageHeader = 27;  // up to and including the segment count

}  // namespace

double wavSeconds(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return -1;
    }
    std::uint64_t byteRate = 0;
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + pos;
        const std::size_t size = le(chunk + 4, 4);
        const std::size_t body = pos + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || body + 16 > bytes.size()) return -1;
            byteRate = le(bytes.data() + body + 8, 4);
            if (le(bytes.data() + body + 2, 2) == 0) return -1;  // no channels
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The byte rate comes from "fmt ", so that chunk has to precede "data".
            if (byteRate == 0) return -1;
            // A header may claim more data than the file holds; only the bytes present count.
            const std::size_t available = bytes.size() - body;
            return double(std::min(size, available)) / double(byteRate);
        }
        // Chunks are padded to an even length: a body of 5 bytes takes 6.
        pos = body + size + (size & 1);
    }
    return -1;
}

double oggVorbisSeconds(std::span<const std::uint8_t> bytes) {
    std::uint64_t rate = 0, serial = 0, granule = 0;
    std::size_t pos = 0;
    bool first = true;
    while (pos + kOggPageHeader <= bytes.size()) {
        const std::uint8_t* page = bytes.data() + pos;
        if (std::memcmp(page, "OggS", 4) != 0) break;
        const std::size_t segments = page[26];
        if (pos + kOggPageHeader + segments > bytes.size()) break;
        std::size_t body = 0;
        // The body length is the sum of the segment table: entries 255, 255 and 10 make 520 bytes.
        for (std::size_t i = 0; i < segments; ++i) body += page[kOggPageHeader + i];
        const std::size_t data = pos + kOggPageHeader + segments;
        if (data + body > bytes.size()) break;  // a page cut short does not count
        if (first) {
            // The identification header: packet type 1, "vorbis", version,
            // channels, then the sample rate.
            if (body < 16 || bytes[data] != 1 || std::memcmp(&bytes[data + 1], "vorbis", 6) != 0)
                return -1;
            rate = le(&bytes[data + 12], 4);
            if (rate == 0 || bytes[data + 11] == 0) return -1;
            // Later pages count only if they carry this serial, so other streams in the file do
            // not change the length.
            serial = le(page + 14, 4);
            first = false;
        } else if (le(page + 14, 4) == serial) {
            const std::uint64_t g = le(page + 6, 8);
            if (g != ~std::uint64_t(0)) granule = g;  // all ones: no packet ends here
        }
        pos = data + body;
    }
    if (first) return -1;
    // A granule position of 441000 at 44100 Hz is 10 seconds. With only the header page present
    // the result is 0, not an error.
    return double(granule) / double(rate);
}

double soundSeconds(std::span<const std::uint8_t> bytes) {
    const double wav = wavSeconds(bytes);
    // An empty WAV lasts 0 seconds, which is a valid answer; only a negative value moves on to
    // Ogg.
    return wav >= 0 ? wav : oggVorbisSeconds(bytes);
}

}  // namespace engine
