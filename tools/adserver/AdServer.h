#pragma once
// The development ad server: answers the game's advert clients on a loopback
// address with a house advert, no fill or a failure, by the rates and the
// latency of each network, answers the consent query, and logs each request
// (one line on stdout) with whether it was personalised.
//
//   GET /getconfig/pubvendors      {"is_request_in_eea_or_unknown": <eea>}
//   GET /init/<network>?...        200, or 500 when the network's init fails
//   GET /ad/<network>/<kind>?unit=...&...
//                                  200 {"fill":true,"creative":"ad_x.png","title":"..."},
//                                  204 (no fill) or 500 (failure), after the latency
//   GET /creative/<name>           the creative picture (ad_*.png of the creatives folder)
//   GET /control?network=N&fill=R&fail=R&latency=N&init-fail=0|1&eea=true|false
//                                  changes the settings while running (all networks
//                                  when network is absent)
//   GET /requests                  the request log so far, one line per request
//
// The networks are named "primary" (AdMob), "fallback" (Yandex) and "reserve"
// (the third network); "npa=1", "consent=0" and "gdpr.consent=False" in their
// requests mean not personalised.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace adserver {

struct NetworkSettings {
    double fillRate = 1;  // share of answered requests that get an advert
    double failRate = 0;  // share of requests that fail with 500
    int latencyMs = 200;  // wait before each answer
    bool initFails = false;
};

// "true", "1", "True" and "false", "0", "False"; nothing for other text.
std::optional<bool> parseBool(const std::string& text);
// Sets `key` ("fill", "fail", "latency", "init-fail") of `settings` from
// `value`; false for another key or a value that is no number (or bool).
bool applySetting(NetworkSettings& settings, const std::string& key, const std::string& value);

struct AdServerOptions {
    std::filesystem::path creatives;  // folder of the ad_*.png creatives
    bool eea = true;                  // the consent query's answer
    NetworkSettings defaults;         // of every network not named in `networks`
    std::map<std::string, NetworkSettings> networks;
    unsigned seed = 20261223;  // of the fill and failure draws
    int port = 0;              // on 127.0.0.1; 0 picks a free one
};

class AdServer {
  public:
    explicit AdServer(AdServerOptions options);
    ~AdServer();  // stops serving
    AdServer(const AdServer&) = delete;
    AdServer& operator=(const AdServer&) = delete;

    // Finds the creatives, binds the port and starts serving on a thread of
    // its own; false (with the reason in error()) when there are no
    // creatives or the port cannot be bound.
    bool start();
    void stop();

    int port() const { return port_; }
    std::size_t creativeCount() const;
    const std::string& error() const { return error_; }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = -1;
    std::string error_;
};

}  // namespace adserver
