#pragma once
// What a sound file says about itself, read from its headers without decoding:
// how long it lasts and whether it is Ogg Vorbis. Used to pick how a clip is
// held (decoded or streamed) and by backends that do not decode at all.
#include <cstdint>
#include <span>

namespace engine {

// The seconds a WAV file lasts, from its "fmt " and "data" chunks; a negative
// value when the bytes are not a readable WAV.
double wavSeconds(std::span<const std::uint8_t> bytes);

// The seconds an Ogg Vorbis file lasts: the last granule position of its
// first stream over the sample rate of its identification header. A file cut
// short counts up to its last whole page. Negative when the bytes are not Ogg
// Vorbis.
double oggVorbisSeconds(std::span<const std::uint8_t> bytes);

// Either of the two; negative for anything else.
double soundSeconds(std::span<const std::uint8_t> bytes);

}  // namespace engine
