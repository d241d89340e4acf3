// The libcurl client, built as the "http" module (platform/modules) so that
// libcurl and its libraries load only when the game first fetches something.
// Transfers run on one thread of the client (a multi handle it waits on with
// curl_multi_poll), so that receiving and decrypting bodies never costs a frame; the thread that
// owns the client sees a request change only inside poll() and abort(). Name resolution runs on
// curl's resolver threads.
//
// Hand-over between the two threads: a Transfer holds what the network thread
// writes (body, counts, result); the owner reads its counts at every poll, and
// its body and result once the network thread has put it on the finished
// list. Everything else of a Transfer is set before it is handed over. The
// lock is held only to move transfers between lists, never during a transfer.
#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/http/HttpClient.h"
#include "platform/log/Log.h"
#include "platform/modules/Modules.h"

namespace platform {
namespace {

constexpr const char* kUserAgent = "HiddenObjects/1.0";

// The static initialiser runs curl_global_init once, on the first call; later calls return the
// stored outcome.
bool curlReady() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

long millis(double seconds) {
    return std::lround(seconds * 1000.0);
}

// One transfer as the network thread sees it.
struct Transfer {
    CURL* easy = nullptr;
    std::int64_t maxBodyBytes = 0;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // Written by the network thread while the transfer runs.
    std::vector<std::uint8_t> body;
    // The owner reads these two while the transfer runs, hence the atomics. The body is a plain
    // vector, so the owner may touch it only after publish() has handed the transfer over.
    std::atomic<std::int64_t> received{0};
    std::atomic<std::int64_t> length{-1};
    std::atomic<bool> cancelled{false};
    // These three record why a callback stopped the transfer, because curl's own code would only
    // say that a callback failed. complete() turns them into the error text.
    bool tooLarge = false;
    bool outOfMemory = false;
    bool plainRemote = false;

    // Set once, before the transfer goes on the finished list.
    CURLcode code = CURLE_OK;
    long status = 0;

    // The easy handle must be off the multi handle by now. That holds because running_ keeps a
    // reference for as long as the handle is attached, and the network thread detaches it before
    // letting go of its last one.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }

    // Returning anything other than the number of bytes offered makes curl end the transfer with
    // an error, which is how cancelling, the size limit and a failed allocation all stop it.
    static size_t onWrite(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        if (self->cancelled) return 0;
        const size_t bytes = size * count;
        // Tested before the bytes are stored, so the body never grows past the limit: with a limit
        // of 100 and 90 bytes held, a piece of 16 is refused. A limit of 0 or less switches the
        // test off.
        if (self->maxBodyBytes > 0 &&
            self->body.size() + bytes > static_cast<size_t>(self->maxBodyBytes)) {
            self->tooLarge = true;
            return 0;
        }
        // An exception must not travel through curl's C frames, so it is turned into a flag and a
        // refused write.
        try {
            if (self->body.empty()) {
                // Room for the whole announced body at once.
                curl_off_t announced = -1;
                curl_easy_getinfo(self->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
                self->length = static_cast<std::int64_t>(announced);
                // The server chooses the announced length, so it is reserved only when it is
                // within the limit; -1 means none was announced, and the vector then grows as
                // pieces arrive.
                if (announced > 0 && (self->maxBodyBytes <= 0 || announced <= self->maxBodyBytes))
                    self->body.reserve(static_cast<size_t>(announced));
            }
            self->body.insert(self->body.end(), data, data + bytes);
        } catch (...) {
            self->outOfMemory = true;
            return 0;
        }
        self->received = static_cast<std::int64_t>(self->body.size());
        return bytes;
    }

    // Checked once connected, for the first request and every redirect:
    // plain http only with a loopback peer, whatever the name resolved to.
    static int onConnected(void* user, char* peerIp, char*, int, int) {
        auto* self = static_cast<Transfer*>(user);
        const char* scheme = nullptr;
        curl_easy_getinfo(self->easy, CURLINFO_SCHEME, &scheme);
        if (!peerAllowed(scheme, peerIp)) {
            self->plainRemote = true;
            return CURL_PREREQFUNC_ABORT;
        }
        return CURL_PREREQFUNC_OK;
    }
};

// The network thread and the lists it shares with the owner.
class Network {
  public:
    // The thread starts in the body, when the lists and the mutex declared after thread_ already
    // exist. If it cannot start, multi_ goes back to null, so ready() is true only when both the
    // handle and the thread are there.
    Network() {
        if (curlReady()) multi_ = curl_multi_init();
        if (!multi_) return;
        try {
            thread_ = std::thread([this] { run(); });
        } catch (...) {
            curl_multi_cleanup(multi_);
            multi_ = nullptr;
        }
    }

    // The order matters: the flag is set under the lock, the wakeup cuts short a wait in
    // curl_multi_poll, and the join comes before the cleanup because run() uses multi_ until it
    // returns.
    ~Network() {
        if (thread_.joinable()) {
            {
                std::lock_guard lock(mutex_);
                stopping_ = true;
            }
            curl_multi_wakeup(multi_);
            thread_.join();
        }
        if (multi_) curl_multi_cleanup(multi_);
    }

    bool ready() const { return multi_ != nullptr; }

    // The easy handle is not attached here, since only the network thread may work on the multi
    // handle; curl_multi_wakeup is the call curl allows from other threads. Without it a new
    // transfer could sit in the list until the current wait ends, up to a second.
    void add(std::shared_ptr<Transfer> transfer) {
        {
            std::lock_guard lock(mutex_);
            toAdd_.push_back(std::move(transfer));
        }
        curl_multi_wakeup(multi_);
    }

    // The transfer stops; it never reaches the finished list after this.
    void cancel(const std::shared_ptr<Transfer>& transfer) {
        // The flag goes up before the removal is queued, so onWrite can refuse data at once and
        // run() skips a transfer it has not attached yet. A transfer already on the finished list
        // stays there; poll() ignores it because it is no longer in active.
        transfer->cancelled = true;
        {
            std::lock_guard lock(mutex_);
            toRemove_.push_back(transfer);
        }
        curl_multi_wakeup(multi_);
    }

    std::vector<std::shared_ptr<Transfer>> takeFinished() {
        std::lock_guard lock(mutex_);
        std::vector<std::shared_ptr<Transfer>> out;
        out.swap(finished_);
        return out;
    }

  private:
    // Each round takes the queued changes, lets curl move data, publishes what ended and then
    // waits. The lists are swapped out under the lock and worked through without it, so the owner
    // is never held up by curl.
    void run() {
        for (;;) {
            std::vector<std::shared_ptr<Transfer>> adding, removing;
            {
                std::lock_guard lock(mutex_);
                if (stopping_) break;
                adding.swap(toAdd_);
                removing.swap(toRemove_);
            }
            for (auto& t : removing) {
                // The erase finds nothing when the transfer has already ended or was never
                // attached; the handle must then not be removed from the multi handle.
                if (running_.erase(t->easy)) curl_multi_remove_handle(multi_, t->easy);
                cancelledSet_.push_back(t.get());
            }
            for (auto& t : adding) {
                // Added and cancelled within the same round: the removal above found nothing to
                // detach, so the transfer is simply never started.
                if (t->cancelled) continue;
                const CURLMcode added = curl_multi_add_handle(multi_, t->easy);
                if (added != CURLM_OK) {
                    // curl reports nothing for a handle it did not accept, so the transfer is
                    // published as failed here; otherwise its request would stay in progress. The
                    // text goes where complete() looks first.
                    std::snprintf(t->errorBuffer, sizeof t->errorBuffer, "%s",
                                  curl_multi_strerror(added));
                    t->code = CURLE_FAILED_INIT;
                    publish(t);
                    continue;
                }
                running_.emplace(t->easy, t);
            }
            cancelledSet_.clear();

            int stillRunning = 0;
            const CURLMcode code = curl_multi_perform(multi_, &stillRunning);
            // Only the first such error is logged, as a lasting one would come back every round.
            if (code != CURLM_OK && !errorLogged_) {
                log(std::string("HTTP: transfer error: ") + curl_multi_strerror(code));
                errorLogged_ = true;
            }
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                auto it = running_.find(msg->easy_handle);
                if (it == running_.end()) continue;
                std::shared_ptr<Transfer> t = it->second;
                running_.erase(it);
                // The result is read before the handle is removed, because msg is no longer valid
                // after curl_multi_remove_handle.
                t->code = msg->data.result;
                curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &t->status);
                // Detached before publishing: from then on the owner may drop the last reference,
                // and the destructor would free an easy handle still in use by the multi handle.
                curl_multi_remove_handle(multi_, t->easy);
                publish(t);
            }
            // Returns on socket activity, when one of curl's own timers is due, on a wakeup, or
            // after 1000 ms at the latest.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        // Reached only when stopping. The handles are detached before the references go, since
        // dropping the last one frees the handle.
        for (auto& [easy, t] : running_) curl_multi_remove_handle(multi_, easy);
        running_.clear();
    }

    // The flag is tested under the lock that cancel() takes after setting it, so once cancel() has
    // returned no transfer of that kind can be added to the list.
    void publish(const std::shared_ptr<Transfer>& t) {
        std::lock_guard lock(mutex_);
        if (!t->cancelled) finished_.push_back(t);
    }

    CURLM* multi_ = nullptr;
    std::thread thread_;
    std::mutex mutex_;
    bool stopping_ = false;
    std::vector<std::shared_ptr<Transfer>> toAdd_, toRemove_, finished_;
    // Network thread only.
    std::unordered_map<CURL*, std::shared_ptr<Transfer>> running_;
    std::vector<Transfer*> cancelledSet_;
    bool errorLogged_ = false;
};

struct Core;

class CurlRequest final : public HttpRequest, public std::enable_shared_from_this<CurlRequest> {
  public:
    CurlRequest(std::string url, const HttpOptions& options, std::weak_ptr<Core> core)
        : HttpRequest(std::move(url)), options_(options), core_(std::move(core)) {}

    // Sets up the transfer; false (with the reason) when curl refuses.
    bool prepare(std::string& why) {
        transfer_ = std::make_shared<Transfer>();
        Transfer& t = *transfer_;
        t.easy = curl_easy_init();
        if (!t.easy) {
            why = "cannot create a transfer";
            return false;
        }
        t.maxBodyBytes = options_.maxBodyBytes;
        const bool https = isSecureAddress(url());
        bool ok = true;
        auto set = [&](CURLoption option, auto value) {
            ok = ok && curl_easy_setopt(t.easy, option, value) == CURLE_OK;
        };
        set(CURLOPT_URL, url().c_str());
        set(CURLOPT_ERRORBUFFER, t.errorBuffer);
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_WRITEFUNCTION, &Transfer::onWrite);
        set(CURLOPT_WRITEDATA, static_cast<void*>(&t));
        set(CURLOPT_USERAGENT, kUserAgent);
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        // A secure address never gets redirected to a plain one.
        set(CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https");
        set(CURLOPT_FOLLOWLOCATION, options_.maxRedirects > 0 ? 1L : 0L);
        set(CURLOPT_MAXREDIRS, static_cast<long>(std::max(options_.maxRedirects, 0)));
        set(CURLOPT_SSL_VERIFYPEER, 1L);
        set(CURLOPT_SSL_VERIFYHOST, 2L);
        if (!options_.caFile.empty()) set(CURLOPT_CAINFO, options_.caFile.c_str());
        set(CURLOPT_PREREQFUNCTION, &Transfer::onConnected);
        set(CURLOPT_PREREQDATA, static_cast<void*>(&t));
        if (options_.timeoutSeconds > 0) set(CURLOPT_TIMEOUT_MS, millis(options_.timeoutSeconds));
        if (options_.connectTimeoutSeconds > 0) {
            set(CURLOPT_CONNECTTIMEOUT_MS, millis(options_.connectTimeoutSeconds));
        }
        if (options_.maxBodyBytes > 0) {
            set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBodyBytes));
        }
        if (!ok) why = "cannot set up the transfer";
        return ok;
    }

    const std::shared_ptr<Transfer>& transfer() const { return transfer_; }

    // The counts the network thread has reached.
    void refresh() {
        if (transfer_) setReceived(transfer_->received, transfer_->length);
    }

    // The network thread has finished the transfer.
    void complete() {
        Transfer& t = *transfer_;
        setReceived(static_cast<std::int64_t>(t.body.size()), t.length);
        setStatus(static_cast<int>(t.status));
        if (t.code == CURLE_OK) {
            bodyBuffer() = std::move(t.body);
            if (t.status >= 400) {
                finish(HttpResult::HttpError, "HTTP " + std::to_string(t.status));
            } else {
                finish(HttpResult::Success, {});
            }
            transfer_.reset();
            return;
        }
        std::string why = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(t.code);
        if (t.plainRemote) {
            why = plainRemoteRefusal();
        } else if (t.tooLarge || t.code == CURLE_FILESIZE_EXCEEDED) {
            why = "response larger than " + std::to_string(options_.maxBodyBytes) + " bytes";
        } else if (t.outOfMemory) {
            why = "out of memory for the response";
        }
        transfer_.reset();
        finish(t.code == CURLE_OPERATION_TIMEDOUT ? HttpResult::TimedOut : HttpResult::NetworkError,
               std::move(why));
    }

    // The request never reached the network thread.
    void failToStart(const std::string& why) {
        transfer_.reset();
        finish(HttpResult::NetworkError, why);
    }

    // The client goes away with this request still running.
    void drop(const char* why) {
        transfer_.reset();
        finish(HttpResult::Aborted, why);
    }

    void notifyDone() { runOnDone(options_.onDone); }

  protected:
    void cancelTransfer() override;

  private:
    HttpOptions options_;
    std::weak_ptr<Core> core_;
    std::shared_ptr<Transfer> transfer_;
};

// What the client and its requests share; apart from the inside of network, only the owner's
// thread uses it. Members are destroyed from the last to the first, so the requests go before
// network stops its thread.
struct Core {
    Network network;
    // Requests on the network thread, by their transfer.
    std::unordered_map<Transfer*, std::shared_ptr<CurlRequest>> active;
    // Finished requests whose onDone has not run yet.
    std::vector<std::shared_ptr<CurlRequest>> toNotify;
};

void CurlRequest::cancelTransfer() {
    // Erasing from active may drop the last shared owner, so this reference keeps the object alive
    // to the end of the method.
    auto self = shared_from_this();
    std::shared_ptr<Core> core = core_.lock();
    // With the transfer or the client gone there is nothing to stop, and HttpRequest::abort()
    // finishes the request itself.
    if (!transfer_ || !core) return;
    core->network.cancel(transfer_);
    core->active.erase(transfer_.get());
    transfer_.reset();
    // Finishing here makes abort() skip its own finish. The handler is only queued: it runs in the
    // next poll(), not inside abort().
    finish(HttpResult::Aborted, "aborted");
    core->toNotify.push_back(self);
}

class CurlHttpClient final : public HttpClient {
  public:
    CurlHttpClient() : core_(std::make_shared<Core>()) {
        if (!core_->network.ready()) log("HTTP: cannot start libcurl; every request will fail");
    }

    // The requests are ended with drop() and not abort(), because abort() would erase from active
    // while this loop walks it. Requests the caller still holds end as Aborted; with toNotify
    // cleared, their handlers do not run.
    ~CurlHttpClient() override {
        for (auto& [transfer, request] : core_->active) {
            core_->network.cancel(request->transfer());
            request->drop("the HTTP client was closed");
        }
        core_->active.clear();
        core_->toNotify.clear();
    }

    std::shared_ptr<HttpRequest> get(const std::string& url, const HttpOptions& options) override {
        try {
            auto request = std::make_shared<CurlRequest>(url, options, core_);
            std::string why = addressRefusal(url);
            if (why.empty() && !core_->network.ready()) why = "libcurl is not available";
            if (why.empty() && request->prepare(why)) {
                core_->active.emplace(request->transfer().get(), request);
                core_->network.add(request->transfer());
                return request;
            }
            log("HTTP: cannot fetch " + platform::printableForLog(url) + ": " + why);
            request->failToStart(why);
            core_->toNotify.push_back(request);
            return request;
        } catch (const std::exception& e) {
            log(std::string("HTTP: cannot start a request: ") + e.what());
        } catch (...) {
            log("HTTP: cannot start a request");
        }
        return failedRequest(url);
    }

    // First every finished transfer is completed, then the counts of the running ones are
    // refreshed, and the handlers run last. A handler therefore sees final states for the whole
    // batch, and what it aborts or fails to start is notified in the next poll().
    void poll() override {
        try {
            for (auto& transfer : core_->network.takeFinished()) {
                auto it = core_->active.find(transfer.get());
                if (it == core_->active.end()) continue;  // aborted meanwhile
                std::shared_ptr<CurlRequest> request = it->second;
                core_->active.erase(it);
                request->complete();
                core_->toNotify.push_back(std::move(request));
            }
            for (auto& [transfer, request] : core_->active) request->refresh();
        } catch (const std::exception& e) {
            log(std::string("HTTP: poll failed: ") + e.what());
        } catch (...) {
            log("HTTP: poll failed");
        }
        // Handlers may start or abort requests: run them from a private list.
        std::vector<std::shared_ptr<CurlRequest>> done;
        done.swap(core_->toNotify);
        for (auto& request : done) request->notifyDone();
    }

    // Requests that have finished but still wait for their handler are not counted.
    std::size_t activeCount() const override { return core_->active.size(); }

  private:
    std::shared_ptr<HttpRequest> failedRequest(const std::string& url) {
        // Last resort when even building a request failed; no handler runs.
        struct Failed final : HttpRequest {
            explicit Failed(const std::string& u) : HttpRequest(u) {
                finish(HttpResult::NetworkError, "cannot start the request");
            }
        };
        try {
            return std::make_shared<Failed>(url);
        } catch (...) {
            return nullptr;
        }
    }

    std::shared_ptr<Core> core_;
};

}  // namespace

}  // namespace platform

// The module's entry (platform/modules): the client the platform's
// makeCurlHttpClient() hands requests to, owned by the caller; null when it
// cannot be made.
extern "C" HO_MODULE_ENTRY platform::HttpClient* ho_http_create_client() {
    try {
        return new platform::CurlHttpClient();
    } catch (...) {
        platform::log("HTTP: cannot create the client");
        return nullptr;
    }
}
