#include "platform/ads/DevAdNetwork.h"

#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <cstdint>
#include <exception>

#include "platform/http/HttpClient.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace platform::ads {

namespace {

struct Answer {
    FillStatus status = FillStatus::NetworkError;
    long httpStatus = 0;
    std::string body;
    std::string error;
};

struct Transfer {
    std::string body;
    const std::atomic<bool>* stop = nullptr;
    std::size_t limit = 0;
    bool tooLarge = false;
};

std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (t->body.size() + n > t->limit) {  // too big: fails the transfer
        t->tooLarge = true;
        return 0;
    }
    t->body.append(data, n);
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* t = static_cast<Transfer*>(user);
    return t->stop && t->stop->load() ? 1 : 0;
}

// The stop flag of every transfer: shutdown() raises it to abort them.
std::atomic<bool>& stopFlag() {
    static std::atomic<bool> flag{false};
    return flag;
}

// Plain http only with a loopback peer, whatever the name resolved to.
int onConnected(void* user, char* peerIp, char*, int, int) {
    auto* curl = static_cast<CURL*>(user);
    const char* scheme = nullptr;
    curl_easy_getinfo(curl, CURLINFO_SCHEME, &scheme);
    return platform::peerAllowed(scheme, peerIp) ? CURL_PREREQFUNC_OK : CURL_PREREQFUNC_ABORT;
}

// A GET of at most `limit` body bytes, under the same address rule as every
// other outside address of the game.
Answer blockingGet(const std::string& url, std::size_t limit) {
    Answer a;
    if (std::string why = platform::addressRefusal(url); !why.empty()) {
        a.error = why;
        return a;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        a.error = "cannot start a transfer";
        return a;
    }
    Transfer t;
    t.stop = &stopFlag();
    t.limit = limit;
    char errors[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errors);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS,
                     static_cast<long>(DevAdNetwork::kRequestTimeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, 5000L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, onConnected);
    curl_easy_setopt(curl, CURLOPT_PREREQDATA, static_cast<void*>(curl));
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &a.httpStatus);
    curl_easy_cleanup(curl);
    if (code == CURLE_OPERATION_TIMEDOUT) {
        a.status = FillStatus::TimedOut;
        a.error = "timed out";
    } else if (code == CURLE_ABORTED_BY_CALLBACK && !stopFlag().load()) {
        a.status = FillStatus::NetworkError;
        a.error = platform::plainRemoteRefusal();
    } else if (code != CURLE_OK) {
        a.status = FillStatus::NetworkError;
        a.error = t.tooLarge  ? "answer larger than " + std::to_string(limit) + " bytes"
                  : errors[0] ? errors
                              : curl_easy_strerror(code);
    } else if (a.httpStatus >= 400) {
        a.status = FillStatus::ServerError;
        a.error = "HTTP " + std::to_string(a.httpStatus);
    } else {
        a.status = FillStatus::Filled;
    }
    a.body = std::move(t.body);
    return a;
}

std::string escape(const std::string& text) {
    std::string out;
    static const char* hex = "0123456789ABCDEF";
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

std::string query(const QueryParams& params) {
    std::string q;
    for (const auto& [k, v] : params) {
        q += q.empty() ? "?" : "&";
        q += escape(k) + "=" + escape(v);
    }
    return q;
}

std::string withSlash(std::string url) {
    if (!url.empty() && url.back() != '/') url += '/';
    return url;
}

// A fill answer: 204 (or "fill": false) is no fill; otherwise the creative's
// name, fetched and decoded here.
Fill readFill(const std::string& server, const Answer& answer) {
    Fill f;
    if (answer.status != FillStatus::Filled) {
        f.status = answer.status;
        f.message = answer.error;
        return f;
    }
    if (answer.httpStatus == 204) {
        f.status = FillStatus::NoFill;
        f.message = "No fill";
        return f;
    }
    std::string why;
    const std::optional<FillAnswer> fill = parseFillAnswer(answer.body, why);
    if (!fill) {
        f.status = FillStatus::BadAnswer;
        f.message = why;
        return f;
    }
    if (!fill->fill) {
        f.status = FillStatus::NoFill;
        f.message = "No fill";
        return f;
    }
    const std::string& name = fill->creative;
    if (name.empty() || name.find('/') != std::string::npos ||
        name.find("..") != std::string::npos) {
        f.status = FillStatus::BadAnswer;
        f.message = "no usable creative name";
        return f;
    }
    const Answer picture = blockingGet(server + "creative/" + escape(name), kCreativeMaxBytes);
    if (picture.status != FillStatus::Filled) {
        f.status = picture.status;
        f.message = "creative: " + picture.error;
        return f;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(picture.body.data());
    auto image = platform::decodeImage({bytes, picture.body.size()});
    if (!image) {
        f.status = FillStatus::BadAnswer;
        f.message = "creative is no picture";
        return f;
    }
    auto creative = std::make_shared<Creative>();
    creative->name = name;
    creative->title = fill->title;
    creative->image = std::move(*image);
    f.status = FillStatus::Filled;
    f.creative = std::move(creative);
    return f;
}

}  // namespace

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
    return "interstitial";
}

DevAdNetwork::~DevAdNetwork() {
    shutdown();
}

void DevAdNetwork::setServer(std::string baseUrl) {
    std::lock_guard<std::mutex> lock(mutex_);
    server_ = withSlash(std::move(baseUrl));
}

std::string DevAdNetwork::server() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return server_;
}

void DevAdNetwork::setDispatcher(Dispatcher dispatcher) {
    std::lock_guard<std::mutex> lock(dispatchMutex_);
    dispatcher_ = std::move(dispatcher);
    warnedNoDispatcher_ = false;
}

void DevAdNetwork::dispatch(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(dispatchMutex_);
    if (dispatcher_) {
        dispatcher_(std::move(work));
    } else if (!warnedNoDispatcher_) {
        warnedNoDispatcher_ = true;
        platform::log("ads: no main-thread queue; advert events are dropped");
    }
}

void DevAdNetwork::requestFill(const std::string& network, AdKind kind, const std::string& unitId,
                               const QueryParams& params, std::function<void(Fill)> done) {
    QueryParams all{{"unit", unitId}};
    all.insert(all.end(), params.begin(), params.end());
    const std::string base = server();
    const std::string url = base + "ad/" + escape(network) + "/" + adKindName(kind) + query(all);
    enqueue([this, base, url, done = std::move(done)] {
        Fill fill;
        if (base.empty()) {
            fill.message = "no ad server set";
        } else {
            try {
                fill = readFill(base, blockingGet(url, kFillAnswerMaxBytes));
            } catch (const std::exception& e) {
                fill = {FillStatus::BadAnswer, std::string("cannot read the answer: ") + e.what(),
                        nullptr};
            }
        }
        dispatch([done, fill = std::move(fill)] { done(fill); });
    });
}

void DevAdNetwork::requestInit(const std::string& network, const QueryParams& params,
                               std::function<void(bool, std::string)> done) {
    const std::string base = server();
    const std::string url = base + "init/" + escape(network) + query(params);
    enqueue([this, base, url, done = std::move(done)] {
        bool ok = false;
        std::string message = "no ad server set";
        if (!base.empty()) {
            const Answer a = blockingGet(url, kFillAnswerMaxBytes);
            ok = a.status == FillStatus::Filled;
            message = ok ? std::string() : a.error;
        }
        dispatch([done, ok, message] { done(ok, message); });
    });
}

void DevAdNetwork::enqueue(std::function<void()> job) {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
    if (workers_.empty()) {
        stopping_ = false;
        stopFlag() = false;
        for (int i = 0; i < kWorkers; ++i) workers_.emplace_back([this] { workerLoop(); });
    }
    wake_.notify_one();
}

void DevAdNetwork::workerLoop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            ++running_;
        }
        // A job that throws is dropped with a line; the worker goes on.
        try {
            job();
        } catch (const std::exception& e) {
            platform::log(std::string("ads: a request job failed: ") + e.what());
        } catch (...) {
            platform::log("ads: a request job failed");
        }
        std::lock_guard<std::mutex> lock(mutex_);
        --running_;
    }
}

std::size_t DevAdNetwork::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return jobs_.size() + running_;
}

void DevAdNetwork::shutdown() {
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        stopFlag() = true;
        jobs_.clear();
        workers.swap(workers_);
    }
    wake_.notify_all();
    for (auto& w : workers) w.join();
    std::lock_guard<std::mutex> lock(mutex_);
    running_ = 0;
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
    installedNetwork.store(network);
}

// ---------------------------------------------------------------- AdSlot

void AdSlot::later(std::function<void(AdSlot&)> step) {
    std::weak_ptr<AdSlot> weak = weak_from_this();
    const int generation = generation_;
    devAdNetwork().dispatch([weak, generation, step = std::move(step)] {
        auto self = weak.lock();
        if (!self || self->generation_ != generation || self->state_ == State::Destroyed) return;
        step(*self);
    });
}

void AdSlot::load(const QueryParams& params) {
    if (state_ == State::Showing || state_ == State::Destroyed) return;
    state_ = State::Loading;
    creative_.reset();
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
    if (!presenter->present(kind_, creative_, std::move(events))) return false;
    state_ = State::Showing;
    return true;
}

void AdSlot::destroy() {
    state_ = State::Destroyed;
    ++generation_;
    creative_.reset();
    hooks_ = {};
}

}  // namespace platform::ads
