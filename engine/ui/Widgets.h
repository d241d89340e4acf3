#pragma once
// Interactive widgets: button, toggle, slider, scroll bar, dropdown.
//
// A widget that is not interactable (or lies under an alpha group that is not
// interactable) still catches taps through its graphics and does nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Signal.h"

namespace engine {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// The common part: interactable flag, pressed state and how the target graphic
// shows the state (a colour tint, or a sprite per state).
// With the mouse over it the widget shows Highlighted, while pressed Pressed.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
  public:
    enum class Transition { None, ColorTint, SpriteSwap };

    Ref<Graphic> targetGraphic;
    Transition transition = Transition::ColorTint;
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Sprite swap: the target image shows normalSprite (the sprite it had when
    // the widget first showed a state, when this is unset) or the state's one.
    std::shared_ptr<Sprite> normalSprite, highlightedSprite, pressedSprite, selectedSprite,
        disabledSprite;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Interactable, active and enabled, and no alpha group above says otherwise.
    bool isInteractable() const;
    SelectionState state() const;
    // Shows the current state on the target graphic.
    void refreshState();

    void onPointerDown(PointerEventData& event) override;
    void onPointerUp(PointerEventData& event) override;
    void onPointerEnter(PointerEventData& event) override;
    void onPointerExit(PointerEventData& event) override;
    bool hovered() const { return hovered_; }

  protected:
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    bool pressed_ = false;
    bool hovered_ = false;

  private:
    bool interactable_ = true;
    bool normalTaken_ = false;
    SelectionState shown_ = SelectionState::Normal;
    bool shownOnce_ = false;
};

class Button : public Selectable, public PointerClickHandler {
  public:
    Signal<> onClick;
    // What a tap does: the click handlers run when the button is interactable.
    void click();
    void onPointerClick(PointerEventData& event) override;
};

// On/off switch. `graphic` (a check mark) shows while it is on.
class Toggle : public Selectable, public PointerClickHandler {
  public:
    Ref<Graphic> graphic;
    Signal<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Fires onValueChanged when the value actually changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    void onPointerClick(PointerEventData& event) override;

  protected:
    void onEnable() override;

  private:
    void showGraphic();
    bool isOn_ = false;
};

// A value from minValue to maxValue (0..1 by default) shown by a fill and a
// handle; pressing or dragging sets it from the pointer.
class Slider : public Selectable, public BeginDragHandler, public DragHandler {
  public:
    Ref<Object> fillRect;    // stretched from the left to the value
    Ref<Object> handleRect;  // anchored at the value
    float minValue = 0, maxValue = 1;
    Signal<float> onValueChanged;

    float value() const { return value_; }
    float normalizedValue() const;
    void setValue(float v);
    void setValueWithoutNotify(float v);

    void onPointerDown(PointerEventData& event) override;
    void onBeginDrag(PointerEventData& event) override;
    void onDrag(PointerEventData& event) override;

  protected:
    void onEnable() override;

  private:
    void setFromPointer(Vec2 screen);
    void updateVisuals();
    float value_ = 0;
};

// A scroll bar: a handle of `size` (fraction of the track) at `value`
// (0 bottom/left .. 1 top/right).
class Scrollbar : public Selectable, public BeginDragHandler, public DragHandler {
  public:
    enum class Direction { BottomToTop, LeftToRight };
    Ref<Object> handleRect;
    Direction direction = Direction::BottomToTop;
    Signal<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float size() const { return size_; }
    void setSize(float s);

    void onBeginDrag(PointerEventData& event) override;
    void onDrag(PointerEventData& event) override;

  private:
    void updateVisuals();
    float value_ = 0, size_ = 0.2f;
    float dragStartValue_ = 0;
};

// A choice from a list. While the list is open it is an extra child object of
// the dropdown's object, named "Dropdown List", drawn above everything else;
// a full-screen "Blocker" under the root canvas closes it when tapped outside.
// The list closes with the dropdown: when the dropdown is disabled, or when
// its panel shrinks it to nothing or fades it out (the invisible blocker
// would otherwise swallow the next tap).
class Dropdown : public Selectable, public PointerClickHandler {
  public:
    struct Option {
        std::string text;
        std::shared_ptr<Sprite> image;
    };
    std::vector<Option> options;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    Signal<int> onValueChanged;

    // The look of the list.
    float itemHeight = 40;
    int itemFontSize = 22;
    Color listColor{1, 1, 1, 1};
    Color itemColor{1, 1, 1, 1};
    Color selectedItemColor{0.85f, 0.9f, 1, 1};
    Color itemTextColor{0.1f, 0.1f, 0.1f, 1};
    std::shared_ptr<Sprite> listSprite;

    int value() const { return value_; }
    // Clamped to the options; fires onValueChanged when it changes.
    void setValue(int v);
    void setValueWithoutNotify(int v);
    // Shows the chosen option on the caption text and image.
    void refreshShownValue();

    void show();
    void hide();
    bool isShown() const { return static_cast<bool>(list_); }
    Object* listObject() const { return list_.get(); }

    void onPointerClick(PointerEventData& event) override;
    // An option of the open list was tapped.
    void choose(int index);

  protected:
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

  private:
    // One row of the open list: its background, picture (if any) and label.
    void addListItem(Object& list, int i);
    int value_ = 0;
    Ref<Object> list_;
    Ref<Object> blocker_;
};

}  // namespace engine
