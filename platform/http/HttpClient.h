#pragma once
// HTTP GET for the game: transfers run on a thread of the client, and what
// the owner sees of a request changes only when it calls HttpClient::poll()
// (once a frame) or abort(). Nothing here blocks, throws to the caller or needs
// a lock: use a client and its requests from the thread that polls it.
//
// Transport rules, for every request and every redirect:
//   - https checks the server's certificate and host name, against the
//     system's authorities or the caFile of the request;
//   - plain http is used only with a loopback peer (127.0.0.0/8, ::1): an
//     http address naming another host fails before anything is sent, and so
//     does a name that resolves to a non-loopback address;
//   - a body larger than maxBodyBytes is aborted as a network error.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class HttpResult {
    InProgress,
    Success,       // a response with a status below 400
    NetworkError,  // no usable response: refused, unreachable, TLS, broken transfer...
    HttpError,     // the server answered with a 4xx or 5xx status
    Aborted,       // abort() was called, or the client went away first
    TimedOut,      // the time-out ran out (connecting or in total)
};

// Short English name of a result ("Success", "TimedOut"...), for log lines.
const char* httpResultName(HttpResult result);

// True for a host part that is a loopback literal or "localhost":
// "127.0.0.1", "127.8.9.1", "::1", "[::1]", "localhost", "LOCALHOST".
bool isLoopbackHost(const std::string& host);

// The transport rule above for any client that fetches an outside address
// (level, ad and consent servers alike). These four parse addresses with
// libcurl, so they are part of the "http" module with the libcurl client and
// are called only from there:
// Why `url` may not be fetched ("not a valid address", a scheme other than
// http and https, plain http to a host that is not loopback); empty when it may.
std::string addressRefusal(const std::string& url);
// Whether `url` is https (redirects from it may only go to https).
bool isSecureAddress(const std::string& url);
// Checked once connected, for the first request and every redirect: whether
// a connection over `scheme` to the peer address `peerIp` may go on (plain
// http only with a loopback peer, whatever the name resolved to).
bool peerAllowed(const char* scheme, const char* peerIp);
// The reason addressRefusal and a refused peer give for plain remote http.
const char* plainRemoteRefusal();

class HttpRequest;

struct HttpOptions {
    // Whole-request limit in seconds; 0 or less means no limit (the caller
    // watches progress itself).
    double timeoutSeconds = 0;
    // Limit for setting up the connection; 0 or less keeps the default.
    double connectTimeoutSeconds = 15;
    // Redirects followed before the request fails as a network error.
    int maxRedirects = 5;
    // A body larger than this fails as a network error instead of filling
    // memory (32 MiB: far above any level archive).
    std::int64_t maxBodyBytes = std::int64_t{32} << 20;
    // PEM file of the authorities trusted for https; empty: the system's.
    std::string caFile;
    // Called once from poll() when the request has finished (any result,
    // aborts included), after the request's state is final.
    std::function<void(HttpRequest&)> onDone;
};

// One GET. Its state changes only inside HttpClient::poll() and abort().
// The client keeps a request running while nobody holds it; abort() is the way
// to stop one.
class HttpRequest {
  public:
    explicit HttpRequest(std::string url);
    virtual ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& url() const { return url_; }
    bool done() const { return result_ != HttpResult::InProgress; }
    HttpResult result() const { return result_; }

    // True for every ending other than Success.
    bool failed() const { return done() && result_ != HttpResult::Success; }
    // True when no usable answer came: NetworkError, TimedOut or Aborted.
    bool isNetworkError() const {
        return result_ == HttpResult::NetworkError || result_ == HttpResult::TimedOut ||
               result_ == HttpResult::Aborted;
    }

    // 0..1 while running: bytes received over the announced length, 0 while the
    // length is unknown. 1 once the request has succeeded.
    double progress() const;
    std::int64_t bytesReceived() const { return bytesReceived_; }
    // The announced length of the body, or -1 while it is unknown.
    std::int64_t contentLength() const { return contentLength_; }

    // Status of the last response (after redirects), 0 when none came.
    int httpStatus() const { return httpStatus_; }
    // Why the request failed ("HTTP 404", "Connection refused", "aborted"...);
    // empty on success and while running.
    const std::string& errorText() const { return errorText_; }

    // The body: complete after Success; the server's error page after
    // HttpError; empty after the other failures (never a partial download).
    const std::vector<std::uint8_t>& body() const { return body_; }
    std::string text() const { return std::string(body_.begin(), body_.end()); }

    // Stops a running request: it ends as Aborted with errorText "aborted".
    // Does nothing once the request is done.
    void abort();

  protected:
    // Implementations stop their transfer here; the request is then finished
    // as Aborted by abort() itself.
    virtual void cancelTransfer() {}

    std::vector<std::uint8_t>& bodyBuffer() { return body_; }
    void setReceived(std::int64_t bytes, std::int64_t contentLength);
    void setStatus(int status) { httpStatus_ = status; }
    // Makes the state final. Network-level failures drop the partial body.
    void finish(HttpResult result, std::string errorText);
    // Calls onDone once (it is emptied first, so a second call does nothing);
    // a handler that throws is logged and the client carries on.
    void runOnDone(std::function<void(HttpRequest&)>& onDone);

  private:
    std::string url_;
    HttpResult result_ = HttpResult::InProgress;
    std::int64_t bytesReceived_ = 0;
    std::int64_t contentLength_ = -1;
    int httpStatus_ = 0;
    std::string errorText_;
    std::vector<std::uint8_t> body_;
};

class HttpClient {
  public:
    virtual ~HttpClient() = default;

    // Starts a GET of an http or https address. Never null: a request that
    // cannot start (bad address, other scheme) comes back already finished as
    // a NetworkError.
    virtual std::shared_ptr<HttpRequest> get(const std::string& url,
                                             const HttpOptions& options = {}) = 0;

    // Advances every running request without waiting and runs the onDone
    // callbacks of those that finished. Call once a frame.
    virtual void poll() = 0;

    // Requests that are still running.
    virtual std::size_t activeCount() const = 0;
};

// The desktop client, on libcurl. Destroying it aborts what is still running.
// libcurl and its libraries load with it (platform/modules); when they cannot,
// every request fails as a NetworkError ("no HTTP client") at the next poll.
std::unique_ptr<HttpClient> makeCurlHttpClient();
// The same client for a program's start: libcurl loads only at the first
// poll() that has a request waiting. Requests asked for before then start at
// that poll, so one that no client may fetch also ends there, not at get().
std::unique_ptr<HttpClient> makeDeferredHttpClient();

}  // namespace platform
