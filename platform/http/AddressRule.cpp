// The one rule for every address the game fetches from outside (the level,
// ad and consent servers): https anywhere, plain http only on loopback.
#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/http/HttpClient.h"

namespace platform {

namespace {

constexpr const char* kPlainRemote = "plain http is allowed only for loopback addresses";

struct AddressParts {
    std::string scheme;  // lower case; empty when curl cannot parse the address
    std::string host;
};

AddressParts partsOf(const std::string& url) {
    AddressParts parts;
    CURLU* parsed = curl_url();
    if (!parsed) return parts;
    // The flag lets the parser accept schemes curl does not support, so addressRefusal can name
    // the scheme it turns down instead of calling the address invalid.
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
        char* part = nullptr;
        if (curl_url_get(parsed, CURLUPART_SCHEME, &part, 0) == CURLUE_OK && part) {
            parts.scheme = part;
            curl_free(part);
        }
        part = nullptr;
        if (curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK && part) {
            parts.host = part;
            curl_free(part);
        }
    }
    curl_url_cleanup(parsed);
    std::transform(parts.scheme.begin(), parts.scheme.end(), parts.scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return parts;
}

}  // namespace

const char* plainRemoteRefusal() {
    return kPlainRemote;
}

std::string addressRefusal(const std::string& url) {
    const AddressParts parts = partsOf(url);
    if (parts.scheme.empty()) return "not a valid address";
    if (parts.scheme != "http" && parts.scheme != "https")
        return "scheme \"" + parts.scheme + "\" is not allowed";
    if (parts.scheme == "http" && !isLoopbackHost(parts.host)) return kPlainRemote;
    return {};
}

bool isSecureAddress(const std::string& url) {
    return partsOf(url).scheme == "https";
}

bool peerAllowed(const char* scheme, const char* peerIp) {
    // Case is ignored because the scheme comes straight from curl's transfer info, without the
    // lower-casing done in partsOf.
    const bool plain = scheme && ::strcasecmp(scheme, "http") == 0;
    // Plain http with no known peer address is refused, while https passes whatever the peer is.
    return !plain || (peerIp && isLoopbackHost(peerIp));
}

}  // namespace platform
