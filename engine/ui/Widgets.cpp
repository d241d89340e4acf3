/*
 * Gives UI objects their interactive behaviour, turning pointer events into states, values and
 * signals. Selectable keeps the pressed and hovered flags and shows the resulting state on a
 * graphic; Toggle, Slider and Dropdown call its handlers and add their own visuals. The value
 * setters share one order: limit the value where it has a range, stop if nothing changed, store
 * it, update the visuals, then fire onValueChanged, so handlers see a widget that is already up to
 * date. The WithoutNotify variants refresh the visuals every time and fire nothing. A Dropdown
 * builds its list objects when it opens and removes them when it closes.
 */
#include "engine/ui/Widgets.h"

#include <algorithm>

namespace engine {

namespace {

// The open list sorts at this order and its blocker one below, which puts the blocker under the
// list but over canvases with lower orders.
constexpr int kListSortOrder = 30000;

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// An option row of an open dropdown list.
class DropdownItem : public Component, public PointerClickHandler {
  public:
    Ref<Dropdown> dropdown;
    int index = 0;
    void onPointerClick(PointerEventData&) override {
        if (Dropdown* d = dropdown.get()) d->choose(index);
    }
};

// The full-screen catcher under an open dropdown list: a tap outside closes it.
class DropdownBlocker : public Component, public PointerClickHandler {
  public:
    Ref<Dropdown> dropdown;
    void onPointerClick(PointerEventData&) override {
        if (Dropdown* d = dropdown.get()) d->hide();
    }
};

void removeNow(Ref<Object>& ref) {
    if (Object* o = ref.get()) {
        // Out of the parent at once (child counts drop this frame), freed at
        // the end of the frame.
        o->setActive(false);
        o->setParent(nullptr);
        o->engine().destroy(o);
    }
    // Emptied right away, so a second call finds nothing left to destroy.
    ref.reset();
}

}  // namespace

// ---------------------------------------------------------------- Selectable

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    // Drops a press in progress, so switching the widget back on does not show it as pressed.
    if (!on) pressed_ = false;
    refreshState();
}

bool Selectable::isInteractable() const {
    return interactable_ && isActiveAndEnabled() && groupsInteractable(*object());
}

// Disabled wins over Pressed, and Pressed over Highlighted.
SelectionState Selectable::state() const {
    if (!isInteractable()) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    if (hovered_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::refreshState() {
    if (!created()) return;
    // state() reports an inactive widget as Disabled; showing Normal instead keeps the disabled
    // look off a widget that is merely hidden.
    SelectionState s = isActiveAndEnabled() ? state() : SelectionState::Normal;
    if (!targetGraphic) targetGraphic = getComponent<Graphic>();
    Graphic* g = targetGraphic.get();
    // Recorded even when there is no graphic, otherwise onUpdate would see a difference and
    // refresh again every frame.
    shown_ = s;
    shownOnce_ = true;
    if (!g) return;
    if (transition == Transition::ColorTint) {
        const Color* c = &normalColor;
        if (s == SelectionState::Highlighted) c = &highlightedColor;
        if (s == SelectionState::Pressed) c = &pressedColor;
        if (s == SelectionState::Selected) c = &selectedColor;
        if (s == SelectionState::Disabled) c = &disabledColor;
        // Written to tint rather than color, so it does not clash with a Tween::color running on
        // the same graphic.
        g->tint = *c;
    } else if (transition == Transition::SpriteSwap) {
        auto* img = dynamic_cast<Image*>(g);
        if (!img) return;
        // The image's own sprite is taken only once, before the first swap; taken later, it could
        // be a pressed or highlighted sprite. A normalSprite that is already set is kept.
        if (!normalTaken_) {
            if (!normalSprite) normalSprite = img->sprite;
            normalTaken_ = true;
        }
        std::shared_ptr<Sprite> sp;
        if (s == SelectionState::Highlighted) sp = highlightedSprite;
        if (s == SelectionState::Pressed) sp = pressedSprite;
        if (s == SelectionState::Selected) sp = selectedSprite;
        if (s == SelectionState::Disabled) sp = disabledSprite;
        // A state without a sprite of its own falls back to the normal one.
        img->sprite = sp ? sp : normalSprite;
    }
}

void Selectable::onEnable() {
    refreshState();
}

void Selectable::onDisable() {
    // Both flags are cleared so that the widget starts afresh when enabled again, even if no up or
    // exit event came in between.
    pressed_ = false;
    hovered_ = false;
    refreshState();
}

void Selectable::onUpdate() {
    // Catches changes that arrive without a pointer event, such as groupsInteractable giving a new
    // answer for the groups above.
    if (!shownOnce_ || state() != shown_) refreshState();
}

void Selectable::onPointerDown(PointerEventData&) {
    if (!isInteractable()) return;
    pressed_ = true;
    refreshState();
}

void Selectable::onPointerUp(PointerEventData&) {
    // Not guarded by isInteractable, so a widget disabled in mid-press still lets go.
    pressed_ = false;
    refreshState();
}

void Selectable::onPointerEnter(PointerEventData&) {
    hovered_ = true;
    refreshState();
}

void Selectable::onPointerExit(PointerEventData&) {
    hovered_ = false;
    refreshState();
}

// ---------------------------------------------------------------- Button

void Button::click() {
    // The check sits here, so clicks made from code obey it as well as taps.
    if (isInteractable()) onClick.invoke();
}

void Button::onPointerClick(PointerEventData&) {
    click();
}

// ---------------------------------------------------------------- Toggle

void Toggle::setIsOn(bool on) {
    // Stopping here also ends the loop when a handler sets the same value again.
    if (on == isOn_) return;
    isOn_ = on;
    showGraphic();
    onValueChanged.invoke(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showGraphic();
}

void Toggle::onPointerClick(PointerEventData&) {
    if (isInteractable()) setIsOn(!isOn_);
}

void Toggle::onEnable() {
    Selectable::onEnable();
    showGraphic();
}

void Toggle::showGraphic() {
    if (Graphic* g = graphic.get()) g->crossFadeAlpha(isOn_ ? 1.0f : 0.0f, 0, true);
}

// ---------------------------------------------------------------- Slider

float Slider::normalizedValue() const {
    // Avoids dividing by zero. A reversed range works too: from 10 to 0, a value of 7.5 gives -2.5
    // / -10 = 0.25.
    if (maxValue == minValue) return 0;
    return clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::setValue(float v) {
    // std::clamp needs its bounds in order, and minValue may be the larger one.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (v == value_) return;
    value_ = v;
    updateVisuals();
    onValueChanged.invoke(v);
}

void Slider::setValueWithoutNotify(float v) {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    value_ = std::clamp(v, lo, hi);
    updateVisuals();
}

void Slider::onEnable() {
    Selectable::onEnable();
    updateVisuals();
}

// Progress goes into the anchors, so the parts follow when their parent is resized. At 25 in a
// range of 0..100 the fill spans 0 to 0.25 and the handle's two anchors both sit at 0.25.
void Slider::updateVisuals() {
    const float t = normalizedValue();
    if (Object* fill = fillRect.get()) {
        RectTransform& r = fill->transform().rect();
        r.anchorMin.x = 0;
        r.anchorMax.x = t;
    }
    if (Object* handle = handleRect.get()) {
        RectTransform& r = handle->transform().rect();
        r.anchorMin.x = r.anchorMax.x = t;
    }
}

void Slider::setFromPointer(Vec2 screen) {
    // Measures against the handle's parent, then the fill's parent, and the slider's own object
    // only when neither exists.
    Object* area = object();
    if (Object* h = handleRect.get(); h && h->parent())
        area = h->parent();
    else if (Object* f = fillRect.get(); f && f->parent())
        area = f->parent();
    // The rectangle read next must reflect the current layout.
    syncLayout(*area);
    RectF r = localRect(*area);
    if (r.w <= 0) return;
    Vec2 local = screenToLocal(*area, screen);
    // With r.x = -100 and r.w = 200, a local x of 50 gives 150 / 200 = 0.75, which is 7.5 in a
    // range of 0..10. A pointer beyond either end gives that end's value.
    setValue(minValue + clamp01((local.x - r.x) / r.w) * (maxValue - minValue));
}

void Slider::onPointerDown(PointerEventData& event) {
    Selectable::onPointerDown(event);
    if (isInteractable()) setFromPointer(event.position);
}

void Slider::onBeginDrag(PointerEventData& event) {
    if (isInteractable()) setFromPointer(event.position);
}

void Slider::onDrag(PointerEventData& event) {
    if (isInteractable()) setFromPointer(event.position);
}

// ---------------------------------------------------------------- Scrollbar

void Scrollbar::setValue(float v) {
    v = clamp01(v);
    if (v == value_) return;
    value_ = v;
    updateVisuals();
    onValueChanged.invoke(v);
}

void Scrollbar::setValueWithoutNotify(float v) {
    value_ = clamp01(v);
    updateVisuals();
}

// Changes only how much of the track the handle fills; the value stays and nothing is fired.
void Scrollbar::setSize(float s) {
    size_ = clamp01(s);
    updateVisuals();
}

void Scrollbar::updateVisuals() {
    Object* handle = handleRect.get();
    if (!handle) return;
    RectTransform& r = handle->transform().rect();
    // The value is spread over the space the handle leaves free, which keeps the handle inside the
    // track: with a size of 0.2, a value of 0.5 spans 0.4 to 0.6 and a value of 1 spans 0.8 to 1.
    const float lo = value_ * (1 - size_), hi = lo + size_;
    if (direction == Direction::BottomToTop) {
        r.anchorMin = {0, lo};
        r.anchorMax = {1, hi};
    } else {
        r.anchorMin = {lo, 0};
        r.anchorMax = {hi, 1};
    }
    // Without offsets the handle fills exactly the span between its anchors.
    r.sizeDelta = {0, 0};
    r.anchoredPosition = {0, 0};
}

void Scrollbar::onBeginDrag(PointerEventData&) {
    // onDrag measures from the press position, so it needs the value from the start of the drag;
    // adding to the current value would count the same movement repeatedly.
    dragStartValue_ = value_;
}

void Scrollbar::onDrag(PointerEventData& event) {
    if (!isInteractable()) return;
    Object* track = handleRect.get() ? handleRect->parent() : object();
    if (!track) return;
    Vec2 a = screenToLocal(*track, event.pressPosition);
    Vec2 b = screenToLocal(*track, event.position);
    Vec2 size = rectSize(*track);
    const bool vertical = direction == Direction::BottomToTop;
    // The distance the handle can travel. On a track 200 long with a size of 0.2 this is 160, so a
    // movement of 40 changes the value by 0.25. A handle that fills the track has no travel, and
    // the drag is ignored.
    const float length = (vertical ? size.y : size.x) * (1 - size_);
    if (length <= 0) return;
    const float moved = vertical ? b.y - a.y : b.x - a.x;
    setValue(dragStartValue_ + moved / length);
}

// ---------------------------------------------------------------- Dropdown

void Dropdown::setValue(int v) {
    // The empty case is split off because std::clamp would get an upper bound of -1, below its
    // lower one.
    v = options.empty() ? 0 : std::clamp(v, 0, int(options.size()) - 1);
    if (v == value_) return;
    value_ = v;
    refreshShownValue();
    onValueChanged.invoke(v);
}

void Dropdown::setValueWithoutNotify(int v) {
    value_ = options.empty() ? 0 : std::clamp(v, 0, int(options.size()) - 1);
    refreshShownValue();
}

void Dropdown::refreshShownValue() {
    // options may have shrunk since the value was set; an index outside it clears the caption
    // instead of reading past the end.
    const Option* o = value_ >= 0 && value_ < int(options.size()) ? &options[value_] : nullptr;
    if (Text* t = captionText.get()) t->setText(o ? o->text : std::string());
    if (Image* i = captionImage.get()) i->sprite = o ? o->image : nullptr;
}

void Dropdown::onEnable() {
    Selectable::onEnable();
    refreshShownValue();
}

void Dropdown::onDisable() {
    // The blocker hangs under the root canvas, not under this object, so it would stay and catch
    // taps if it were not removed here.
    hide();
    Selectable::onDisable();
}

void Dropdown::onUpdate() {
    Selectable::onUpdate();
    if (!isShown()) return;
    // Scaled to nothing or faded out by a closing panel: nobody sees the list.
    const Affine m = object()->transform().localToWorld();
    // A zero determinant means the object is flattened on some axis, for example by a scale of 0.
    // Closing the list also takes away the blocker, which would go on catching taps.
    if (m.a * m.d - m.b * m.c == 0 || groupAlpha(*object()) <= 0) hide();
}

void Dropdown::onPointerClick(PointerEventData&) {
    if (!isInteractable()) return;
    if (isShown()) {
        hide();
    } else {
        show();
    }
}

void Dropdown::choose(int index) {
    // Handlers of onValueChanged run while the list still exists. hide then destroys the tapped
    // row only at the end of the frame, so its click handler can return normally.
    setValue(index);
    hide();
}

void Dropdown::addListItem(Object& list, int i) {
    Engine& e = engine();
    Object* item = e.createObject("Item " + std::to_string(i) + ": " + options[i].text, &list);
    RectTransform& ir = item->transform().rect();
    ir.anchorMin = {0, 1};
    ir.anchorMax = {1, 1};
    ir.pivot = {0.5f, 1};
    ir.sizeDelta = {0, itemHeight};
    // Rows hang from the top edge of the list: with an itemHeight of 30, row 2 sits at -60.
    ir.anchoredPosition = {0, -itemHeight * float(i)};
    auto* itemBg = item->addComponent<Image>();
    itemBg->color = i == value_ ? selectedItemColor : itemColor;
    auto* row = item->addComponent<DropdownItem>();
    row->dropdown = this;
    row->index = i;

    float textLeft = 8;
    if (options[i].image) {
        Object* pic = e.createObject("Item Image", item);
        RectTransform& pr = pic->transform().rect();
        pr.anchorMin = {0, 0.5f};
        pr.anchorMax = {0, 0.5f};
        pr.pivot = {0, 0.5f};
        pr.sizeDelta = {itemHeight - 8, itemHeight - 8};
        pr.anchoredPosition = {4, 0};
        auto* img = pic->addComponent<Image>();
        img->sprite = options[i].image;
        img->preserveAspect = true;
        // Lets taps on the picture through to the row behind it.
        img->raycastTarget = false;
        textLeft = itemHeight + 4;
    }
    Object* label = e.createObject("Item Label", item);
    RectTransform& tr = label->transform().rect();
    tr.anchorMin = {0, 0};
    tr.anchorMax = {1, 1};
    tr.pivot = {0.5f, 0.5f};
    // Leaves textLeft free on the left and 8 on the right. With a picture and an itemHeight of 30,
    // textLeft is 34: the label is 42 narrower than the row and its centre moves right by 13.
    tr.sizeDelta = {-(textLeft + 8), 0};
    tr.anchoredPosition = {(textLeft - 8) / 2, 0};
    auto* text = label->addComponent<Text>();
    text->setText(options[i].text);
    text->fontSize = itemFontSize;
    text->align = TextAlign::Left;
    text->color = itemTextColor;
}

void Dropdown::show() {
    if (isShown() || !isActiveAndEnabled()) return;
    Engine& e = engine();
    Object& self = *object();
    const int n = int(options.size());

    Object* list = e.createObject("Dropdown List", &self);
    RectTransform& lr = list->transform().rect();
    lr.anchorMin = {0, 0};
    lr.anchorMax = {1, 0};
    // A pivot on the top edge with anchors on the dropdown's bottom edge makes the list open
    // downwards from there.
    lr.pivot = {0.5f, 1};
    lr.sizeDelta = {0, itemHeight * float(n)};
    lr.anchoredPosition = {0, 0};
    auto* layer = list->addComponent<Canvas>();
    // As a layer of its own the list is not clipped by masks around the dropdown and is drawn over
    // its later siblings.
    layer->overrideSorting = true;
    layer->sortOrder = kListSortOrder;
    auto* bg = list->addComponent<Image>();
    bg->color = listColor;
    bg->sprite = listSprite;

    for (int i = 0; i < n; ++i) addListItem(*list, i);
    list_ = list;

    Canvas* own = self.components().inParent<Canvas>();
    if (own) {
        Object* root = own->rootCanvas()->object();
        // Placed under the root canvas so that it stretches over the whole canvas and not just the
        // dropdown.
        Object* blocker = e.createObject("Blocker", root);
        stretchToParent(*blocker);
        auto* bl = blocker->addComponent<Canvas>();
        bl->overrideSorting = true;
        bl->sortOrder = kListSortOrder - 1;
        auto* catcher = blocker->addComponent<Image>();
        // Invisible, yet still a graphic that raycast can return, which is what lets the blocker
        // receive taps.
        catcher->color = {0, 0, 0, 0};
        blocker->addComponent<DropdownBlocker>()->dropdown = this;
        blocker_ = blocker;
    }
}

// May be called with nothing open, since removeNow skips empty references.
void Dropdown::hide() {
    removeNow(list_);
    removeNow(blocker_);
}

}  // namespace engine
