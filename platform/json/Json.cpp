/*
 * Parses JSON under limits on size and nesting, and finds whole numbers that changed value when a
 * document was mapped to another form. Parsing takes two passes over the text: a checking pass
 * that stores no values, then the one that builds the document, reached only if the first accepts.
 * The number check is independent of the parser and walks two finished documents side by side.
 */
#include "platform/json/Json.h"

namespace platform {

namespace {

// Checks the text without building it: counts how deep arrays and objects
// nest and stops at the first level past the limit. The parser's own state
// grows with the depth, so stopping early bounds it as well.
class DepthCheck : public nlohmann::json_sax<nlohmann::json> {
  public:
    explicit DepthCheck(int maxDepth) : maxDepth_(maxDepth) {}
    bool tooDeep = false;
    std::size_t errorAt = 0;

    // Scalars and keys do not affect the depth; returning true tells the parser to go on.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override { return enter(); }
    bool end_array() override { return leave(); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception&) override {
        errorAt = position;
        return false;
    }

  private:
    // Returning false stops the parser at once. With a limit of 2, "[[1]]" passes, while "[[["
    // stops at its third bracket. tooDeep stays set, so the caller can tell this stop from a
    // syntax error.
    bool enter() {
        if (++depth_ > maxDepth_) tooDeep = true;
        return !tooDeep;
    }
    bool leave() {
        --depth_;
        return true;
    }
    int maxDepth_;
    int depth_ = 0;
};

}  // namespace

std::optional<nlohmann::json> parseBounded(std::string_view text, const JsonLimits& limits,
                                           std::string_view what, std::string* why) {
    const std::string name(what);
    // A caller that passes `why` gets the reason there and nothing is logged; otherwise it goes to
    // the log.
    auto refuse = [&](const std::string& reason) {
        if (why) {
            *why = reason;
        } else {
            log("json: " + reason);
        }
        return std::nullopt;
    };
    // Checked before any parsing; a text of exactly maxBytes is accepted.
    if (text.size() > limits.maxBytes)
        return refuse(name + " is longer than " + std::to_string(limits.maxBytes) + " bytes");
    try {
        DepthCheck check(limits.maxDepth);
        if (!nlohmann::json::sax_parse(text, &check)) {
            if (check.tooDeep)
                return refuse(name + " nests deeper than " + std::to_string(limits.maxDepth));
            // The library's message quotes the text; the text may hold secrets.
            return refuse(name + " is invalid at byte " + std::to_string(check.errorAt));
        }
        return nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        return refuse(name + " cannot be read: " + e.what());
    } catch (...) {
        return refuse(name + " cannot be read");
    }
}

}  // namespace platform

namespace platform::json_detail {

// Returns the first lost number as a path, or an empty string when there is none. If the input
// holds {"a":{"b":[1,7.9]}} and the mapped form has 7 in place of 7.9, the recursion builds "a",
// "a.b", "a.b[1]" and returns "field a.b[1]".
std::string lostNumber(const nlohmann::json& input, const nlohmann::json& mapped,
                       const std::string& where) {
    if (mapped.is_object() && input.is_object()) {
        for (auto it = mapped.begin(); it != mapped.end(); ++it) {
            const auto found = input.find(it.key());
            // A key only in the mapped form has no input number to compare with. Keys only in the
            // input are not visited.
            if (found == input.end()) continue;
            std::string lost =
                lostNumber(*found, it.value(), where.empty() ? it.key() : where + "." + it.key());
            if (!lost.empty()) return lost;
        }
        return {};
    }
    if (mapped.is_array() && input.is_array()) {
        // Only positions present in both arrays are compared; a difference in length is not
        // reported.
        const std::size_t n = std::min(mapped.size(), input.size());
        for (std::size_t i = 0; i < n; ++i) {
            std::string lost =
                lostNumber(input[i], mapped[i], where + "[" + std::to_string(i) + "]");
            if (!lost.empty()) return lost;
        }
        return {};
    }
    // Numbers compare by value across their kinds: 7.0 equals 7, 7.9 does not.
    if (mapped.is_number_integer() && input.is_number() && input != mapped)
        return where.empty() ? std::string("the value") : "field " + where;
    return {};
}

}  // namespace platform::json_detail
