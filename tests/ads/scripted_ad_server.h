#pragma once
// The ad server of the advert tests, scripted and in memory: it answers the
// development ad network's requests through the fake HTTP client, per network
// and kind from a queue of answers, then a standing answer (Fill unless set),
// and records every request. Answers arrive a poll after they are asked for.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "tests/support/net_FakeHttpClient.h"

namespace adstest {

enum class Answer { Fill, NoFill, Fail };

class ScriptedAdServer {
  public:
    // Answers the addresses under url() on `http`, which must outlive it.
    explicit ScriptedAdServer(nettest::FakeHttpClient& http);

    void standing(const std::string& network, const std::string& kind, Answer answer);
    void queue(const std::string& network, const std::string& kind, std::deque<Answer> answers);
    void initFails(const std::string& network, bool fails);
    // Every fill from now on answers this body (status 200) instead of a fill
    // description; empty goes back to the good answer.
    void fillBody(std::string body);
    std::string url() const { return "http://ads.test/"; }

    struct Request {
        std::string network, kind;  // kind "init" for initialisation
        std::map<std::string, std::string> params;
    };
    const std::vector<Request>& requests() const { return requests_; }
    std::vector<Request> requests(const std::string& network, const std::string& kind) const;

  private:
    nettest::FakeResponse answer(const std::string& url);
    Answer next(const std::string& network, const std::string& kind);

    std::string png_;
    std::string fillBody_;
    std::map<std::string, Answer> standing_;
    std::map<std::string, std::deque<Answer>> queued_;
    std::map<std::string, bool> initFails_;
    std::vector<Request> requests_;
};

}  // namespace adstest
