// The libcurl client: one multi handle, one easy handle per running request.
// poll() calls curl_multi_perform (never curl_multi_wait), so a frame never
// waits on the network; name resolution runs on curl's resolver threads.
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <exception>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/http/HttpClient.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

constexpr const char* kUserAgent = "HiddenObjects/1.0";

bool curlReady() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

// The lower-case scheme of a well-formed address, or empty when curl cannot
// parse it.
std::string schemeOf(const std::string& url) {
    CURLU* parsed = curl_url();
    if (!parsed) return {};
    std::string scheme;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
        char* part = nullptr;
        if (curl_url_get(parsed, CURLUPART_SCHEME, &part, 0) == CURLUE_OK && part) {
            scheme = part;
            curl_free(part);
        }
    }
    curl_url_cleanup(parsed);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

long millis(double seconds) {
    return static_cast<long>(seconds * 1000.0 + 0.5);
}

class CurlRequest;

struct Core {
    CURLM* multi = nullptr;
    std::unordered_map<CURL*, std::shared_ptr<CurlRequest>> active;
    // Finished requests whose onDone has not run yet.
    std::vector<std::shared_ptr<CurlRequest>> toNotify;
};

class CurlRequest final : public HttpRequest, public std::enable_shared_from_this<CurlRequest> {
  public:
    CurlRequest(std::string url, const HttpOptions& options, std::weak_ptr<Core> core)
        : HttpRequest(std::move(url)), options_(options), core_(std::move(core)) {
        errorBuffer_[0] = '\0';
    }

    ~CurlRequest() override {
        // Only reached once the client has let go of the handle.
        if (easy_) curl_easy_cleanup(easy_);
    }

    // Sets up the easy handle; false (with the reason) when curl refuses.
    bool start(Core& core, std::string& why) {
        easy_ = curl_easy_init();
        if (!easy_) {
            why = "cannot create a transfer";
            return false;
        }
        const bool https = schemeOf(url()) == "https";
        bool ok = true;
        auto set = [&](CURLoption option, auto value) {
            ok = ok && curl_easy_setopt(easy_, option, value) == CURLE_OK;
        };
        set(CURLOPT_URL, url().c_str());
        set(CURLOPT_PRIVATE, static_cast<void*>(this));
        set(CURLOPT_ERRORBUFFER, errorBuffer_);
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_WRITEFUNCTION, &CurlRequest::onWrite);
        set(CURLOPT_WRITEDATA, static_cast<void*>(this));
        set(CURLOPT_USERAGENT, kUserAgent);
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        // A secure address never gets redirected to a plain one.
        set(CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https");
        set(CURLOPT_FOLLOWLOCATION, options_.maxRedirects > 0 ? 1L : 0L);
        set(CURLOPT_MAXREDIRS, static_cast<long>(std::max(options_.maxRedirects, 0)));
        set(CURLOPT_SSL_VERIFYPEER, 1L);
        set(CURLOPT_SSL_VERIFYHOST, 2L);
        if (options_.timeoutSeconds > 0) set(CURLOPT_TIMEOUT_MS, millis(options_.timeoutSeconds));
        if (options_.connectTimeoutSeconds > 0) {
            set(CURLOPT_CONNECTTIMEOUT_MS, millis(options_.connectTimeoutSeconds));
        }
        if (options_.maxBodyBytes > 0) {
            set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBodyBytes));
        }
        if (!ok) {
            why = "cannot set up the transfer";
            return false;
        }
        const CURLMcode added = curl_multi_add_handle(core.multi, easy_);
        if (added != CURLM_OK) {
            why = curl_multi_strerror(added);
            return false;
        }
        core.active.emplace(easy_, shared_from_this());
        return true;
    }

    // Refreshes the byte counts of a running transfer.
    void refresh() {
        if (!easy_) return;
        curl_off_t length = -1;
        curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        setReceived(static_cast<std::int64_t>(bodyBuffer().size()),
                    static_cast<std::int64_t>(length));
    }

    // The transfer ended with this curl result; the handle is already out of
    // the multi handle.
    void complete(CURLcode code) {
        refresh();
        long status = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        setStatus(static_cast<int>(status));
        curl_easy_cleanup(easy_);
        easy_ = nullptr;

        if (code == CURLE_OK) {
            if (status >= 400) {
                finish(HttpResult::HttpError, "HTTP " + std::to_string(status));
            } else {
                finish(HttpResult::Success, {});
            }
            return;
        }
        std::string why = errorBuffer_[0] ? errorBuffer_ : curl_easy_strerror(code);
        if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
            why = "response larger than " + std::to_string(options_.maxBodyBytes) + " bytes";
        } else if (outOfMemory_) {
            why = "out of memory for the response";
        }
        finish(code == CURLE_OPERATION_TIMEDOUT ? HttpResult::TimedOut : HttpResult::NetworkError,
               std::move(why));
    }

    // Used by the client when it goes away with this request still running.
    void dropTransfer(Core& core, const char* why) {
        if (!easy_) return;
        curl_multi_remove_handle(core.multi, easy_);
        curl_easy_cleanup(easy_);
        easy_ = nullptr;
        finish(HttpResult::Aborted, why);
    }

    // The request never reached the multi handle.
    void failToStart(const std::string& why) {
        if (easy_) curl_easy_cleanup(easy_);
        easy_ = nullptr;
        finish(HttpResult::NetworkError, why);
    }

    void notifyDone() {
        if (!options_.onDone) return;
        auto callback = std::move(options_.onDone);
        options_.onDone = nullptr;
        try {
            callback(*this);
        } catch (const std::exception& e) {
            log(std::string("HTTP: completion handler failed: ") + e.what());
        } catch (...) {
            log("HTTP: completion handler failed");
        }
    }

  protected:
    void cancelTransfer() override {
        auto self = shared_from_this();
        std::shared_ptr<Core> core = core_.lock();
        if (easy_ && core) {
            curl_multi_remove_handle(core->multi, easy_);
            core->active.erase(easy_);
            curl_easy_cleanup(easy_);
            easy_ = nullptr;
            finish(HttpResult::Aborted, "aborted");
            core->toNotify.push_back(self);
        }
    }

  private:
    static size_t onWrite(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<CurlRequest*>(user);
        const size_t bytes = size * count;
        std::vector<std::uint8_t>& body = self->bodyBuffer();
        if (self->options_.maxBodyBytes > 0 &&
            body.size() + bytes > static_cast<size_t>(self->options_.maxBodyBytes)) {
            self->tooLarge_ = true;
            return 0;
        }
        try {
            body.insert(body.end(), data, data + bytes);
        } catch (...) {
            self->outOfMemory_ = true;
            return 0;
        }
        return bytes;
    }

    HttpOptions options_;
    std::weak_ptr<Core> core_;
    CURL* easy_ = nullptr;
    char errorBuffer_[CURL_ERROR_SIZE];
    bool tooLarge_ = false;
    bool outOfMemory_ = false;
};

class CurlHttpClient final : public HttpClient {
  public:
    CurlHttpClient() : core_(std::make_shared<Core>()) {
        if (curlReady()) core_->multi = curl_multi_init();
        if (!core_->multi) log("HTTP: cannot start libcurl; every request will fail");
    }

    ~CurlHttpClient() override {
        for (auto& [easy, request] : core_->active) {
            request->dropTransfer(*core_, "the HTTP client was closed");
        }
        core_->active.clear();
        core_->toNotify.clear();
        if (core_->multi) curl_multi_cleanup(core_->multi);
    }

    std::shared_ptr<HttpRequest> get(const std::string& url, const HttpOptions& options) override {
        try {
            auto request = std::make_shared<CurlRequest>(url, options, core_);
            std::string why;
            const std::string scheme = schemeOf(url);
            if (scheme.empty()) {
                why = "not a valid address";
            } else if (scheme != "http" && scheme != "https") {
                why = "scheme \"" + scheme + "\" is not allowed";
            } else if (!core_->multi) {
                why = "libcurl is not available";
            } else if (request->start(*core_, why)) {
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

    void poll() override {
        try {
            pollTransfers();
        } catch (const std::exception& e) {
            log(std::string("HTTP: poll failed: ") + e.what());
        } catch (...) {
            log("HTTP: poll failed");
        }
    }

    std::size_t activeCount() const override { return core_->active.size(); }

  private:
    void pollTransfers() {
        if (core_->multi && !core_->active.empty()) {
            int running = 0;
            const CURLMcode code = curl_multi_perform(core_->multi, &running);
            if (code != CURLM_OK && !multiErrorLogged_) {
                log(std::string("HTTP: transfer error: ") + curl_multi_strerror(code));
                multiErrorLogged_ = true;
            }
            // Copy the messages out first: removing a handle invalidates them.
            std::vector<std::pair<CURL*, CURLcode>> finished;
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(core_->multi, &left)) {
                if (msg->msg == CURLMSG_DONE)
                    finished.emplace_back(msg->easy_handle, msg->data.result);
            }
            for (auto [easy, result] : finished) {
                auto it = core_->active.find(easy);
                if (it == core_->active.end()) continue;
                std::shared_ptr<CurlRequest> request = it->second;
                core_->active.erase(it);
                curl_multi_remove_handle(core_->multi, easy);
                request->complete(result);
                core_->toNotify.push_back(std::move(request));
            }
            for (auto& [easy, request] : core_->active) request->refresh();
        }
        // Handlers may start or abort requests: run them from a private list.
        std::vector<std::shared_ptr<CurlRequest>> done;
        done.swap(core_->toNotify);
        for (auto& request : done) request->notifyDone();
    }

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
    bool multiErrorLogged_ = false;
};

}  // namespace

std::unique_ptr<HttpClient> makeCurlHttpClient() {
    try {
        return std::make_unique<CurlHttpClient>();
    } catch (...) {
        log("HTTP: cannot create the client");
        return nullptr;
    }
}

}  // namespace platform
