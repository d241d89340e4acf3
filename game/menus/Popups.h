#pragma once
// The two small popups of the menus.
//
// Message: the level selection's notice (a level not downloaded yet). The
// popup's animation state machine opens it; the OK button fires its trigger
// "closeMessage", and the end of the closing animation calls destroy().
//
// ShopInfo: the information popup of the start menu (object
// "info_bkg(Clone)"). It opens by setting "infoBkgIsOpened" on its own state
// machine when it starts; closeInfo() (its close button, or the menu's back
// key) clears it, and the end of the closing animation calls destroySelf().
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Graphic.h"

namespace game {

class Message : public engine::Component {
  public:
    engine::Ref<engine::Text> txt;

    void setMessage(const std::string& text);
    void btnOK();
    void destroy();
};

class ShopInfo : public engine::Component {
  public:
    engine::Ref<engine::Animator> anim;

    // Puts the text into the text control of child 2.
    void setText(const std::string& info);
    void closeInfo();
    void destroySelf();

  protected:
    void onStart() override;
};

// Opens the info popup over the whole menu (its button's click).
class InfoPopupOpener : public engine::Component {
  public:
    engine::Template info_pref;
    void open();
};

}  // namespace game
