#pragma once
// The HTTP client the game uses: the one of the innermost ServiceScope
// (platform/services/Services.h); the app installs one and polls it once a frame.
#include "platform/http/HttpClient.h"

namespace platform {

// Outside every scope: a process-wide curl client.
HttpClient& defaultHttpClient();

}  // namespace platform
