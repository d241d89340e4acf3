#pragma once
// Whether the European consent rules apply to this device's advert
// requests: asked once per process of the network's configuration service,
// held in memory only.
#include <cstdint>
#include <string>

namespace game {

class GDPRChecker {
  public:
    // -1 not decided yet (also for the rest of the run after a failed query),
    // 0 the query could not start, 1 the rules apply (in the EEA or
    // unknown), 2 they do not.
    static std::int32_t m_isGDPRApplicable;

    // The applicability endpoint: the consent server setting followed by
    // "getconfig/pubvendors".
    static std::string EU_QUERY_URL();

    // Starts the query unless a status other than -1 is known. The answer is
    // handled on the main thread, when the HTTP client is polled.
    static void getGDPRStatus();

    // The status a JSON body gives: 1 or 2; -1 (with one log line) when it is
    // no JSON object within the answer's size and depth limits, or its flag
    // is not a boolean.
    static std::int32_t statusFromBody(const std::string& body);
};

}  // namespace game
