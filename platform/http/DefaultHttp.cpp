/*
 * Hands out the client last set, which it does not own, or a curl client built on first need.
 */
#include "platform/http/DefaultHttp.h"

namespace platform {
namespace {
HttpClient* current = nullptr;
}

HttpClient& defaultHttpClient() {
    if (current) return *current;
    static std::unique_ptr<HttpClient> builtIn = makeCurlHttpClient();
    return *builtIn;
}

void setDefaultHttpClient(HttpClient* client) {
    current = client;
}

}  // namespace platform
