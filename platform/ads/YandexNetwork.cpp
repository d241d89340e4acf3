/*
 * Keeps one process-wide consent flag, off until set, and reads it whenever request parameters are
 * built, whatever the request.
 */
#include "platform/ads/YandexNetwork.h"

namespace platform::ads::yandex {

namespace {

bool& consentFlag() {
    static bool flag = false;
    return flag;
}

}  // namespace

void setUserConsent(bool consent) {
    consentFlag() = consent;
}

bool userConsent() {
    return consentFlag();
}

QueryParams Traits::params(const AdRequest&) {
    return {{"consent", userConsent() ? "1" : "0"}};
}

}  // namespace platform::ads::yandex
