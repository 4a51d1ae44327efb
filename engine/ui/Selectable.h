// Controls: Selectable (the base: interactable flag and the colour transition of its target
// graphic), Button and Toggle.
//
// A control reacts only while it is active, enabled and interactable; IsInteractable() also asks
// the canvas groups above it. The colour transition tints the target graphic (the Graphic on the
// control's own object unless data names another) by state: normal, highlighted (pointer over),
// pressed (pointer down on it), selected, disabled (not interactable). The tint multiplies the
// graphic's colour when drawn; it never changes Graphic::color().
//
// Button: a click (EventSystem.h: down and up on the same button) invokes onClick, unless the
// button is not interactable. Press() does the same by hand. onClick also runs the calls given in
// data: each sends a message to an object (GameObject::SendMessage, which calls OnMessage on its
// behaviours), before the listeners added in code. RemoveAllListeners() removes only the latter.
// Toggle: a click flips isOn and invokes onValueChanged(isOn); its graphic (the checkmark) is
// shown only while on.
//
// Data fields:
//   all controls  "interactable": bool, "targetGraphic": path, "transition": "None" |
//                 "ColorTint", "colors": {"normal", "highlighted", "pressed", "selected",
//                 "disabled": colours, "colorMultiplier": number}
//   Button        "onClick": [{"target": path, "message": name, "argument": text}, ...]
//   Toggle        "isOn": bool, "graphic": path of the checkmark graphic
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace eng {

class Graphic;

struct ColorBlock {
    Color normal = Color::White();
    Color highlighted = Color::RGB255(245, 245, 245);
    Color pressed = Color::RGB255(200, 200, 200);
    Color selected = Color::RGB255(245, 245, 245);
    Color disabled = Color::RGB255(200, 200, 200, 128);
    float colorMultiplier = 1;
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Active, enabled, interactable, and every canvas group above allows interaction.
    bool IsInteractable() const;

    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g);
    Transition transition() const { return transition_; }
    void SetTransition(Transition t);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c);
    State currentState() const { return state_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

    void Deserialize(FieldReader& f) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Canvas groups change without telling anyone: the state is checked once a frame, and worked
    // out again when a group or the structure changed since (everything else it depends on
    // calls UpdateState itself).
    void LateUpdate() override {
        if (stateApplied_ && groupsSeen_ == CanvasGroup::Version() &&
            structureSeen_ == GameObject::StructureVersion())
            return;
        UpdateState();
    }
    void UpdateState();
    // Whether this control becomes the selection when pressed (input fields do).
    virtual bool selectsOnPress() const { return false; }

  private:
    State ComputeState() const;
    // Every graphic of `t` and below, down to the next control, drawn greyed or not.
    static void GreySubtree(Transform* t, bool grey);
    bool interactable_ = true;
    bool greyed_ = false;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    Ref<Graphic> targetGraphic_;
    bool pointerInside_ = false, pointerDown_ = false, selected_ = false;
    State state_ = State::Normal;
    bool stateApplied_ = false;
    // The versions of the groups and the structure the state was last worked out at.
    uint64_t groupsSeen_ = 0, structureSeen_ = 0;
};

class Button : public Selectable, public IPointerClickHandler {
  public:
    UIEvent<> onClick{"Button.onClick"};

    // Down and up also mark the button held (EventSystem::pressedButton), for drawing.
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    // Clicks the button by hand (does nothing when it is not active and interactable). Every
    // click runs the event system's buttonClickHook first.
    void Press();

    void Deserialize(FieldReader& f) override;

  private:
    struct PersistentCall {
        Ref<GameObject> target;
        std::string message;
        std::string argument;
    };
    std::vector<PersistentCall> persistent_;
};

class Toggle : public Selectable, public IPointerClickHandler {
  public:
    UIEvent<bool> onValueChanged{"Toggle.onValueChanged"};

    bool isOn() const { return isOn_; }
    // Invokes onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Graphic* graphic() const;
    void SetGraphic(Graphic* g);

    void OnPointerClick(PointerEventData& e) override;
    void Deserialize(FieldReader& f) override;

  protected:
    void OnEnable() override;

  private:
    void ShowGraphic();
    bool isOn_ = false;
    Ref<Graphic> graphic_;
};

}  // namespace eng
