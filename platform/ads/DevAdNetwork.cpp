/*
 * Turns a load into two chained GETs, first the fill answer and then the creative it names,
 * followed by a decode that ends in a `Fill`. AdSlot starts that chain through whichever network
 * devAdNetwork() gives and moves its own state when the `Fill` comes back. Two counters decide
 * whether a late result still counts: `epoch_` for the whole network and `generation_` for one
 * slot. Set the server and the dispatcher before loading, since a request without a server only
 * queues a failure.
 */
#include "platform/ads/DevAdNetwork.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <exception>

#include "platform/http/DefaultHttp.h"
#include "platform/http/HttpClient.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/workers/JobQueue.h"

namespace platform::ads {

namespace {

// What a finished request brought: Filled when an answer came (a status
// below 400), else the failure and its reason.
Fill outcome(const platform::HttpRequest& request) {
    switch (request.result()) {
        case platform::HttpResult::Success:
            return {FillStatus::Filled, {}, nullptr};
        case platform::HttpResult::HttpError:
            return {FillStatus::ServerError, request.errorText(), nullptr};
        case platform::HttpResult::TimedOut:
            return {FillStatus::TimedOut, "timed out", nullptr};
        default:
            return {FillStatus::NetworkError, request.errorText(), nullptr};
    }
}

// Percent-encodes each byte outside letters, digits and "-_.~", so a value cannot end its path
// segment or query field early: "a b/c" becomes "a%20b%2Fc".
std::string escape(const std::string& text) {
    std::string out;
    static const char* hex = "0123456789ABCDEF";
    // Unsigned, because a negative char is no valid argument to isalnum and would index `hex` out
    // of range. Byte 0x2F gives hex[2] and hex[15].
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// {{"unit", "a/b"}, {"npa", "1"}} gives "?unit=a%2Fb&npa=1"; no parameters give an empty string,
// without the "?".
std::string query(const QueryParams& params) {
    std::string q;
    for (const auto& [k, v] : params) {
        q += q.empty() ? "?" : "&";
        q += escape(k) + "=" + escape(v);
    }
    return q;
}

// An empty address stays empty, since requestFill() and requestInit() take that as no server set.
std::string withSlash(std::string url) {
    if (!url.empty() && url.back() != '/') url += '/';
    return url;
}

// A fill answer: 204 (or "fill": false) is no fill; otherwise it names the
// creative to fetch (Filled, with the answer in `answer`).
Fill readFillAnswer(const platform::HttpRequest& request, FillAnswer& answer) {
    Fill f = outcome(request);
    if (f.status != FillStatus::Filled) return f;
    // Tested before parsing: outcome() reports a 204 as Filled, yet it has no body to parse.
    if (request.httpStatus() == 204) return {FillStatus::NoFill, "No fill", nullptr};
    std::string why;
    std::optional<FillAnswer> fill = parseFillAnswer(request.text(), why);
    if (!fill) return {FillStatus::BadAnswer, why, nullptr};
    // Comes before the name check, so {"fill": false} without a creative is NoFill and not
    // BadAnswer.
    if (!fill->fill) return {FillStatus::NoFill, "No fill", nullptr};
    const std::string& name = fill->creative;
    // An absent creative arrives as an empty name. The name must be one path segment: "a/b" and
    // "../x" are refused, and so is "a..b".
    if (name.empty() || name.find('/') != std::string::npos ||
        name.find("..") != std::string::npos) {
        return {FillStatus::BadAnswer, "no usable creative name", nullptr};
    }
    answer = std::move(*fill);
    return f;
}

// The downloaded creative's picture, decoded (on a job thread).
Fill decodeCreative(const std::vector<std::uint8_t>& bytes, const FillAnswer& answer) {
    auto image = platform::decodeImage({bytes.data(), bytes.size()});
    if (!image) return {FillStatus::BadAnswer, "creative is no picture", nullptr};
    auto creative = std::make_shared<Creative>();
    creative->name = answer.creative;
    creative->title = answer.title;
    creative->image = std::move(*image);
    return {FillStatus::Filled, {}, std::move(creative)};
}

// Runs `step`; an exception (a picture too large for memory) becomes a
// failed load with its reason instead of a load that never ends.
template <class F>
void guarded(const std::function<void(Fill)>& done, F step) {
    try {
        step();
    } catch (const std::exception& e) {
        done({FillStatus::BadAnswer, std::string("cannot read the answer: ") + e.what(), nullptr});
    }
}

}  // namespace

// Checks only the shape: an empty object passes with fill true and no creative, and
// readFillAnswer() then refuses it for the missing name.
std::optional<FillAnswer> parseFillAnswer(std::string_view body, std::string& why) {
    const std::optional<nlohmann::json> json = platform::parseBounded(
        body, {kFillAnswerMaxBytes, kFillAnswerMaxDepth}, "fill answer", &why);
    if (!json) return std::nullopt;
    if (!json->is_object()) {
        why = "not a fill description";
        return std::nullopt;
    }
    FillAnswer answer;
    const auto fill = platform::fieldOr(*json, "fill", true);
    const auto creative = platform::fieldOr(*json, "creative", std::string());
    const auto title = platform::fieldOr(*json, "title", std::string());
    // An absent field has its default by now; one of the wrong type, as in {"fill": "yes"}, has no
    // value and ends here. The message names the first wrong field in the order fill, creative,
    // title.
    if (!fill || !creative || !title) {
        why = std::string("not a fill description: \"") +
              (!fill       ? "fill"
               : !creative ? "creative"
                           : "title") +
              "\" has the wrong type";
        return std::nullopt;
    }
    answer.fill = *fill;
    answer.creative = *creative;
    answer.title = *title;
    return answer;
}

const char* adKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
        case AdKind::AppOpen:
            return "app_open";
    }
    // Reached only by a value outside the enumerators; each named kind returns above.
    return "interstitial";
}

// Defined here because destroying the `decodes_` unique_ptr needs the complete JobOwner, which the
// header only declares.
DevAdNetwork::DevAdNetwork() = default;
DevAdNetwork::~DevAdNetwork() = default;

void DevAdNetwork::setServer(std::string baseUrl) {
    server_ = withSlash(std::move(baseUrl));
}

void DevAdNetwork::setDispatcher(Dispatcher dispatcher) {
    // The old owner goes first, as it was made with the dispatcher being replaced. Its unfinished
    // decodes report nothing, so their count is cleared here.
    decodes_.reset();
    decoding_ = 0;
    dispatcher_ = std::move(dispatcher);
    warnedNoDispatcher_ = false;
    // With an empty dispatcher `decodes_` stays null, which is how decode() knows to work in
    // place.
    if (dispatcher_) decodes_ = std::make_unique<platform::JobOwner>(dispatcher_);
}

void DevAdNetwork::dispatch(std::function<void()> work) {
    if (dispatcher_) {
        dispatcher_(std::move(work));
    } else if (!warnedNoDispatcher_) {
        warnedNoDispatcher_ = true;
        platform::log("ads: no main-thread queue; advert events are dropped");
    }
}

void DevAdNetwork::fetch(const std::string& url, std::size_t maxBytes, Done done) {
    platform::HttpOptions options;
    options.timeoutSeconds = kRequestTimeoutSeconds;
    options.connectTimeoutSeconds = kConnectTimeoutSeconds;
    options.maxRedirects = 0;
    options.maxBodyBytes = static_cast<std::int64_t>(maxBytes);
    options.onDone = [this, epoch = epoch_, done = std::move(done)](platform::HttpRequest& r) {
        // A request from before shutdown() stops here, before it touches `running_` or calls a
        // `done` nobody expects any more.
        if (epoch != epoch_) return;
        // Removed before `done` runs, so pending() no longer counts this request and the handler
        // can start the next fetch.
        std::erase_if(running_, [&r](const auto& kept) { return kept.get() == &r; });
        done(r);
    };
    if (auto request = platform::defaultHttpClient().get(url, options))
        running_.push_back(std::move(request));
}

void DevAdNetwork::requestFill(const std::string& network, AdKind kind, const std::string& unitId,
                               const QueryParams& params, std::function<void(Fill)> done) {
    if (server_.empty()) {
        dispatch([done] { done({FillStatus::NetworkError, "no ad server set", nullptr}); });
        return;
    }
    QueryParams all{{"unit", unitId}};
    all.insert(all.end(), params.begin(), params.end());
    // Network "primary", an interstitial, unit "u/1" and npa=1 give
    // "ad/primary/interstitial?unit=u%2F1&npa=1" after the server address.
    const std::string url = server_ + "ad/" + escape(network) + "/" + adKindName(kind) + query(all);
    fetch(url, kFillAnswerMaxBytes, [this, done](const platform::HttpRequest& r) {
        guarded(done, [&] {
            FillAnswer answer;
            Fill fill = readFillAnswer(r, answer);
            if (fill.status == FillStatus::Filled) {
                fetchCreative(answer, done);
            } else {
                done(std::move(fill));
            }
        });
    });
}

void DevAdNetwork::fetchCreative(const FillAnswer& answer, std::function<void(Fill)> done) {
    fetch(server_ + "creative/" + escape(answer.creative), kCreativeMaxBytes,
          [this, answer, done = std::move(done)](const platform::HttpRequest& r) {
              Fill fill = outcome(r);
              if (fill.status != FillStatus::Filled) {
                  fill.message = "creative: " + fill.message;
                  return done(std::move(fill));
              }
              decode(r.body(), answer, done);
          });
}

void DevAdNetwork::decode(std::vector<std::uint8_t> bytes, const FillAnswer& answer,
                          std::function<void(Fill)> done) {
    if (!decodes_) {  // no main-thread queue to come back through: decoded here
        guarded(done, [&] { done(decodeCreative(bytes, answer)); });
        return;
    }
    // Taken back in the callback below when a decode finishes; setDispatcher() and shutdown() zero
    // the count for those they drop.
    ++decoding_;
    platform::defaultJobQueue().submit(
        *decodes_, [bytes = std::move(bytes), answer] { return decodeCreative(bytes, answer); },
        [this, done = std::move(done)](std::optional<Fill> fill) {
            --decoding_;
            done(fill ? std::move(*fill)
                      : Fill{FillStatus::BadAnswer, "cannot read the answer", nullptr});
        });
}

void DevAdNetwork::requestInit(const std::string& network, const QueryParams& params,
                               std::function<void(bool, std::string)> done) {
    if (server_.empty()) {
        dispatch([done = std::move(done)] { done(false, "no ad server set"); });
        return;
    }
    fetch(server_ + "init/" + escape(network) + query(params), kFillAnswerMaxBytes,
          [done = std::move(done)](const platform::HttpRequest& r) {
              const Fill f = outcome(r);
              // Only the status decides and the body is not read: a 204 counts as ok just like a
              // 200.
              done(f.status == FillStatus::Filled, f.message);
          });
}

void DevAdNetwork::shutdown() {
    // Bumped before the aborts, so a callback set off by abort() already finds its epoch stale.
    ++epoch_;
    if (decodes_) decodes_ = std::make_unique<platform::JobOwner>(dispatcher_);
    decoding_ = 0;
    std::vector<std::shared_ptr<platform::HttpRequest>> running;
    // Swapped out first, so nothing that happens during the aborts can change the vector being
    // walked.
    running.swap(running_);
    for (const auto& request : running) request->abort();
}

namespace {
std::atomic<DevAdNetwork*> installedNetwork{nullptr};
}  // namespace

DevAdNetwork& devAdNetwork() {
    if (DevAdNetwork* run = installedNetwork.load()) return *run;
    static DevAdNetwork network;
    return network;
}

void useAdNetwork(DevAdNetwork* network) {
    // Only the pointer is kept: the network must live until another one, or nullptr, replaces it.
    installedNetwork.store(network);
}

// ---------------------------------------------------------------- AdSlot

void AdSlot::later(std::function<void(AdSlot&)> step) {
    // Weak, so a queued step does not keep the slot alive. A slot not owned by a shared_ptr gives
    // an empty pointer, and its steps never run.
    std::weak_ptr<AdSlot> weak = weak_from_this();
    const int generation = generation_;
    devAdNetwork().dispatch([weak, generation, step = std::move(step)] {
        auto self = weak.lock();
        // A load() or destroy() between queueing and running changes the generation, so a leftover
        // step cannot act on the new load.
        if (!self || self->generation_ != generation || self->state_ == State::Destroyed) return;
        step(*self);
    });
}

void AdSlot::load(const QueryParams& params) {
    if (state_ == State::Showing || state_ == State::Destroyed) return;
    state_ = State::Loading;
    creative_.reset();
    // Two loads in a row take generations 1 and 2; the answer that carries 1 then fails the
    // comparison below and is dropped.
    const int generation = ++generation_;
    // The request holds the slot until its answer is handled (or dropped), so
    // a slot nobody else holds yet (an app-open advert loading) lives on.
    auto keep = shared_from_this();
    devAdNetwork().requestFill(
        network_, kind_, unitId_, params, [keep, generation](const Fill& fill) {
            AdSlot* self = keep.get();
            if (self->generation_ != generation || self->state_ != State::Loading) return;
            // Hooks are copied first: a handler may destroy the slot's owner.
            if (fill.status == FillStatus::Filled) {
                // Creative and state are set before the hook runs, so the hook can call show() at
                // once.
                self->creative_ = fill.creative;
                self->state_ = State::Loaded;
                if (auto hook = self->hooks_.loaded) hook();
            } else {
                self->state_ = State::Idle;
                if (auto hook = self->hooks_.failedToLoad) hook(fill);
            }
        });
}

bool AdSlot::show() {
    AdPresenter* presenter = devAdNetwork().presenter();
    if (state_ != State::Loaded || !presenter || presenter->showing()) return false;
    // Each step is queued to the main loop before the library's handler runs;
    // the presenter may outlive the slot's owner, so the steps hold the slot.
    auto keep = shared_from_this();
    auto relay = [keep](void (*pick)(AdSlot&)) {
        return [keep, pick] { keep->later([pick](AdSlot& s) { pick(s); }); };
    };
    AdPresenter::Events events;
    events.shown = relay([](AdSlot& s) {
        if (auto hook = s.hooks_.shown) hook();
    });
    events.rewarded = relay([](AdSlot& s) {
        if (auto hook = s.hooks_.rewarded) hook();
    });
    events.closed = relay([](AdSlot& s) {
        s.state_ = State::Used;
        if (auto hook = s.hooks_.closed) hook();
    });
    // A refusal leaves the slot Loaded with its creative, so show() can be tried again.
    if (!presenter->present(kind_, creative_, std::move(events))) return false;
    // An event the presenter fires from inside present() goes through later(), so its step is
    // queued and finds the slot already Showing.
    state_ = State::Showing;
    return true;
}

void AdSlot::showOrReport(const char* notReady, const char* busy,
                          std::function<void(const std::string&)> failed) {
    if (show()) return;
    // Still loaded after a failed show() means there is no presenter, it is already showing, or it
    // refused; all three are reported as busy. Otherwise the slot had nothing ready.
    const std::string why = loaded() ? busy : notReady;
    std::weak_ptr<AdSlot> weak = weak_from_this();
    devAdNetwork().dispatch([weak, why, failed = std::move(failed)] {
        // Checked before the call because `failed` may point into the slot's owner, which destroys
        // the slot in its destructor.
        if (auto s = weak.lock(); s && s->alive() && !s->showingNow()) failed(why);
    });
}

void AdSlot::destroy() {
    state_ = State::Destroyed;
    ++generation_;
    creative_.reset();
    // Releases whatever the handlers captured. load() and the show steps call a copy, so a hook
    // may itself call destroy().
    hooks_ = {};
}

}  // namespace platform::ads
