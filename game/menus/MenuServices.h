#pragma once
// How the menus reach the level downloader, the connectivity checker and the
// advert coordinator, which other parts of the game provide. Their code
// installs the hooks; an empty hook (or no object of that name in the scene)
// means the service is not part of this process, and the step that needs it
// is skipped.
#include <functional>

#include "engine/core/Engine.h"

namespace game {

struct MenuServices {
    // On the object named "Downloader".
    std::function<void(engine::Object& downloader)> stopDownloader;
    std::function<void(engine::Object& downloader)> runDownloader;
    // On the object named "InternetChecker".
    std::function<void(engine::Object& checker)> restartChecker;
    // The connectivity verdict; empty: not reachable.
    std::function<bool()> internetIsOk;
    // The one live advert coordinator, or null.
    std::function<engine::Component*(engine::Engine&)> findAds;
    // Makes `onReward` the one action of the next rewarded video that earns
    // its reward (it may run after the menu has gone).
    std::function<void(engine::Component& ads, std::function<void()> onReward)> setReward;
    // Shows the first loaded rewarded video.
    std::function<void(engine::Component& ads)> showVideoAds;
    // Runs the consent dialog as a routine on `host`; once the dialog closes
    // it stores "GDPR_showed" and shows the personalization button itself.
    std::function<void(engine::Component& ads, engine::Component& host)> showConsentDialog;
};
MenuServices& menuServices();

}  // namespace game
