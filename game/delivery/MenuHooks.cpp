/*
 * Fills the menus' hook table with small functions that look up the component on the object they
 * are given and do nothing when it has none.
 */
#include "game/delivery/MenuHooks.h"

#include "game/delivery/Downloader.h"
#include "game/delivery/InternetChecker.h"
#include "game/menus/MenuServices.h"

namespace game {

void installDeliveryMenuHooks() {
    MenuServices& hooks = menuServices();
    hooks.stopDownloader = [](engine::Object& o) {
        if (auto* d = o.getComponent<Downloader>()) d->stopDownloader();
    };
    hooks.runDownloader = [](engine::Object& o) {
        if (auto* d = o.getComponent<Downloader>()) d->runDownloader();
    };
    hooks.restartChecker = [](engine::Object& o) {
        if (auto* c = o.getComponent<InternetChecker>()) c->restartChecker();
    };
    // Reads the flag at each call, so the menus see the latest verdict.
    hooks.internetIsOk = [] { return InternetChecker::internetIsOk; };
}

}  // namespace game
