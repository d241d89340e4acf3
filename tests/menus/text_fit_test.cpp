// Text that fits: line breaks only where a reader allows them, and every text
// of the menus and the level's overlays inside its box in all ten languages,
// measured with the real fonts.
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/backend_sdl/SdlText.h"
#include "engine/input/EventSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LineBreak.h"
#include "game/core/Level_Manager.h"
#include "game/level/Level.h"
#include "game/scenes/LevelScene.h"
#include "game/scenes/SelectLevelScene.h"
#include "game/scenes/StartMenuScene.h"
#include "game/services/Localization.h"
#include "platform/files/Files.h"
#include "platform/store/Store.h"
#include "tests/support/level_fixture.h"

namespace {

// One unit per code point: widths in characters.
float characters(std::string_view s) {
    float n = 0;
    // UTF-8 continuation bytes have 10 as their top two bits and are skipped, so a kana of three
    // bytes counts as 1. Words measured this way need no font.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

TEST(LineBreaking, LinesBreakOnlyWhereTheLanguageAllows) {
    struct Case {
        const char* name;
        std::string text;
        float width;
        std::vector<std::string> lines;
        bool overflow;
        bool split = false;  // a word kept whole had to break after all
    };
    engine::setWholeWords({"虫眼鏡", "電気スタンド", "two words"});
    const std::vector<Case> cases = {
        {"words stay whole", "magnifying glass", 12, {"magnifying", "glass"}, false},
        {"a word wider than the box overflows unsplit",
         "Briefumschlag",
         8,
         {"Briefumschlag"},
         true},
        {"Cyrillic words", "игральный кубик", 10, {"игральный", "кубик"}, false},
        {"greedy fill", "a b c d e", 5, {"a b c", "d e"}, false},
        {"explicit breaks stay", "Best time \n02:15", 20, {"Best time", "02:15"}, false},
        {"Japanese breaks between characters",
         "確認してください",
         5,
         {"確認してく", "ださい"},
         false},
        {"a katakana word stays whole", "ダイヤモンドを探す", 6, {"ダイヤモンド", "を探す"}, false},
        {"a word of the tables stays whole", "赤い虫眼鏡", 3, {"赤い", "虫眼鏡"}, false},
        {"a word of the tables mixing scripts",
         "古い電気スタンド",
         7,
         {"古い", "電気スタンド"},
         false},
        {"a whole word wider than the line breaks after all",
         "ペロペロキャンディー",
         7,
         {"ペロペロキャン", "ディー"},
         false,
         true},
        {"no small kana or prolonged mark at a line start",
         "キャンディー",
         2,
         {"キャ", "ン", "ディー"},
         true,
         true},
        {"registered words with spaces change nothing", "two words", 5, {"two", "words"}, false},
        {"no closing punctuation at a line start",
         "確認してください。",
         8,
         {"確認してくださ", "い。"},
         false},
        {"no opening bracket at a line end",
         "選択「設定」を",
         3,
         {"選択", "「設", "定」を"},
         false},
        {"Latin runs inside Japanese stay words", "Wi-Fiで接続", 5, {"Wi-Fi", "で接続"}, false},
        {"Chinese", "在时间耗尽前找出", 4, {"在时间耗", "尽前找出"}, false},
        {"Korean breaks at spaces", "레벨을 불러오는 중", 6, {"레벨을", "불러오는 중"}, false},
        {"no width: one line per paragraph", "one two\nthree", 0, {"one two", "three"}, false},
    };
    for (const Case& c : cases) {
        engine::BrokenLines out = engine::breakLines(c.text, c.width, characters);
        EXPECT_EQ(out.lines, c.lines) << c.name;
        EXPECT_EQ(out.overflow, c.overflow) << c.name;
        EXPECT_EQ(out.splitWords, c.split) << c.name;
    }
    engine::setWholeWords({});
}

// The headless backend with the real text rasteriser.
class RealTextBackend : public engine::Backend {
  public:
    // Rendering, sound, input and screen size are passed on to the headless backend; only the text
    // rasteriser is replaced, so text is measured with real fonts without opening a window.
    engine::RenderBackend& renderer() override { return inner.renderer(); }
    engine::TextRasterizer& text() override { return text_; }
    engine::AudioBackend& audio() override { return inner.audio(); }
    void pollEvents(std::vector<engine::InputEvent>& out) override { inner.pollEvents(out); }
    int screenWidth() const override { return inner.screenWidth(); }
    int screenHeight() const override { return inner.screenHeight(); }
    double present(int fps) override { return inner.present(fps); }
    bool headless() const override { return true; }
    // Has to be checked before the backend is used, since without a working rasteriser the
    // measurements would mean nothing.
    bool ok() const { return text_.ok(); }

    engine::HeadlessBackend inner;

  private:
    engine::sdl::SdlText text_;
};

void activateAll(engine::Object& o) {
    // The parent is switched on before its children, so each object becomes active in an already
    // active tree. Nothing is switched back, so the scene is fit only for measuring afterwards.
    o.setActive(true);
    for (int i = 0; i < o.childCount(); ++i) activateAll(*o.child(i));
}

// The flat face of a ribbon picture, where its title is written: the art
// draws the band between 13 % and 87 % of the picture's width, the folded
// tails outside it.
constexpr float kRibbonFaceFrom = 0.13f, kRibbonFaceTo = 0.87f;
// Best fit may shrink a text to this share of its design size and no further:
// below it the text is too small to read beside its neighbours.
constexpr float kReadableShare = 0.6f;

// Best fit took the text down to kReadableShare of its design size or below.
bool shrunkTooFar(engine::Text& t) {
    const int design = t.bestFit ? t.maxSize : t.fontSize;
    return float(t.resolvedFontSize()) <= kReadableShare * float(design);
}
std::string shrinkOf(engine::Text& t) {
    return "shrunk to " + std::to_string(t.resolvedFontSize()) + " of " +
           std::to_string(t.bestFit ? t.maxSize : t.fontSize);
}

bool isRibbon(const engine::Image& i) {
    return i.sprite && i.sprite->name.rfind("banner_", 0) == 0;
}

// Every text of the scene that is too big for its box, shrunk below a
// readable size, or written beyond the face of the ribbon it lies on, as
// "language: object: text".
std::vector<std::string> overflowing(engine::Engine& e, const std::string& language) {
    std::vector<std::string> bad;
    for (int r = 0; r < e.tree().rootCount(); ++r) activateAll(*e.tree().root(r));
    e.loop().runFrame();
    engine::Canvas::forceUpdateCanvases(e);
    // Each ribbon's face, and the panel it belongs to (the ribbon's parent).
    struct Face {
        engine::RectF rect;
        const engine::Object* panel;
    };
    std::vector<Face> faces;
    for (auto* i : e.findAllByType<engine::Image>()) {
        if (!isRibbon(*i)) continue;
        const engine::RectF r = engine::worldRect(*i->object());
        faces.push_back(
            {{r.x + kRibbonFaceFrom * r.w, r.y, (kRibbonFaceTo - kRibbonFaceFrom) * r.w, r.h},
             i->object()->parent()});
    }
    auto within = [](const engine::Object* o, const engine::Object* ancestor) {
        for (; o; o = o->parent()) {
            if (o == ancestor) return true;
        }
        return false;
    };
    for (auto* t : e.findAllByType<engine::Text>()) {
        if (t->text().empty()) continue;
        const engine::Vec2 box = engine::rectSize(*t->object());
        const std::string where = language + ": " + t->object()->name() + " (" +
                                  std::to_string(int(box.x)) + "x" + std::to_string(int(box.y)) +
                                  "): " + t->text();
        if (t->overflows()) bad.push_back(where);
        if (shrunkTooFar(*t)) bad.push_back(where + " " + shrinkOf(*t));
        // A text whose box lies over a ribbon must keep to its face (one
        // screen pixel of slack): drawn no wider than its box, it then stays
        // off the tails.
        const engine::RectF r = engine::worldRect(*t->object());
        const float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
        for (const Face& face : faces) {
            const engine::RectF& f = face.rect;
            const bool over = cx > f.x && cx < f.x + f.w && cy > f.y && cy < f.y + f.h;
            if (over && within(t->object(), face.panel) &&
                (r.x < f.x - 1 || r.x + r.w > f.x + f.w + 1)) {
                bad.push_back(where + " is wider than its ribbon's face");
                break;
            }
        }
    }
    return bad;
}

// Every item word of the term table in a panel entry of the level scene.
std::vector<std::string> itemWordsOverflowing(engine::Engine& e, game::Localization& service,
                                              const std::string& language) {
    std::vector<std::string> bad;
    auto* level = e.findByType<game::Level>();
    engine::Object* panel = e.find("panel");
    if (!level || !panel) return {"no level scene"};
    auto bytes = platform::readResource("localization/levels.json");
    if (!bytes) return {"no item words"};
    const auto table = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (table.is_discarded() || !table.contains("terms")) return {"no item words"};
    engine::Object* entry = e.instantiate(level->item_template_panel, panel);
    auto* t = entry->components().inChildren<engine::Text>();
    // Item words are the terms that are not level names.
    for (const auto& [term, translations] : table["terms"].items()) {
        if (term.rfind("level_", 0) == 0) continue;
        t->setText(service.translate(term));
        if (t->overflows()) bad.push_back(language + " item word: " + t->text());
        // One word, one line: shrunk rather than broken.
        if (t->text().find(' ') == std::string::npos &&
            t->shownText().find('\n') != std::string::npos) {
            bad.push_back(language + " item word broken: " + t->shownText());
        }
        if (shrunkTooFar(*t))
            bad.push_back(language + " item word: " + t->text() + " " + shrinkOf(*t));
    }
    e.destroy(entry);
    return bad;
}

TEST(TextFit, MenusAndOverlaysFitTheirBoxesInEveryLanguage) {
    leveltest::LevelWorld world;  // storage, store and level archives of its own
    ASSERT_TRUE(leveltest::writeFixtureLevel(1, leveltest::fixtureDescription(12, true, "")));
    game::Localization service;
    service.load();
    game::setLocalization(&service);
    std::vector<std::string> bad;
    for (std::string_view code : game::kLanguageCodes) {
        RealTextBackend backend;
        ASSERT_TRUE(backend.ok());
        {
            engine::Engine e(backend);
            engine::installUi(e);
            engine::installRenderSystems(e);
            game::registerStartMenuScene(e);
            game::registerSelectLevelScene(e);
            game::registerLevelScene(e);
            ASSERT_TRUE(service.setCurrentLanguage(code));
            engine::TextLanguage::install(e).set(std::string(code));
            for (const char* scene : {"start_menu", "select_level", "level"}) {
                game::Level_Manager::setIndex(1);
                e.scenes().loadScene(scene);
                e.loop().runFrames(3);
                if (std::string(scene) == "level") {
                    for (auto& line : itemWordsOverflowing(e, service, std::string(code))) {
                        bad.push_back(line);
                    }
                    // The victory labels with their times appended.
                    for (const char* name : {"text_time", "text_best"}) {
                        if (auto* o = e.find(name)) {
                            auto* t = o->getComponent<engine::Text>();
                            t->setText(t->text() + " \n02:15");
                        }
                    }
                }
                for (auto& line : overflowing(e, std::string(code) + " " + scene))
                    bad.push_back(line);
                platform::defaultStore().deleteAll();
            }
        }
    }
    service.setCurrentLanguage("en");
    game::setLocalization(&world.terms);
    for (const auto& line : bad) ADD_FAILURE() << line;
}

}  // namespace

namespace {

// Layout decisions rest on measured sizes, so a picture of another size would not fill the place
// worked out for it. The samples cover Latin, Cyrillic, Japanese and Chinese, and three of them
// hold a line break, which brings line spacing into the height.
TEST(TextFit, MeasuredSizesAreTheSizesDrawn) {
    engine::sdl::SdlText text;
    ASSERT_TRUE(text.ok());
    const std::vector<std::pair<std::string, std::string>> samples = {
        {"en", "Best time\n02:15"},
        {"de", "Fortschritt zurücksetzen"},
        {"ru", "Сбросить\nвесь прогресс?"},
        {"ja", "すべての進行状況を\nリセットしますか？"},
        {"zh", "选择关卡"},
    };
    for (const auto& [language, s] : samples) {
        engine::TextStyle style;
        style.language = language;
        style.pixelSize = 27;
        style.bold = true;
        // Measuring and drawing get the same text and style, and the sizes must agree to the
        // pixel, with no tolerance for rounding.
        const engine::TextSize measured = text.measure(s, style);
        const platform::Image drawn = text.render(s, style);
        EXPECT_EQ(measured.width, drawn.width) << s;
        EXPECT_EQ(measured.height, drawn.height) << s;
    }
}

}  // namespace
