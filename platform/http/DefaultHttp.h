#pragma once
// The HTTP client the game uses, set once by the app and polled once a frame.
#include "platform/http/HttpClient.h"

namespace platform {

// The client set last; a process-wide curl client until then.
HttpClient& defaultHttpClient();
void setDefaultHttpClient(HttpClient* client);  // nullptr restores the built-in one

}  // namespace platform
