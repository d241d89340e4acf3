/*
 * Turns each address asked of the fake HTTP client into a canned response. The route set at
 * construction hands the address to answer(), which splits it into path segments and parameters
 * and treats it as an advert request, an initialisation or a creative download; other addresses
 * get a 404. An advert request takes its outcome from next(), which looks up what queue() and
 * standing() stored for the same network and kind, so a test scripts these before the frames that
 * ask. Advert and initialisation requests are recorded in order of arrival for the test to read
 * back.
 */
#include "tests/ads/scripted_ad_server.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/image/Image.h"

namespace adstest {

namespace {

// Polls an answer takes: it arrives after the frame that asked for it.
constexpr int kAnswerPolls = 2;

// Joins the two names as they stand in the address, so network "a" and kind "b" share the entry
// "a/b". Tests must spell both as the client does, or the script is not found.
std::string key(const std::string& network, const std::string& kind) {
    return network + "/" + kind;
}

// A small opaque picture standing in for a creative.
std::string creativePng() {
    platform::Image img;
    img.width = 16;
    img.height = 9;
    img.rgba.assign(std::size_t(16 * 9 * 4), 200);
    // The picture is encoded by way of a file, since savePng writes to a path. The process id in
    // the name keeps test processes running side by side from overwriting each other's file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("ho_ads_creative_" + std::to_string(::getpid()) + ".png");
    platform::savePng(img, path.string());
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape needs two hex digits after the percent sign: "%2F" gives 2 * 16 + 15 = 47, a
        // slash. A cut-off "%2" or a "%zz" is copied unchanged.
        if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
            hexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// "a/b/c?k=v&..." as its path segments and its parameters.
void split(const std::string& rest, std::vector<std::string>& segments,
           std::map<std::string, std::string>& params) {
    const std::size_t q = rest.find('?');
    const std::string path = rest.substr(0, q);
    // The bound is <= so that a trailing slash counts: "a/" gives "a" and an empty segment. An
    // address with an extra slash thus has one segment too many and is not matched.
    for (std::size_t at = 0; at <= path.size();) {
        const std::size_t slash = std::min(path.find('/', at), path.size());
        segments.push_back(path.substr(at, slash - at));
        at = slash + 1;
    }
    if (q == std::string::npos) return;
    const std::string query = rest.substr(q + 1);
    for (std::size_t at = 0; at < query.size();) {
        const std::size_t amp = std::min(query.find('&', at), query.size());
        const std::string pair = query.substr(at, amp - at);
        const std::size_t eq = pair.find('=');
        // Names and values are unescaped only after the cuts at & and =, so an escaped & or =
        // stays inside its value. The first = divides the pair, and a repeated name keeps its last
        // value.
        params[unescape(pair.substr(0, eq))] =
            eq == std::string::npos ? std::string() : unescape(pair.substr(eq + 1));
        at = amp + 1;
    }
}

nettest::FakeResponse later(nettest::FakeResponse response) {
    response.polls = kAnswerPolls;
    return response;
}

}  // namespace

ScriptedAdServer::ScriptedAdServer(nettest::FakeHttpClient& http) : png_(creativePng()) {
    // The route holds a bare this, so the server must stay at the same address, neither moved nor
    // destroyed, while the client can still ask.
    http.route(url(), [this](const std::string& address) { return answer(address); });
}

nettest::FakeResponse ScriptedAdServer::answer(const std::string& address) {
    std::vector<std::string> segments;
    Request r;
    split(address.substr(url().size()), segments, r.params);
    if (segments.size() == 3 && segments[0] == "ad") {
        r.network = segments[1];
        r.kind = segments[2];
        // Takes one entry off the queue, so it is called exactly once for each advert request.
        const Answer a = next(r.network, r.kind);
        requests_.push_back(r);
        if (a == Answer::Fail) return later(nettest::FakeResponse::httpError(500));
        if (a == Answer::NoFill) {
            nettest::FakeResponse none = nettest::FakeResponse::ok("");
            none.status = 204;
            return later(none);
        }
        return later(nettest::FakeResponse::ok(
            fillBody_.empty() ? R"({"fill":true,"creative":"ad_test.png","title":"Test"})"
                              : fillBody_));
    }
    if (segments.size() == 2 && segments[0] == "init") {
        r.network = segments[1];
        r.kind = "init";
        requests_.push_back(r);
        // The lookup adds false for a network not named before, so initialisation succeeds unless
        // a test asked for a failure.
        return later(initFails_[r.network] ? nettest::FakeResponse::httpError(500)
                                           : nettest::FakeResponse::ok(""));
    }
    if (segments.size() == 2 && segments[0] == "creative" && segments[1] == "ad_test.png")
        return later(nettest::FakeResponse::ok(png_));
    return later(nettest::FakeResponse::httpError(404));
}

void ScriptedAdServer::standing(const std::string& network, const std::string& kind, Answer a) {
    standing_[key(network, kind)] = a;
}

void ScriptedAdServer::queue(const std::string& network, const std::string& kind,
                             std::deque<Answer> answers) {
    // Replaces what is left of an earlier queue; it does not append.
    queued_[key(network, kind)] = std::move(answers);
}

void ScriptedAdServer::initFails(const std::string& network, bool fails) {
    initFails_[network] = fails;
}

void ScriptedAdServer::fillBody(std::string body) {
    fillBody_ = std::move(body);
}

// A queued answer is used up first, then the standing one holds. With Fail queued and NoFill
// standing, the first request fails and all later ones get no fill.
Answer ScriptedAdServer::next(const std::string& network, const std::string& kind) {
    auto& q = queued_[key(network, kind)];
    if (!q.empty()) {
        Answer a = q.front();
        q.pop_front();
        return a;
    }
    auto it = standing_.find(key(network, kind));
    return it == standing_.end() ? Answer::Fill : it->second;
}

std::vector<ScriptedAdServer::Request> ScriptedAdServer::requests(const std::string& network,
                                                                  const std::string& kind) const {
    std::vector<Request> out;
    for (const Request& r : requests_) {
        if (r.network == network && r.kind == kind) out.push_back(r);
    }
    return out;
}

}  // namespace adstest
