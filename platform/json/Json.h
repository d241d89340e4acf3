#pragma once
// JSON text mapped onto plain records by field name.
//
// A record declares its fields next to its definition:
//     struct Point { int x = 0; float y = 0; };
//     NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Point, x, y)
// then fromJson<Point>(text) fills one:
//   - keys match field names exactly (case matters);
//   - a key the text lacks keeps the field's default; a key the record lacks is ignored;
//   - invalid text, a top level that is not an object, or a field of the wrong type
//     gives nothing, with one log line saying why;
//   - an integer field takes only a whole number that it can hold: 7.9 or 3e9 for a
//     32-bit int is the wrong type (7.0 is fine), so nothing is silently truncated.
// Nothing throws.
//
// Text from outside (a server's answer, a file a player can edit) is parsed
// with limits that fit what it should hold: parseBounded refuses text longer
// than maxBytes or nested deeper than maxDepth before it builds anything, so
// no answer can make the parser take more memory than the limits allow.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"

namespace platform {

struct JsonLimits {
    std::size_t maxBytes = std::size_t{1} << 20;  // longest text read, in bytes
    int maxDepth = 32;                            // arrays and objects inside each other
};

// The text as a JSON value, or nothing with one log line naming `what` (text
// over the limits, or invalid). With `why` set, the reason goes there instead
// of the log, for a caller that logs it in a line of its own. Never throws.
std::optional<nlohmann::json> parseBounded(std::string_view text, const JsonLimits& limits,
                                           std::string_view what, std::string* why = nullptr);

// Reads one field of an object read from outside: absent gives `fallback`, a
// value of another type gives nothing (the caller treats the whole text as
// no answer). Numbers never convert to or from booleans or text.
template <class T>
std::optional<T> fieldOr(const nlohmann::json& object, const char* key, T fallback) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) return std::nullopt;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) return std::nullopt;
    } else {
        static_assert(std::is_same_v<T, bool> || std::is_same_v<T, std::string>,
                      "fieldOr reads booleans and texts");
    }
    return it->template get<T>();
}

namespace json_detail {

// Where a whole-number field of `mapped` came from a number in `input` that it does
// not equal (a fraction cut off, a value out of range), names that place; else empty.
std::string lostNumber(const nlohmann::json& input, const nlohmann::json& mapped,
                       const std::string& where);

}  // namespace json_detail

// The record a parsed value maps to, as fromJson does for text.
template <class T>
std::optional<T> fromJsonValue(const nlohmann::json& input) {
    try {
        T value = input.template get<T>();
        const std::string lost = json_detail::lostNumber(input, nlohmann::json(value), "");
        if (!lost.empty()) {
            log("json: " + lost + " is not a whole number that fits its field");
            return std::nullopt;
        }
        return value;
    } catch (const std::exception& e) {
        log(std::string("json: cannot map the text: ") + e.what());
    } catch (...) {
        log("json: cannot map the text");
    }
    return std::nullopt;
}

// fromJson with the text held to `limits` first (see parseBounded).
template <class T>
std::optional<T> fromJson(std::string_view text, const JsonLimits& limits) {
    const std::optional<nlohmann::json> input = parseBounded(text, limits, "text");
    if (!input) return std::nullopt;
    return fromJsonValue<T>(*input);
}

template <class T>
std::optional<T> fromJson(std::string_view text) {
    try {
        const nlohmann::json input = nlohmann::json::parse(text);
        T value = input.template get<T>();
        const std::string lost = json_detail::lostNumber(input, nlohmann::json(value), "");
        if (!lost.empty()) {
            log("json: " + lost + " is not a whole number that fits its field");
            return std::nullopt;
        }
        return value;
    } catch (const nlohmann::json::parse_error& e) {
        // The library's message quotes the text; the text may hold secrets.
        log("json: invalid text at byte " + std::to_string(e.byte));
    } catch (const std::exception& e) {
        log(std::string("json: cannot map the text: ") + e.what());
    } catch (...) {
        log("json: cannot map the text");
    }
    return std::nullopt;
}

// The record as compact JSON text (or indented by `indent` spaces when >= 0).
// Invalid UTF-8 in text fields is replaced, never thrown on.
template <class T>
std::string toJson(const T& value, int indent = -1) {
    try {
        return nlohmann::json(value).dump(indent, ' ', false,
                                          nlohmann::json::error_handler_t::replace);
    } catch (const std::exception& e) {
        log(std::string("json: cannot write the record: ") + e.what());
    } catch (...) {
        log("json: cannot write the record");
    }
    return {};
}

}  // namespace platform
