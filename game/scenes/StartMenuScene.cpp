/*
 * Builds the start menu scene: title, main buttons, settings, language choice, and the about and
 * our-apps panels. buildStartMenuScene loads the pictures, creates the manager with Start_menu,
 * and then passes that menu through the builders, which bind buttons to the objects in its parts
 * and store references to what changes at run time. Panels are built once and start hidden, by
 * being inactive or, for the settings, by a zero scale; only the how-to-play popup is a template.
 * Settings and language choice share one state machine. The order of the calls fixes both the
 * drawing order and the child positions.
 */
#include "game/scenes/StartMenuScene.h"

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Layout.h"
#include "game/ads/AdObjects.h"
#include "game/core/Level_Manager.h"
#include "game/core/SceneObjects.h"
#include "game/delivery/DeliveryObjects.h"
#include "game/menus/AudioIntroController.h"
#include "game/menus/Language.h"
#include "game/menus/Popups.h"
#include "game/menus/StartMenuObjects.h"
#include "game/menus/Start_menu.h"
#include "game/presentation/Decorations.h"
#include "game/presentation/ScreenFader.h"
#include "game/presentation/ScreenRatio.h"
#include "game/services/Localization.h"
#include "game/ui/Canvas.h"
#include "game/ui/MenuKit.h"

namespace game {
namespace {

using engine::Object;
using engine::Vec2;
using namespace menukit;

// Also the size of the header, footer and reset layers inside the panel. Being centred on it, they
// let their children use the panel's own coordinates.
constexpr Vec2 kSettingsSize{800, 620};
// The top corners' controls: their centres this far in from the corner.
constexpr Vec2 kTopLeft{0, 1}, kTopRight{1, 1};
// For a 64-unit button this leaves 24 units to the side edge and 20 to the top edge.
constexpr Vec2 kCornerInset{56, 52};
// The consent button sits left of the internet status.
constexpr float kConsentGap = 88;
// Leaves 70 units on either side of the 800-unit settings panel.
constexpr float kRowWidth = 660;

// The art used by more than one part of the menu.
struct Art {
    // The initialisers look up their sprites at the moment an Art is created, so one must not be
    // created before the pictures are loaded.
    Faces wide = faces("button_wide", "button_wide_pressed");
    Faces green = faces("button_wide_green", "button_wide_green_pressed");
    Faces round = faces("button_round", "button_round_pressed");
    Faces close = faces("btnClose1", "btnClose2");
    std::shared_ptr<engine::Sprite> toggleOn = sprite("toggle_on"),
                                    toggleOff = sprite("toggle_off");
    std::shared_ptr<engine::Sprite> row = sprite("menu_row"), field = sprite("dropdown_frame");
    std::shared_ptr<engine::Sprite> arrow = sprite("dropdown_arrow");
};

// ---------------------------------------------------------------- the menu itself

void buildBackdrop(Object& canvas) {
    image(*stretched(canvas, "background"), sprite("menu_backdrop"));
}

// The title plate with its two lines, soft clouds circling behind it and a
// sparkle over it that bursts again every few seconds.
void buildTitle(Object& canvas) {
    // The order of the calls makes the layers: clouds first, then the plate, its two lines, and
    // the sparkle on top. One sprite serves both clouds and sparkle.
    const auto puff = sprite("fx_particle");
    addCirclingClouds(canvas, {0, 196}, 300, 6, puff);
    Object* plate = element(canvas, "title_plate", {0, 196}, {640, 155});
    image(*plate, sprite("menu_title_plate"));
    // The lines are children of the canvas and not of the plate, so their heights are canvas
    // heights: 232 is 36 above the plate's centre at 196, and 180 is 16 below it. Moving the plate
    // means moving them as well.
    shadowedTerm(canvas, start_menu_objects::nameFirstLine, {0, 232}, {500, 40}, "menu_title_1", 30,
                 {1.0f, 0.93f, 0.75f, 1});
    shadowedTerm(canvas, start_menu_objects::nameSecondLine, {0, 180}, {560, 72}, "menu_title_2",
                 58, kGold);
    addRestartingSparkle(canvas, {0, 196}, 300, puff, 4);
}

// A round button with a white icon of the kit on it.
template <class T>
engine::Button* roundIcon(Object& parent, const std::string& name, Vec2 at, const Art& art,
                          const std::string& icon, const std::string& caption, T* target,
                          void (T::*handler)()) {
    // The icon is added as a child of the finished button, so it moves with the button and is
    // drawn over its face.
    auto* b = iconButton(parent, name, at, 84, art.round, caption, target, handler);
    image(*element(*b->object(), "icon", {0, 3}, {54, 54}), sprite(icon));
    return b;
}

// Buttons are bound to the objects held in menu->parts, so those must be filled in before this
// runs; the scene builder calls addStartMenu first for that reason.
void buildMainButtons(Object& canvas, Start_menu* menu, const Art& art) {
    const Start_menu::Parts& p = menu->parts;
    captionButton(canvas, "btn_play", {0, 24}, {360, 111}, art.green, "menu_play", p.screens.get(),
                  &MenuScreens::loadSelectLevel);

    // The four buttons stand 160 units apart and are 84 wide, which leaves 76 between them for
    // captions wider than a button.
    Object* row = element(canvas, "menu_buttons", {0, -128}, {760, 120});
    iconButton(*row, "btn_settings", {-240, 0}, 84, faces("btnSettings1", "btnSettings2"),
               "menu_settings", p.settings.get(), &MenuSettingsPanel::showSettings);
    iconButton(*row, "btn_about", {-80, 0}, 84, faces("btnInfo1", "btnInfo2"), "menu_about",
               p.screens.get(), &MenuScreens::about);
    roundIcon(*row, "btn_ourApps", {80, 0}, art, "icon_plus", "menu_our_apps", p.links.get(),
              &MenuLinks::showBkgAskOpenOurApps);
    auto* video = roundIcon(*row, "btn_videoAds", {240, 0}, art, "icon_video", "menu_free_hints",
                            p.hintVideo.get(), &MenuHintVideo::getVideoAds);
    // The hint count on the button's corner, so a watched video shows its reward.
    Object* count = element(*video->object(), "hints_count", {32, 30}, {36, 36});
    // The badge reaches past the button on purpose: its centre is 32 from the middle and its half
    // width 18, so it ends at 50 while the button ends at 42.
    image(*count, sprite("badge"));
    menu->countHints_text = engine::Ref<engine::Text>(
        text(*element(*count, "countHints_text", {0, 1}, {36, 36}), "", 20, {1, 1, 1, 1}, true));
    // Beside the internet status: shown once the consent was asked.
    auto* consent = iconButton(canvas, "btn_adsPersonalization", {0, 0}, 64, art.round,
                               "menu_ads_personalization", p.consent.get(),
                               &MenuConsent::openGDPRConsentDialog);
    // Pinning replaces the {0, 0} given at creation. The inset becomes {144, 52}: the same height
    // as the status, with 24 units between the two 64-unit controls.
    pinToCorner(*consent->object(), kTopRight, kCornerInset + Vec2{kConsentGap, 0});
    image(*element(*consent->object(), "icon", {0, 2}, {40, 40}), sprite("icon_settings"));
    consent->object()->setActive(false);
    menu->btn_adsPersonalization = engine::Ref<Object>(consent->object());

    Object* links = element(canvas, "links", {0, -296}, {760, 60});
    captionButton(*links, "btn_beta", {-230, 0}, {200, 62}, art.wide, "menu_beta", p.links.get(),
                  &MenuLinks::openBetaVersion);
    auto* social = captionButton(*links, "btn_openVK", {0, 0}, {200, 62}, art.wide,
                                 "menu_community", p.links.get(), &MenuLinks::btn_OpenVK);
    // Of the three link buttons only this one is handed to the menu as an object; the other two
    // are reached through their click handlers alone.
    menu->btn_openVK = engine::Ref<Object>(social->object());
    captionButton(*links, "btn_privacy", {230, 0}, {200, 62}, art.wide, "menu_privacy",
                  p.links.get(), &MenuLinks::btn_PrivacyPolicy);

    // Top corners: quit on the left, the internet status on the right, in
    // the crook of the corner filigree at every screen shape.
    Object* exit = element(canvas, "btn_exit", {0, 0}, {64, 64});
    // Pinned to a corner and not placed from the centre, so the button keeps its distance from the
    // edges when the canvas changes shape.
    pinToCorner(*exit, kTopLeft, kCornerInset);
    button(*exit, art.close, p.screens.get(), &MenuScreens::btnExit);
    Object* status = element(canvas, "internet_status", {0, 0}, {64, 64});
    pinToCorner(*status, kTopRight, kCornerInset);
    image(*status, sprite("badge"), {1, 0.95f, 0.85f, 1});
    Object* icon = element(*status, "sp_statusInternet", {0, 1}, {48, 48});
    // Both sprites are stored in the menu before the icon is made, because the icon starts with
    // one of them. It shows the offline picture until the menu changes it.
    menu->sp_internetOK = sprite("net_ok");
    menu->sp_internetNO = sprite("net_off");
    menu->sp_statusInternet = engine::Ref<engine::Image>(image(*icon, menu->sp_internetNO));
}

// ---------------------------------------------------------------- settings

// A row of the panel: a band that is the toggle (the whole row takes the
// tap), its caption on the left, the switch on the right.
engine::Toggle* toggleRow(Object& parent, const std::string& name, float y, const std::string& term,
                          const Art& art) {
    // Within the 660-unit row the label runs from -310 to 210 and the switch from 214 to 310, so a
    // longer caption has no room to spare on its right.
    Object* o = element(parent, name, {0, y}, {kRowWidth, 56});
    auto* band = image(*o, art.row, kWhite, true);
    auto* t = o->addComponent<engine::Toggle>();
    t->targetGraphic = engine::Ref<engine::Graphic>(band);
    t->highlightedColor = {1.0f, 0.97f, 0.88f, 1};
    termText(*element(*o, "label", {-50, 0}, {520, 44}), term, 26, kInk)->align =
        engine::TextAlign::Left;
    Object* off = element(*o, "switch", {262, 0}, {96, 52});
    image(*off, art.toggleOff);
    // The off picture is always drawn, and the on picture of the same size lies over it as the
    // toggle's graphic. Hiding that one graphic is enough to show the off state.
    Object* on = element(*off, "on", {0, 0}, {96, 52});
    t->graphic = engine::Ref<engine::Graphic>(image(*on, art.toggleOn));
    return t;
}

// Creates the caption as child 0 and the arrow as child 1. The language choice relies on this
// order when it moves the caption and adds its flag as the third child.
engine::Dropdown* dropdownField(Object& parent, const std::string& name, Vec2 at, Vec2 size,
                                const Art& art, int fontSize) {
    Object* o = element(parent, name, at, size);
    auto* face = image(*o, art.field, kWhite, true);
    auto* d = o->addComponent<engine::Dropdown>();
    d->targetGraphic = engine::Ref<engine::Graphic>(face);
    d->highlightedColor = {1.0f, 0.97f, 0.9f, 1};
    // Narrower than the field by 110 and shifted left, to keep clear of the arrow. For a width of
    // 420 the caption spans -179 to 131 and the arrow begins at 161.
    Object* caption = element(*o, "Label", {-24, 0}, {size.x - 110, size.y - 14});
    auto* label = text(*caption, "", fontSize, kInk, true);
    label->bestFit = true;
    label->minSize = 12;
    label->maxSize = fontSize;
    d->captionText = engine::Ref<engine::Text>(label);
    image(*element(*o, "Arrow", {size.x / 2 - 34, 0}, {30, 30}), art.arrow);
    d->itemHeight = 44;
    // List entries are two points smaller than the caption: 22 gives 20, and 28 gives 26.
    d->itemFontSize = fontSize - 2;
    d->listColor = {0.99f, 0.95f, 0.86f, 1};
    d->itemColor = {1.0f, 0.98f, 0.93f, 1};
    d->selectedItemColor = {1.0f, 0.86f, 0.55f, 1};
    d->itemTextColor = kInk;
    return d;
}

// Two buttons side by side: yes (green) on the right, no on the left.
template <class T>
void yesNo(Object& parent, float y, const Art& art, T* target, void (T::*yes)(), void (T::*no)()) {
    // The handlers arrive as yes, then no, while the buttons are created in the opposite order.
    // Both handlers have the same type, so the compiler does not notice if a caller swaps them.
    captionButton(parent, "btn_no", {-120, y}, {200, 62}, art.wide, "menu_no", target, no);
    captionButton(parent, "btn_yes", {120, y}, {200, 62}, art.green, "menu_yes", target, yes);
}

// Creates two children of the settings panel, the download section and its confirmation, which
// become children 3 and 4. They share one place and size, so that the question can stand where the
// section was.
void buildLevelsManager(Object& settings, Start_menu* menu, const Art& art) {
    Object* section = element(settings, "settingsLevelsManager", {0, -95}, {kRowWidth, 230});
    termText(*element(*section, "header", {0, 98}, {kRowWidth, 34}), "settings_downloads", 24,
             {0.62f, 0.38f, 0.14f, 1});
    auto* mobile = toggleRow(*section, "tgl_mobileInternet", 52, "settings_mobile_data", art);
    auto* remove =
        toggleRow(*section, "tgl_deletePassedLevels", -12, "settings_delete_passed", art);
    MenuDownloadOptions* options = menu->parts.downloads.get();
    // The handler is told that the toggle changed but not its new value. The weak-style check is
    // needed because the toggle's listener holds no ownership of the options object.
    remove->onValueChanged.add([m = engine::Ref<MenuDownloadOptions>(options)](bool) {
        if (auto* s = m.get()) s->changeDeletePassedLevelsToggle();
    });
    auto* mode =
        dropdownField(*section, "drp_selectModeDeletePassedLevels", {0, -78}, {420, 54}, art, 22);
    // Two blank options are paired with the two terms below, in the same order. A further mode
    // needs an entry in both lists.
    mode->options = {{"", nullptr}, {"", nullptr}};
    auto* modeTerms = mode->object()->addComponent<DropdownTerms>();
    modeTerms->terms = {"settings_delete_all", "settings_delete_three_stars"};
    // This handler receives the dropdown itself and not the chosen index. Both references are
    // tested, since either object may be gone when the event arrives.
    mode->onValueChanged.add([m = engine::Ref<MenuDownloadOptions>(options),
                              d = engine::Ref<engine::Dropdown>(mode)](int) {
        if (auto* s = m.get(); s && d) s->changeDeletePassedLevelsModeDropdown(*d);
    });
    // Free storage on the header line: the badge on the right, its warning
    // on the left.
    StorageIndicatorLayout storage;
    // Positions here are in the 660-unit section, where the header line is at y 98. The badge
    // spans 155 to 325 and the warning -330 to -160, which leaves the middle of the line to the
    // heading.
    storage.badgeAt = {240, 98};
    storage.badgeSize = {170, 36};
    storage.badgeColor = {0.55f, 0.33f, 0.13f, 1};
    storage.labelAt = {-32, 0};
    storage.labelSize = {96, 30};
    storage.labelFont = 15;
    storage.percentAt = {50, 0};
    storage.percentSize = {64, 32};
    storage.percentFont = 22;
    storage.warningAt = {-245, 98};
    storage.warningSize = {170, 40};
    storage.warningMaxFont = 15;
    storage.warningColor = {0.78f, 0.12f, 0.06f, 1};
    addStorageIndicator(*section, storage);
    menu->settingsLevelsManager = engine::Ref<Object>(section);
    menu->tgl_mobileInternet = engine::Ref<engine::Toggle>(mobile);
    menu->tgl_deletePassedLevels = engine::Ref<engine::Toggle>(remove);
    menu->drp_selectModeDeletePassedLevels = engine::Ref<engine::Dropdown>(mode);

    // Same position and size as the section above. It starts inactive, and the menu holds a
    // reference to each of the two so that they can be exchanged.
    Object* ask = element(settings, "askConfirmationToManageLevels", {0, -95}, {kRowWidth, 230});
    termText(*element(*ask, "question", {0, 40}, {600, 90}), "settings_confirm_question", 30, kInk);
    yesNo(*ask, -50, art, options, &MenuDownloadOptions::btn_YES_ConfirmationToManageLevels,
          &MenuDownloadOptions::btn_NO_ConfirmationToManageLevels);
    ask->setActive(false);
    menu->askConfirmationToManageLevels = engine::Ref<Object>(ask);
}

// A question laid over the settings panel itself. It has to be the panel's last child, so that its
// dim layer is drawn over the rows and takes their taps.
Object* buildResetConfirmation(Object& settings, Start_menu* menu, const Art& art) {
    Object* o = element(settings, "resetConfirmation", {0, 0}, kSettingsSize);
    // Measures 760 x 570, a little less than the panel, so the panel's frame stays undimmed around
    // it.
    image(*element(*o, "dim", {0, -6}, kSettingsSize - Vec2{40, 50}), nullptr,
          {0.1f, 0.05f, 0.02f, 0.55f}, true);
    Object* box = panel(*o, "box", {0, -10}, {560, 320}, "");
    termText(*element(*box, "question", {0, 78}, {470, 60}), "settings_reset_question", 32, kInk);
    termText(*element(*box, "note", {0, 18}, {470, 56}), "settings_reset_note", 24,
             {0.5f, 0.32f, 0.15f, 1});
    yesNo(*box, -78, art, menu->parts.reset.get(), &MenuReset::resetProgressYES,
          &MenuReset::resetProgressNO);
    o->setActive(false);
    return o;
}

// The language row with the current flag, and the reset button.
void buildSettingsFooter(Object& settings, Start_menu* menu, const Art& art) {
    Object* footer = element(settings, "footer", {0, 0}, kSettingsSize);
    // The row picture is given for all three faces, so this button looks like the toggle rows
    // above it and keeps the same picture when hovered or pressed.
    auto* lang = captionButton(*footer, "btn_language", {0, 62}, {kRowWidth, 56},
                               {art.row, art.row, art.row}, "settings_language",
                               menu->parts.language.get(), &MenuLanguageChoice::showSelectLanguage);
    // Child 0 is the button's caption. It is restyled to match the labels made by toggleRow: same
    // offset and size, ink colour, left aligned, and no larger than 26.
    if (Object* label = lang->object()->child(0)) {
        label->transform().rect().anchoredPosition = {-50, 0};
        label->transform().rect().sizeDelta = {520, 44};
        auto* t = label->getComponent<engine::Text>();
        t->color = kInk;
        t->maxSize = 26;
        t->align = engine::TextAlign::Left;
    }
    // At x 262, the flag is in line with the switches of the toggle rows.
    Object* flag = element(*lang->object(), "flag", {262, 0}, {66, 48});
    auto* flagImage = image(*flag, nullptr);
    auto* current = flag->addComponent<CurrentFlag>();
    current->image = engine::Ref<engine::Image>(flagImage);
    // Builds the sprite's name from the language code, so "de" gives flag_de. A code without a
    // picture of that name has no flag to show.
    current->flagFor = [](const std::string& code) { return sprite("flag_" + code); };
    captionButton(*footer, "btn_reset", {0, -252}, {300, 64},
                  faces("button_wide", "button_wide_pressed"), "settings_reset",
                  menu->parts.reset.get(), &MenuReset::showConfirmationResetProgress);
}

// The settings panel's states: closed, open, and hidden behind the language
// choice.
void settingsStates(Object& settings, Object& language) {
    // The animator belongs to the very panel it hides, so its states scale that panel to zero
    // instead of deactivating it; the language panel is a separate object and is simply shown or
    // hidden. Unscaled time keeps the transitions moving even if game time is stopped.
    auto* anim = settings.addComponent<engine::Animator>();
    anim->unscaledTime = true;
    anim->addState("Closed", {engine::AnimEffect::scale(&settings, std::nullopt, {0, 0, 1}, 0.15f),
                              engine::AnimEffect::fade(&settings, std::nullopt, 0, 0.15f),
                              engine::AnimEffect::hide(&language)});
    // The language panel is hidden first, so the two are not seen together. The panel then grows
    // from 0.85, and OutBack carries it slightly past full size before it settles at 1.
    anim->addState("Open", {engine::AnimEffect::hide(&language),
                            engine::AnimEffect::scale(&settings, engine::Vec3{0.85f, 0.85f, 1},
                                                      {1, 1, 1}, 0.3f, engine::Ease::OutBack),
                            engine::AnimEffect::fade(&settings, 0.0f, 1, 0.25f)});
    // A duration of 0 removes the settings at once, and the language panel fades in over a quarter
    // of a second in their place.
    anim->addState("Language", {engine::AnimEffect::scale(&settings, std::nullopt, {0, 0, 1}, 0),
                                engine::AnimEffect::show(&language),
                                engine::AnimEffect::fade(&language, 0.0f, 1, 0.25f)});
    using C = engine::Animator::Condition;
    // Exactly one of these three transitions fits any pair of flags. The language flag wins: with
    // both flags true the state is Language, and clearing it returns to Open because showSettings
    // is still true. With both false the state is Closed.
    anim->addTransition("*", "Language", {C::isTrue("selectLanguageShowed")});
    anim->addTransition("*", "Open",
                        {C::isTrue("showSettings"), C::isFalse("selectLanguageShowed")});
    anim->addTransition("*", "Closed",
                        {C::isFalse("showSettings"), C::isFalse("selectLanguageShowed")});
}

// The settings panel. Children by position: 0 music, 1 sounds, 2 the header,
// 3 the download section, 4 its confirmation, 5 the footer, 6 the reset
// confirmation. Its state machine shows it, or the language choice instead.
Object* buildSettings(Object& canvas, Object& language, Start_menu* menu, const Art& art) {
    Object* settings = element(canvas, "settings", {0, -22}, kSettingsSize);
    image(*settings, sprite("panel_dialog"), kWhite, true);
    auto* music = toggleRow(*settings, "tgl_music", 190, "settings_music", art);
    // One reference is copied into both listeners. As with the download options, each handler is
    // called without the toggle's new value.
    const engine::Ref<MenuSoundSwitches> switches(menu->parts.sound.get());
    music->onValueChanged.add([m = switches](bool) {
        if (auto* s = m.get()) s->changeSetMusic();
    });
    auto* sounds = toggleRow(*settings, "tgl_sounds", 126, "settings_sounds", art);
    sounds->onValueChanged.add([m = switches](bool) {
        if (auto* s = m.get()) s->changeSetSounds();
    });

    Object* header = element(*settings, "header", {0, 0}, kSettingsSize);
    constexpr float kRibbonWidth = 460;
    // The ribbon straddles the panel's top edge, from 241 to 367 where the panel ends at 310. With
    // the panel at -22 its top is at 345, just inside the 360 of a 720-unit canvas.
    Object* ribbon = element(*header, "ribbon", {0, 304}, {kRibbonWidth, 126});
    image(*ribbon, sprite("banner_win"));
    shadowedTerm(*ribbon, "title", {0, 14}, {kit::ribbonTitleWidth(kRibbonWidth), 52},
                 "menu_settings", 34, kWhite);
    button(*element(*header, "btn_close", {362, 262}, {64, 64}), art.close,
           menu->parts.settings.get(), &MenuSettingsPanel::checkAndCloseSettings);

    // The next three calls add children 3 to 6 in the order listed above the function. Exchanging
    // them, or creating another child in between, shifts those positions.
    buildLevelsManager(*settings, menu, art);

    buildSettingsFooter(*settings, menu, art);

    buildResetConfirmation(*settings, menu, art);

    settingsStates(*settings, language);
    // Matches the Closed state, so the panel is not visible at full size before the animator has
    // first run.
    settings->transform().setLocalScale({0, 0, 1});

    menu->settings = engine::Ref<Object>(settings);
    return settings;
}

// The language choice shown instead of the settings: the dropdown of the ten
// languages with the current flag, and a way back to the settings.
Object* buildLanguageChoice(Object& canvas, Start_menu* menu, const Art& art) {
    // Built inactive and returned, because the settings' state machine needs the panel itself,
    // while the menu keeps a reference to the dropdown only.
    Object* o = panel(canvas, "select_language", {0, 70}, {620, 380}, "settings_language_title");
    auto* dd = dropdownField(*o, "dropdownSelectLanguage", {0, 60}, {440, 76}, art, 28);
    Object* flag = element(*dd->object(), "Flag", {-170, 0}, {66, 48});
    // Makes room for the flag. The caption of 330 units at -24 becomes 250 at 10, so it now starts
    // at -115, and the flag ends at -137.
    dd->object()->child(0)->transform().rect().anchoredPosition = {10, 0};
    dd->object()->child(0)->transform().rect().sizeDelta = {250, 60};
    // Keep the flag the third child: caption, arrow, flag.
    auto* picker = dd->object()->addComponent<LanguagePicker>();
    picker->flagFor = [](const std::string& code) { return sprite("flag_" + code); };
    auto* flags = dd->object()->addComponent<DropdownSelectLanguage>();
    flags->image = engine::Ref<engine::Image>(image(*flag, nullptr));
    // Position counts here: entries 0 and 10 are blank and stay in the list as null sprites, so
    // that "de" is at 1, "ru" at 9 and "zh" at 11. Dropping a blank would give every later
    // language the wrong flag.
    static const char* codeAt[12] = {"",   "de", "en", "es", "fr", "it",
                                     "ja", "ko", "pt", "ru", "",   "zh"};
    // Testing the first character tells a blank entry from a code, so no sprite is requested under
    // the bare name "flag_".
    for (const char* code : codeAt)
        flags->flags.push_back(*code ? sprite(std::string("flag_") + code) : nullptr);
    captionButton(*o, "btn_back", {0, -100}, {240, 70}, art.green, "settings_back",
                  menu->parts.language.get(), &MenuLanguageChoice::closeSelectLanguage);
    o->setActive(false);
    menu->dropdownSelectLanguage = engine::Ref<Object>(dd->object());
    return o;
}

// ---------------------------------------------------------------- the small panels

engine::Template infoTemplate(const Art& art) {
    // Copied out of the art because the factory outlives it: art is a local of the scene builder,
    // and a captured reference would dangle by the time the popup is opened.
    Faces close = art.close;
    return engine::Template{
        start_menu_objects::infoTemplate, [close](Object& root) {
            engine::stretchToParent(root);
            image(*stretched(root, "dim"), nullptr, {0, 0, 0, 0.55f}, true);             // child 0
            Object* box = panel(root, "box", {0, -10}, {600, 360}, "menu_how_to_play");  // 1
            Object* holder = element(root, "text_holder", {0, -10}, {500, 200});         // 2
            termText(*holder, "menu_info_text", 28, kInk);
            auto* info = root.addComponent<ShopInfo>();
            // The close button and the text holder are children of the root, not of the box, so
            // their positions are measured from the middle of the screen.
            button(*element(root, "btn_close", {282, 152}, {64, 64}), close, info,
                   &ShopInfo::closeInfo);
            auto* anim = root.addComponent<engine::Animator>();
            // The popup waits in an empty state until infoBkgIsOpened becomes true. The same flag
            // turning false moves it on to Closing, and the callback given to popupStates removes
            // the object.
            anim->addState("Hidden", {});
            popupStates(*anim, box, [ref = engine::Ref<ShopInfo>(info)] {
                if (auto* i = ref.get()) i->destroySelf();
            });
            using C = engine::Animator::Condition;
            anim->addTransition("Hidden", "Open", {C::isTrue("infoBkgIsOpened")});
            anim->addTransition("Open", "Closing", {C::isFalse("infoBkgIsOpened")});
        }};
}

// The dim layer fills the screen and takes taps, so the menu's buttons beneath cannot be pressed
// while the panel is open.
Object* buildAbout(Object& canvas, Start_menu* menu, const Art& art) {
    Object* o = stretched(canvas, "background_about");
    image(*o, nullptr, {0, 0, 0, 0.55f}, true);
    Object* box = panel(*o, "box", {0, -10}, {640, 400}, "menu_about");
    termText(*element(*box, "text", {0, 40}, {540, 170}), "menu_about_text", 28, kInk);
    button(*element(*box, "btn_close", {302, 172}, {64, 64}), art.close, menu->parts.screens.get(),
           &MenuScreens::close_about);
    // The "i": how to play, in the info popup over everything.
    auto* how = captionButton(*box, "btn_info", {0, -112}, {300, 70}, art.wide, "menu_how_to_play");
    // The button is created without a handler, because its target is a component that can only be
    // added once the button's object exists. The click is bound after the component has its
    // template.
    auto* opener = how->object()->addComponent<InfoPopupOpener>();
    opener->info_pref = infoTemplate(art);
    kit::bindClick(*how, opener, &InfoPopupOpener::open);
    image(*element(*how->object(), "i", {-118, 2}, {44, 44}), sprite("icon_info"));
    o->setActive(false);
    menu->background_about = engine::Ref<Object>(o);
    return o;
}

Object* buildOurAppsQuestion(Object& canvas, Start_menu* menu, const Art& art) {
    Object* o = stretched(canvas, "bkgAskOpenOurApps");
    image(*o, nullptr, {0, 0, 0, 0.55f}, true);
    Object* box = panel(*o, "box", {0, -10}, {580, 300}, "menu_our_apps");
    termText(*element(*box, "question", {0, 30}, {480, 100}), "menu_our_apps_question", 30, kInk);
    // The link is opened by the yes handler only; the main menu's button merely brings up this
    // question.
    yesNo(*box, -80, art, menu->parts.links.get(), &MenuLinks::show_ourapps,
          &MenuLinks::closeBkgAskOpenOurApps);
    o->setActive(false);
    menu->bkgAskOpenOurApps = engine::Ref<Object>(o);
    return o;
}

}  // namespace

void buildStartMenuScene(engine::Engine& e) {
    // Must come before the Art below, whose sprites are looked up as it is created. The result is
    // kept in a local until the scene is complete.
    const Preloaded pictures = preloadStartMenuPictures();
    const Art art;
    // The advert coordinator is there from the menu's first frame, before the
    // menu and the level look for it.
    addAdObjects(e);
    Object* manager = e.createObject(scene_objects::manager);
    manager->addComponent<Level_Manager>();
    // The menu has to exist before any of the canvas is built, since the builders take their
    // button targets from it.
    auto* menu = addStartMenu(*manager);
    addDeliveryObjects(e);
    manager->addComponent<ScreenFader>()->fadeState = FadeState::Out;

    Object* cam = e.createObject("Main Camera");
    cam->addComponent<engine::Camera>()->backgroundColor = {0.08f, 0.08f, 0.16f, 1};

    Object* music = e.createObject(scene_objects::menuMusic);
    music->addComponent<AudioIntroController>();
    auto* source = music->addComponent<engine::AudioSource>();
    source->loop = true;
    source->setVolume(0.7f);

    Object* c = ui::canvas(e, scene_objects::canvas);
    // On screens wider than 16:9 the markers on this canvas find the factor
    // that every canvas of the game takes.
    addScreenAdaptation(*c);
    // From here on, the order of creation is the drawing order: the backdrop goes in first and
    // everything later covers it.
    buildBackdrop(*c);
    buildTitle(*c);
    buildMainButtons(*c, menu, art);

    // Lies over the title and the main buttons but under the panels created after it, and takes
    // taps while it is active.
    Object* black = stretched(*c, "background_black");
    image(*black, nullptr, {0, 0, 0, 1}, true);
    black->setActive(false);
    menu->background_black = engine::Ref<Object>(black);

    // Built before the settings because their animator refers to it. That would leave it drawn
    // underneath, so it then moves up one place: from just before the settings to just after them.
    // This works only while the two are neighbours, so nothing may be added to the canvas between
    // these calls.
    Object* language = buildLanguageChoice(*c, menu, art);
    buildSettings(*c, *language, menu, art);
    language->setSiblingIndex(language->siblingIndex() + 1);  // drawn over the settings
    buildAbout(*c, menu, art);
    buildOurAppsQuestion(*c, menu, art);
    Object* rating = stretched(*c, "background_rating");
    rating->setActive(false);
    menu->background_rating = engine::Ref<Object>(rating);
}

// Ties the builder to the name under which the scene is opened; callers must use the same string.
void registerStartMenuScene(engine::Engine& engine) {
    engine.scenes().registerScene("start_menu", buildStartMenuScene);
}

}  // namespace game
