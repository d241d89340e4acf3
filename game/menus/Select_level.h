#pragma once
// The scene "select_level": one column of 120 cells, built one per frame
// behind a progress bar, then scrolled so that the cell of the level before
// the current one sits at the top of the viewport.
//
// Select_level is the controller on "GameManager"; each cell carries an
// Item_level. A cell, by child position: 0 the preview image, 1 the text
// "N. NAME", 2 a container whose child 0 is the best-time text, 3 to 5 the
// stars, 6 the lock overlay. The cell's own image takes the shine material
// when the cell is tapped; its button calls Item_level::tryLoadLevel.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"
#include "game/menus/PreviewPrefetch.h"
#include "game/presentation/ScreenFader.h"

namespace game {

class Select_level : public engine::Component {
  public:
    // ---- scene data
    engine::Template level_item_template;
    engine::Ref<engine::Object> scroll_view;  // starts hidden
    engine::Ref<engine::Object> scroll_content;
    engine::Ref<engine::Object> scrollBar;  // starts hidden
    engine::Ref<ScreenFader> fader;         // taken from the own object at start
    engine::Ref<engine::Slider> load_line;  // the build's progress bar

    // Starts the build routine (its first cell is made at once).
    void initialize();
    void btn_back();
    void setScrollPosition();

    // Fills one cell for level i (the build's per-cell step).
    void fillCell(engine::Object& cell, int i);
    // True once every cell is built.
    bool built() const { return built_; }
    // Switches on the cells in or near the viewport and off the others, so a
    // frame only pays for the cells that can be seen.
    void showVisibleCells();

  protected:
    void onStart() override;
    void onUpdate() override;

  protected:
    void onDestroy() override;

  private:
    engine::Routine build();
    engine::Routine loadStartMenu();
    bool leaving_ = false;
    bool built_ = false;
    std::unique_ptr<PreviewPrefetch> prefetch_;
};

class Item_level : public engine::Component {
  public:
    std::int32_t index = 0;  // the cell's level, 1-based
    engine::Ref<ScreenFader> fader;
    engine::Template message_pref;
    std::shared_ptr<engine::Material> shiny_mat;

    // The cell's click: starts the level when its archive is present,
    // otherwise explains in a message popup why it can't.
    void tryLoadLevel();
    void setIndex(int i) { index = i; }
    int getIndex() const { return index; }
    void loadLevel();

  private:
    engine::Routine loadLevelAfterFade();
    engine::Routine shine();
    bool loading_ = false;
};

}  // namespace game
