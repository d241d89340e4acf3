#include "game/presentation/ScreenRatio.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "game/core/Keys.h"
#include "platform/log/Log.h"
#include "platform/store/Store.h"

namespace game {

namespace {

// A stored factor of exactly this value counts as absent.
constexpr float kNoStoredScale = -1.0f;
constexpr float kSearchStep = 0.05f;

void logScale(float value) {
    platform::log("canvasScale: " + std::to_string(value));
}

// A factor some search on a screen wider than 16:9 can have found.
bool searchable(float factor) {
    return std::isfinite(factor) && factor >= kMinCanvasScale && factor <= kMaxCanvasScale;
}

}  // namespace

double aspectThousandths(int screenWidth, int screenHeight) {
    if (screenHeight <= 0) return 0;
    const float ratio = float(screenWidth) / float(screenHeight);
    // nearbyint rounds halves to the even neighbour in the default mode.
    return std::nearbyint(double(ratio) * 1000.0);
}

// ---------------------------------------------------------------- corrector

void ScreenRatioCorrector::onStart() {
    engine::Engine& e = engine();
    // The markers' colliders sit where the layout puts them: place them before
    // the first trigger pass looks.
    engine::Canvas::forceUpdateCanvases(e);
    const double aspect = aspectThousandths(e.screenWidth(), e.screenHeight());
    if (!(aspect > kWideAspectThousandths)) return;

    platform::KeyValueStore& store = platform::defaultStore();
    if (store.getFloat(keys::canvasScale, kNoStoredScale) != kNoStoredScale) {
        const float stored = store.getFloat(keys::canvasScale, 0.0f);
        const int storedAspect = store.getInt(keys::canvasScaleAspect, 0);
        if (searchable(stored) && storedAspect == aspect) {
            canvasScale = stored;
            canvasScaleAspect = aspect;
            logScale(canvasScale);
            correctCanvases(e);
            return;
        }
        platform::log("canvasScale: the stored " + std::to_string(stored) +
                      (searchable(stored) ? " was found for aspect " + std::to_string(storedAspect)
                                          : std::string(" is not a factor the search finds")) +
                      "; searching again for aspect " + std::to_string(int(aspect)));
    }
    if (canvasScale != 0 && canvasScaleAspect == aspect) {
        correctCanvases(e);  // found earlier in this process (the store was reset since)
    } else if (parentCanvas) {
        searchStarted_ = true;
        searchAspect_ = aspect;
        routines().start(searchScale_cor());
    }
}

engine::Routine ScreenRatioCorrector::searchScale_cor() {
    while (!stopSearch) {
        if (auto* scaler = parentCanvas.get()) {
            scaler->matchWidthOrHeight += kSearchStep;
            // This frame's trigger pass sees the markers where the new factor puts them.
            if (auto* canvas = scaler->getComponent<engine::Canvas>()) canvas->layoutNow();
        }
        co_await engine::nextFrame();
    }
}

void ScreenRatioCorrector::breakSearch() {
    stopSearch = true;
    // A trigger in a scene without a parent canvas has nothing to fix.
    auto* scaler = parentCanvas.get();
    if (!scaler) return;
    canvasScale = scaler->matchWidthOrHeight;
    canvasScaleAspect = searchAspect_;
    platform::KeyValueStore& store = platform::defaultStore();
    store.setFloat(keys::canvasScale, canvasScale);
    store.setInt(keys::canvasScaleAspect, static_cast<std::int32_t>(searchAspect_));
    logScale(canvasScale);
    correctCanvases(engine());
}

void ScreenRatioCorrector::correctCanvases(engine::Engine& engine) {
    // Inactive panels too: they show with the factor when they open.
    for (engine::CanvasScaler* scaler : engine.findAllByType<engine::CanvasScaler>(true))
        scaler->matchWidthOrHeight = canvasScale;
}

void ScreenRatioTrigger::onTriggerEnter2D(engine::Collider2D&) {
    platform::log("trigger enter!");
    auto* corrector = engine().findByType<ScreenRatioCorrector>();
    if (corrector && corrector->searching()) corrector->breakSearch();
}

ScreenRatioCorrector* addScreenAdaptation(engine::Object& canvas, float designHeight) {
    auto* corrector = canvas.addComponent<ScreenRatioCorrector>();
    corrector->parentCanvas =
        engine::Ref<engine::CanvasScaler>(canvas.getComponent<engine::CanvasScaler>());

    constexpr float kTop = 4;     // height of the marker under the top edge
    constexpr float kGap = 1;     // between the two on a canvas exactly designHeight tall
    constexpr float kLimit = 60;  // height of the trigger, so no frame's step jumps it
    engine::Object* top = canvas.addChild("ratio_marker_top");
    auto& t = top->transform().rect();
    t.anchorMin = t.anchorMax = {0.5f, 1};
    t.anchoredPosition = {0, -kTop / 2};
    t.sizeDelta = {kTop, kTop};
    top->addComponent<engine::BoxCollider2D>()->size = {kTop, kTop};

    engine::Object* limit = canvas.addChild("ratio_marker_limit");
    auto& l = limit->transform().rect();
    l.anchoredPosition = {0, designHeight / 2 + kGap + kLimit / 2};
    l.sizeDelta = {kTop, kLimit};
    auto* trigger = limit->addComponent<engine::BoxCollider2D>();
    trigger->size = {kTop, kLimit};
    trigger->isTrigger = true;
    limit->addComponent<ScreenRatioTrigger>();
    return corrector;
}

// ---------------------------------------------------------------- cameras

float ScaleWidthCamera::sizeFor(int targetWidth, float pixelsToUnits, int screenWidth,
                                int screenHeight) {
    if (screenWidth <= 0 || pixelsToUnits == 0) return 0;
    const float height =
        std::nearbyint(float(targetWidth) / float(screenWidth) * float(screenHeight));
    return height / pixelsToUnits * 0.5f;
}

void ScaleWidthCamera::onCreate() {
    camera_ = engine::Ref<engine::Camera>(getComponent<engine::Camera>());
}

void ScaleWidthCamera::onUpdate() {
    if (auto* cam = camera_.get())
        cam->orthographicSize =
            sizeFor(targetWidth, pixelsToUnits, engine().screenWidth(), engine().screenHeight());
}

float PixelDensityCamera::sizeFor(float pixelsToUnits, int screenHeight) {
    if (pixelsToUnits == 0) return 0;
    return float(screenHeight) / pixelsToUnits * 0.5f;
}

void PixelDensityCamera::onCreate() {
    camera_ = engine::Ref<engine::Camera>(getComponent<engine::Camera>());
}

void PixelDensityCamera::onUpdate() {
    if (auto* cam = camera_.get())
        cam->orthographicSize = sizeFor(pixelsToUnits, engine().screenHeight());
}

}  // namespace game
