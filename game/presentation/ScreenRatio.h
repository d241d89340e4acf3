#pragma once
// Screen adaptation: canvases on screens wider than 16:9 and camera sizes.
//
// On a wide screen the canvases' width/height blend factor is searched once
// per device: the corrector raises the blend factor of its parent canvas by
// 0.05 a frame until two marker objects of the scene touch (a trigger with a
// ScreenRatioTrigger reports it), then stores the factor under "canvasScale"
// and applies it to every canvas scaler of the scene. Later scenes, and later
// launches, apply the known factor at once while the screen keeps its shape; a
// stored factor found for another shape of screen (a window resized, another
// monitor), or one no search can find (an edited store), is searched again.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/Collider2D.h"
#include "engine/ui/Layout.h"

namespace game {

// The screen's aspect ratio in thousandths, rounded (halves to the even
// neighbour): 1920 x 1080 gives 1778, 2160 x 1080 gives 2000.
double aspectThousandths(int screenWidth, int screenHeight);

// Screens whose rounded aspect lies above this (16:9) get their canvases adapted.
inline constexpr double kWideAspectThousandths = 1778.0;

// The factors the search can find with the markers of addScreenAdaptation,
// starting from a scene factor of 0 or more. The factor grows without bound as
// the screen nears 16:9: the canvas shows its reference height times
// r^(factor - 1) from top to bottom, r being the screen's aspect over 16:9,
// so the narrowest adapted screen (aspect 1.7785, r = 1.0004) needs about 7.85
// (1366 x 768 needs 6.7, 1281 x 720 4.6, 1440 x 800 1.25, 2560 x 1080 1.05).
inline constexpr float kMinCanvasScale = 0;
inline constexpr float kMaxCanvasScale = 8;

class ScreenRatioCorrector : public engine::Component {
  public:
    // The scaler whose blend factor the search raises (scene data).
    engine::Ref<engine::CanvasScaler> parentCanvas;

    // The factor in force for the rest of the process; 0 until known.
    static inline float canvasScale = 0;
    // The rounded aspect (aspectThousandths) canvasScale was found for: a
    // factor only fits the shape of screen it was searched on.
    static inline double canvasScaleAspect = 0;

    // Ends the search and fixes the factor: stores and applies it.
    void breakSearch();
    // Sets the blend factor of every canvas scaler of the loaded scene to
    // canvasScale.
    static void correctCanvases(engine::Engine& engine);

    // Whether this instance's search runs (started and not yet ended).
    bool searching() const { return searchStarted_ && !stopSearch; }

  protected:
    void onStart() override;

  private:
    engine::Routine searchScale_cor();

    bool stopSearch = false;
    bool searchStarted_ = false;
    double searchAspect_ = 0;  // the screen's shape when the search started
};

// Sits on a 2D trigger: the first thing that enters it while the scene's
// corrector searches ends the search. A contact while no search runs (a screen
// not wider than 16:9, or a factor already known) changes nothing, so no
// factor is stored that no search found.
class ScreenRatioTrigger : public engine::Component, public engine::TriggerListener {
  public:
    void onTriggerEnter2D(engine::Collider2D& other) override;
};

// The scene data of the search on a canvas: a ScreenRatioCorrector on the
// canvas's object with its scaler as parentCanvas, and two invisible markers
// with colliders: "ratio_marker_top" hangs from the canvas's top edge, the
// trigger "ratio_marker_limit" sits at designHeight / 2 above the centre. They
// touch once the canvas shows a little more than designHeight reference units
// from top to bottom, so the search stops where nothing of a layout that tall
// is cut off. On a 16:9 screen they stay a unit apart.
ScreenRatioCorrector* addScreenAdaptation(engine::Object& canvas, float designHeight = 720);

// Keeps the world width an orthographic camera shows: targetWidth /
// pixelsToUnits world units, whatever the aspect ratio.
class ScaleWidthCamera : public engine::Component {
  public:
    int targetWidth = 640;
    float pixelsToUnits = 100;

    // The orthographic size for a screen size.
    static float sizeFor(int targetWidth, float pixelsToUnits, int screenWidth, int screenHeight);

  protected:
    void onCreate() override;
    void onUpdate() override;

  private:
    engine::Ref<engine::Camera> camera_;
};

// Keeps one world unit at pixelsToUnits screen pixels.
class PixelDensityCamera : public engine::Component {
  public:
    float pixelsToUnits = 100;

    static float sizeFor(float pixelsToUnits, int screenHeight);

  protected:
    void onCreate() override;
    void onUpdate() override;

  private:
    engine::Ref<engine::Camera> camera_;
};

}  // namespace game
