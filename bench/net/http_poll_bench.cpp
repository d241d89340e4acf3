// What polling the HTTP client costs a frame while requests wait on a server
// that accepted their connections but never answers.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/Figures.h"
#include "platform/http/HttpClient.h"
#include "platform/log/Log.h"

namespace {

// A listening socket nobody accepts from: the kernel completes connections
// from its backlog and the requests then wait for an answer forever.
class SilentServer {
  public:
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof(addr);
        if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
            ::listen(fd_, 64) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
            port_ = ntohs(addr.sin_port);
        }
    }
    ~SilentServer() {
        if (fd_ >= 0) ::close(fd_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/level.zip"; }
    bool ok() const { return port_ > 0; }

  private:
    int fd_ = -1;
    int port_ = 0;
};

void pollWithWaitingRequests(benchmark::State& state, int waiting) {
    platform::setLogToStderr(false);
    SilentServer server;
    if (!server.ok()) {
        state.SkipWithError("no local socket");
        return;
    }
    auto client = platform::makeCurlHttpClient();
    std::vector<std::shared_ptr<platform::HttpRequest>> requests;
    for (int i = 0; i < waiting; ++i) requests.push_back(client->get(server.url()));
    // Let the connections settle before measuring.
    for (int i = 0; i < 50; ++i) client->poll();
    for (auto _ : state) client->poll();
    state.counters["active"] = static_cast<double>(client->activeCount());
}

void BM_PollNoRequests(benchmark::State& state) {
    pollWithWaitingRequests(state, 0);
}
void BM_PollOneWaiting(benchmark::State& state) {
    pollWithWaitingRequests(state, 1);
}
void BM_PollTenWaiting(benchmark::State& state) {
    pollWithWaitingRequests(state, 10);
}

BENCHMARK(BM_PollNoRequests);
BENCHMARK(BM_PollOneWaiting);
BENCHMARK(BM_PollTenWaiting);

HO_BENCH_RATIO("poll_ten_waiting_over_one", "BM_PollTenWaiting", "BM_PollOneWaiting");

}  // namespace
