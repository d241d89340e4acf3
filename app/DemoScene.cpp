/*
 * Builds a scene entirely in code, with one generated disc texture shared by the world sprites and
 * the erase picture. Camera and world come first, then the canvas with its texts, picture and
 * button, and last an animator tied to the shining disc and the picture's material. On each update
 * the animator writes values worked out from game time into the two effect materials. A button
 * click flips its erasing flag, which switches the circle between pulsing and a fixed size.
 */
#include "app/DemoScene.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "platform/log/Log.h"

namespace app {
namespace {

// A soft-edged disc, so the world sprites need no picture files.
std::shared_ptr<engine::Texture> discTexture(int size) {
    platform::Image img;
    img.width = img.height = size;
    img.rgba.assign(std::size_t(size) * size * 4, 0);
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Half a pixel is added so that the distance is measured from the pixel's centre.
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            // Alpha falls from 1 to 0 over the last two pixels inside the rim. At size 128 the
            // radius is 64: a distance of 62 is still solid, 63 gives 0.5 (stored as 127), and 64
            // or more gives 0.
            float a = std::clamp((r - d) / 2.0f, 0.0f, 1.0f);
            std::uint8_t* p = &img.rgba[(std::size_t(y) * size + x) * 4];
            // White in the transparent pixels too, so smoothing at the edge mixes in no dark
            // colour and the sprite's own colour sets the tint.
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(a * 255);
        }
    }
    return engine::Texture::create(std::move(img), "demo_disc");
}

// Moves the shine band across its sprite and breathes the erase circle, so
// both effects are seen working.
class DemoAnimator : public engine::Component {
  public:
    engine::Ref<engine::SpriteRenderer> shiny;
    // Shared with the picture, so values set here show on it, and the material stays alive as long
    // as either holds it.
    std::shared_ptr<engine::Material> erase;
    bool erasing = true;

    void onUpdate() override {
        double t = engine().clock().time();
        if (auto* s = shiny.get()) {
            // The position climbs from -1 towards 1 and jumps back every 2 seconds; at 3.5 s it is
            // 0.5.
            if (auto* m = s->material())
                m->setFloat("_ShinyFX_Pos_1", float(std::fmod(t, 2.0) - 1.0));
        }
        if (erase) {
            // The size swings between 0.4 and 1: it is 1 at time 0, 0.4 near 1.57 s and 1 again
            // near 3.14 s. When erasing is off it stays at 1.
            float size = erasing ? float(0.4 + 0.6 * std::fabs(std::cos(t))) : 1.0f;
            erase->setFloat("_CircleFade_Size_1", size);
        }
    }
};

// Sets only position and size; anchors and pivot keep the defaults of a new rectangle.
engine::Object* uiElement(engine::Engine& e, const std::string& name, engine::Object* parent,
                          engine::Vec2 position, engine::Vec2 size) {
    engine::Object* o = e.createObject(name, parent);
    auto& r = o->transform().rect();
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return o;
}

// Every label has the same box and left alignment, so labels placed at the same x start flush with
// each other.
engine::Text* label(engine::Engine& e, const std::string& name, engine::Object* parent,
                    engine::Vec2 position, const std::string& text, const std::string& language) {
    auto* t = uiElement(e, name, parent, position, {680, 56})->addComponent<engine::Text>();
    t->setText(text);
    t->language = language;
    t->fontSize = 38;
    t->align = engine::TextAlign::Left;
    return t;
}

// The camera: 100 pixels a unit on a 720-pixel screen.
void buildCamera(engine::Engine& e) {
    engine::Object* cam = e.createObject("Main Camera");
    auto* camera = cam->addComponent<engine::Camera>();
    // Half the visible height in world units: 7.2 units over 720 pixels make the 100 pixels a
    // unit.
    camera->orthographicSize = 3.6f;
    camera->backgroundColor = {0.10f, 0.20f, 0.32f, 1};
}

// World: a row of coloured discs, the last one with a shine band, and a
// spark fountain. Gives the shining disc.
engine::SpriteRenderer* buildWorld(engine::Engine& e,
                                   const std::shared_ptr<engine::Texture>& disc) {
    const engine::Color colours[] = {
        {0.95f, 0.55f, 0.20f, 1}, {0.30f, 0.75f, 0.40f, 1}, {0.85f, 0.30f, 0.45f, 1}};
    engine::SpriteRenderer* last = nullptr;
    for (int i = 0; i < 3; ++i) {
        engine::Object* o = e.createObject("Disc " + std::to_string(i + 1));
        // The discs stand at x = 2.2, 3.5 and 4.8, all on one line.
        o->transform().setLocalPosition({2.2f + 1.3f * i, -2.2f, 0});
        auto* s = o->addComponent<engine::SpriteRenderer>();
        s->sprite = engine::Sprite::create(disc);
        s->color = colours[i];
        last = s;
    }
    // Only the third disc gets this material; the other two keep their default one. The property
    // named here is the one DemoAnimator sets.
    last->setSharedMaterial(std::make_shared<engine::Material>(
        "demo_shine", engine::Effect::Shine, std::vector<std::string>{"_ShinyFX_Pos_1"}));

    engine::Object* sparks = e.createObject("Sparks");
    sparks->transform().setLocalPosition({-3.5f, -2.2f, 0});
    auto* ps = sparks->addComponent<engine::ParticleSystem>();
    ps->emissionRate = 40;
    ps->startSpeed = 1.2f;
    ps->startSize = 0.25f;
    ps->setStartColor({1.0f, 0.85f, 0.35f, 1});
    return last;
}

// The UI canvas, 1280x720 halfway between fitting width and height.
engine::Object* buildCanvas(engine::Engine& e) {
    engine::Object* canvasObject = e.createObject("Canvas");
    canvasObject->transform().rect();
    canvasObject->addComponent<engine::Canvas>();
    auto* scaler = canvasObject->addComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1280, 720};
    scaler->matchWidthOrHeight = 0.5f;
    return canvasObject;
}

// Texts in every script the game ships.
void buildTexts(engine::Engine& e, engine::Object* canvas) {
    const std::pair<const char*, const char*> lines[] = {
        {"en", "Find the hidden objects"}, {"ru", "Найдите спрятанные предметы"},
        {"ja", "隠されたアイテムを探せ"},  {"ko", "숨겨진 물건을 찾으세요"},
        {"zh", "寻找隐藏的物品"},
    };
    // The five lines stand at y = 300, 230, 160, 90 and 20.
    float y = 300;
    for (const auto& [lang, text] : lines) {
        label(e, std::string("Text ") + lang, canvas, {-270, y}, text, lang);
        y -= 70;
    }
}

// A picture under the circle erase effect.
engine::Image* buildErasePicture(engine::Engine& e, engine::Object* canvas,
                                 const std::shared_ptr<engine::Texture>& disc) {
    engine::Object* pictureObject = uiElement(e, "ErasePicture", canvas, {380, 170}, {240, 240});
    auto* picture = pictureObject->addComponent<engine::Image>();
    picture->sprite = engine::Sprite::create(disc);
    picture->color = {0.95f, 0.75f, 0.25f, 1};
    // The picture is only for show, so it must not catch taps.
    picture->raycastTarget = false;
    picture->material = std::make_shared<engine::Material>(
        "demo_erase", engine::Effect::CircleErase, std::vector<std::string>{"_CircleFade_Size_1"});
    // Gives the effect a defined size before the animator's first update, the same one it uses
    // while erasing is off.
    picture->material->setFloat("_CircleFade_Size_1", 1);
    return picture;
}

engine::Button* buildPlayButton(engine::Engine& e, engine::Object* canvas) {
    // Placed below the erase picture, at the same x. The caption is a child of the button with the
    // same size, so it moves along with it.
    engine::Object* buttonObject = uiElement(e, "PlayButton", canvas, {380, -40}, {260, 80});
    auto* face = buttonObject->addComponent<engine::Image>();
    face->color = {0.25f, 0.55f, 0.90f, 1};
    auto* button = buttonObject->addComponent<engine::Button>();
    button->targetGraphic = engine::Ref<engine::Graphic>(face);
    auto* caption =
        uiElement(e, "Caption", buttonObject, {0, 0}, {260, 80})->addComponent<engine::Text>();
    caption->setText("Play");
    caption->fontSize = 36;
    return button;
}

}  // namespace

void buildDemoScene(engine::Engine& e) {
    auto disc = discTexture(128);
    buildCamera(e);
    engine::SpriteRenderer* shiny = buildWorld(e, disc);

    // UI: texts in every script, an erasing picture, a button that stops and
    // starts the erase.
    engine::Object* canvas = buildCanvas(e);
    buildTexts(e, canvas);
    engine::Image* picture = buildErasePicture(e, canvas, disc);
    engine::Button* button = buildPlayButton(e, canvas);

    // Comes last because it needs the disc and the picture's material, which the builders above
    // have made.
    auto* animator = e.createObject("DemoAnimator")->addComponent<DemoAnimator>();
    animator->shiny = engine::Ref<engine::SpriteRenderer>(shiny);
    animator->erase = picture->material;
    // The click handler keeps a Ref and looks the animator up on each click, so a click after the
    // animator has gone is only logged.
    engine::Ref<DemoAnimator> animatorRef(animator);
    button->onClick.add([animatorRef] {
        platform::log("demo button clicked");
        if (auto* a = animatorRef.get()) a->erasing = !a->erasing;
    });
}

}  // namespace app
