#pragma once
// The development ad network that serves all three advert client libraries:
// it asks an ad server of ours over HTTP for a fill, downloads and decodes
// the creative, and hands each outcome back on the main thread.
//
// - Requests go through the game's HTTP client (platform::defaultHttpClient),
//   which the game polls once a frame; an answer is handled from that poll,
//   on the main thread, never inside the call that caused it. Creatives are
//   decoded on the game's job queue and come back through the dispatcher.
// - Every event of a show reaches the caller through the dispatcher (the
//   engine's main-thread queue), never from inside the call that caused it.
// - Requests carry the network, the advert kind, the ad unit and the consent
//   parameters the client library adds ("npa", "consent"); no device or user
//   identifier of any kind.
// - Showing is done by a presenter that the game installs (a full-screen
//   layer over the game); without one a show fails.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/image/Image.h"

namespace platform {
class HttpRequest;
class JobOwner;
}  // namespace platform

namespace platform::ads {

enum class AdKind { Interstitial, Rewarded, AppOpen };
// "interstitial", "rewarded", "app_open": the path segment of a fill request.
const char* adKindName(AdKind kind);

// Calls a copy of a handler: the handler may destroy the object it belongs to.
template <class F, class... A>
void fire(const F& handler, A&&... args) {
    if (F copy = handler) copy(std::forward<A>(args)...);
}

// Runs work on the game's main thread; callable from any thread.
using Dispatcher = std::function<void(std::function<void()>)>;
using QueryParams = std::vector<std::pair<std::string, std::string>>;

struct Creative {
    std::string name;   // the picture's file name on the server
    std::string title;  // what the advert promotes, for the presenter
    platform::Image image;
};

enum class FillStatus {
    Filled,
    NoFill,        // the server had nothing for this request
    ServerError,   // the server answered with an error status
    NetworkError,  // no answer (refused, unreachable, broken transfer)
    TimedOut,
    BadAnswer,  // an answer that is no fill description or no picture
};

struct Fill {
    FillStatus status = FillStatus::NetworkError;
    std::string message;  // why there is no fill, for log lines; empty when filled
    std::shared_ptr<const Creative> creative;
};

// What a fill answer says: {"fill": bool, "creative": text, "title": text}.
// "fill" absent counts as true; "title" absent as empty.
struct FillAnswer {
    bool fill = true;
    std::string creative;
    std::string title;
};
// The longest fill answer read, and how deep it may nest: a fill description
// is a flat object of a few short fields.
inline constexpr std::size_t kFillAnswerMaxBytes = std::size_t{16} << 10;
inline constexpr int kFillAnswerMaxDepth = 4;
// The longest creative picture fetched.
inline constexpr std::size_t kCreativeMaxBytes = std::size_t{16} << 20;
// The fill answer in `body`, or nothing with the reason in `why`: text over
// the limits, no JSON object, or a field of the wrong type. Never throws.
std::optional<FillAnswer> parseFillAnswer(std::string_view body, std::string& why);

// Shows an advert over the whole screen. Called on the main thread only.
class AdPresenter {
  public:
    virtual ~AdPresenter() = default;
    struct Events {
        std::function<void()> shown;     // the advert is on the screen
        std::function<void()> rewarded;  // a rewarded video played to its end
        std::function<void()> closed;    // the player left the advert
    };
    // False when nothing can be shown now (another advert is on the screen).
    virtual bool present(AdKind kind, std::shared_ptr<const Creative> creative, Events events) = 0;
    virtual bool showing() const = 0;
};

class DevAdNetwork {
  public:
    // Seconds a fill request and a creative download may take each, and
    // setting up their connection.
    static constexpr double kRequestTimeoutSeconds = 10;
    static constexpr double kConnectTimeoutSeconds = 5;

    DevAdNetwork();
    ~DevAdNetwork();
    DevAdNetwork(const DevAdNetwork&) = delete;
    DevAdNetwork& operator=(const DevAdNetwork&) = delete;

    // The ad server's base address ("http://127.0.0.1:8766/"); empty: every
    // request fails as a network error.
    void setServer(std::string baseUrl);
    const std::string& server() const { return server_; }
    // Where the events of a show go. Empty: they are dropped (with one log line).
    void setDispatcher(Dispatcher dispatcher);
    void setPresenter(AdPresenter* presenter) { presenter_ = presenter; }
    AdPresenter* presenter() const { return presenter_; }

    // GET <server>ad/<network>/<kind>?unit=<unitId>&<params>; a fill answer
    // names a creative, which is fetched from <server>creative/<name> and
    // decoded. `done` runs on the main thread, from the HTTP client's poll.
    void requestFill(const std::string& network, AdKind kind, const std::string& unitId,
                     const QueryParams& params, std::function<void(Fill)> done);
    // GET <server>init/<network>?<params>: whether the network may start.
    void requestInit(const std::string& network, const QueryParams& params,
                     std::function<void(bool ok, std::string message)> done);
    // Queues work to the main thread (events of a show are queued too, so a
    // handler never runs inside the call that caused it).
    void dispatch(std::function<void()> work);

    // Requests whose answer has not been handled yet, creatives being decoded included.
    std::size_t pending() const { return running_.size() + decoding_; }
    // Aborts the running requests and forgets the decodes; their answers are
    // dropped. The network can be used again afterwards.
    void shutdown();

  private:
    using Done = std::function<void(const platform::HttpRequest&)>;
    // One GET of at most `maxBytes` body bytes; `done` runs once it has
    // finished, unless shutdown() came first.
    void fetch(const std::string& url, std::size_t maxBytes, Done done);
    void fetchCreative(const FillAnswer& answer, std::function<void(Fill)> done);
    // Decodes a creative on the game's job queue; the fill comes back through
    // the dispatcher.
    void decode(std::vector<std::uint8_t> bytes, const FillAnswer& answer,
                std::function<void(Fill)> done);

    AdPresenter* presenter_ = nullptr;
    std::string server_;
    Dispatcher dispatcher_;
    bool warnedNoDispatcher_ = false;
    std::vector<std::shared_ptr<platform::HttpRequest>> running_;
    // The owner of the decodes: replaced to drop their results.
    std::unique_ptr<platform::JobOwner> decodes_;
    std::size_t decoding_ = 0;
    int epoch_ = 0;  // bumped by shutdown(): answers of older requests are dropped
};

// The network the client libraries use: the one a run installed with
// useAdNetwork, else a process-wide one for code outside every run.
DevAdNetwork& devAdNetwork();
// Makes `network` (not owned) the one devAdNetwork() gives; nullptr: the
// process-wide one again. Main thread, with no request of the previous one
// running (shut it down first).
void useAdNetwork(DevAdNetwork* network);

// One advert request of a client library: loads a fill and shows it once.
// The libraries keep one per advert object and translate its steps into
// their own events. Main thread only; results of a slot that was destroyed
// (or reloaded) meanwhile are dropped.
class AdSlot : public std::enable_shared_from_this<AdSlot> {
  public:
    struct Hooks {
        std::function<void()> loaded;
        std::function<void(const Fill&)> failedToLoad;
        std::function<void()> shown;
        std::function<void()> rewarded;
        std::function<void()> closed;
    };
    AdSlot(std::string network, AdKind kind, std::string unitId)
        : network_(std::move(network)), kind_(kind), unitId_(std::move(unitId)) {}

    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    // Starts a load (dropping a load still running). Ignored while showing.
    void load(const QueryParams& params);
    bool loaded() const { return state_ == State::Loaded; }
    bool loading() const { return state_ == State::Loading; }
    bool showingNow() const { return state_ == State::Showing; }
    bool alive() const { return state_ != State::Destroyed; }
    // Shows the loaded creative; false (nothing shown, nothing queued) when
    // it is not loaded or the presenter refuses.
    bool show();
    // Shows the loaded creative, or queues `failed` with `notReady` (nothing
    // loaded) or `busy` (another advert on the screen) as the reason; it runs
    // only if this slot is still alive and not showing by then.
    void showOrReport(const char* notReady, const char* busy,
                      std::function<void(const std::string& why)> failed);
    // No hook runs after this.
    void destroy();
    const std::string& unitId() const { return unitId_; }

  private:
    enum class State { Idle, Loading, Loaded, Showing, Used, Destroyed };
    // Queues a hook call that runs only if this slot is still alive then.
    void later(std::function<void(AdSlot&)> step);

    std::string network_;
    AdKind kind_;
    std::string unitId_;
    Hooks hooks_;
    State state_ = State::Idle;
    int generation_ = 0;  // bumped by every load and destroy
    std::shared_ptr<const Creative> creative_;
};

}  // namespace platform::ads
