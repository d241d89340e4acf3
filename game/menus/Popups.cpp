/*
 * Fills and closes the menus' small popups and opens the information one. Closing normally only
 * signals the animator and leaves the object alive; without an animator the object is destroyed
 * directly.
 */
#include "game/menus/Popups.h"

#include "game/core/SceneObjects.h"

namespace game {

void Message::setMessage(const std::string& text) {
    if (auto* t = txt.get()) t->setText(text);
}

void Message::btnOK() {
    if (auto* anim = getComponent<engine::Animator>()) {
        anim->setTrigger("closeMessage");
    } else {
        destroy();  // no closing animation to wait for
    }
}

void Message::destroy() {
    engine().destroy(object());
}

void ShopInfo::onStart() {
    anim = engine::Ref<engine::Animator>(getComponent<engine::Animator>());
    if (auto* a = anim.get()) a->setBool("infoBkgIsOpened", true);
}

void ShopInfo::setText(const std::string& info) {
    // The text is found by child order, so moving child 2 in the popup makes this call do nothing.
    engine::Object* holder = object()->child(2);
    auto* t = holder ? holder->components().inChildren<engine::Text>() : nullptr;
    if (t) t->setText(info);
}

void ShopInfo::closeInfo() {
    // anim is set in onStart, so a close before that removes the popup without an animation.
    if (auto* a = anim.get()) {
        a->setBool("infoBkgIsOpened", false);
    } else {
        destroySelf();
    }
}

void ShopInfo::destroySelf() {
    engine().destroy(object());
}

void InfoPopupOpener::open() {
    engine::Engine& e = engine();
    engine::Object* popup = e.instantiate(info_pref, e.find(scene_objects::canvas));
    popup->transform().setLocalScale({1, 1, 1});
}

}  // namespace game
