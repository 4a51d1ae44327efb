/*
 * Interactive controls that turn pointer, selection and enable events into one visual state, plus
 * a button that fires calls and a toggle that flips a bool. The event handlers and setters change
 * flags or settings and then call UpdateState, which works out the state, tints the target graphic
 * and greys the objects below when the control is disabled. Button and Toggle run the base
 * handlers first and add their own click behaviour. Deserialize only fills fields; button targets
 * are resolved by callbacks after the build.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Engine.h"
#include "engine/core/Serialization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace eng {

// ------------------------------------------------------------------ Selectable

void Selectable::Awake() {
    // Falls back to a Graphic on the same object only when no reference was set; a stale one is
    // not replaced.
    if (!targetGraphic_ && !targetGraphic_.IsStale()) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // Forces the next UpdateState past its early return, so the tint is applied again even if the
    // state has the same value as before.
    stateApplied_ = false;
    UpdateState();
}

void Selectable::OnDisable() {
    // The input flags are dropped so that a control enabled again does not come back highlighted
    // or pressed. greyed_ stays, because it must keep matching what GreySubtree last wrote.
    pointerInside_ = pointerDown_ = selected_ = false;
    if (Graphic* g = targetGraphic_.get()) g->SetTint(Color::White());
    stateApplied_ = false;
}

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    // pointerInside_ is kept: switched on again under the pointer, the control shows Highlighted,
    // not Pressed.
    if (!on) pointerDown_ = false;
    UpdateState();
}

bool Selectable::IsInteractable() const {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    return CanvasGroup::Of(gameObject()).interactable;
}

Graphic* Selectable::targetGraphic() const {
    return targetGraphic_.get();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    // The graphic being let go would otherwise keep this control's last tint.
    if (Graphic* old = targetGraphic_.get(); old && old != g) old->SetTint(Color::White());
    targetGraphic_ = g;
    stateApplied_ = false;
    UpdateState();
}

void Selectable::SetTransition(Transition t) {
    transition_ = t;
    stateApplied_ = false;
    // UpdateState returns before tinting when the transition is None, so the old tint has to be
    // cleared here.
    if (t == Transition::None)
        if (Graphic* g = targetGraphic_.get()) g->SetTint(Color::White());
    UpdateState();
}

void Selectable::SetColors(const ColorBlock& c) {
    colors_ = c;
    stateApplied_ = false;
    UpdateState();
}

// The order of the tests is the priority. A held control whose pointer has left stays Pressed, and
// one that is both selected and hovered shows Highlighted.
Selectable::State Selectable::ComputeState() const {
    if (!IsInteractable()) return State::Disabled;
    if (pointerDown_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    if (selected_) return State::Selected;
    return State::Normal;
}

void Selectable::GreySubtree(Transform* t, bool grey) {
    for (const auto& c : t->gameObject()->components())
        if (auto* g = dynamic_cast<Graphic*>(c.get())) g->SetGreyed(grey);
    for (int i = 0; i < t->childCount(); ++i) {
        Transform* child = t->GetChild(i);
        // A control on this one greys itself.
        if (child->gameObject()->GetComponent<Selectable>()) continue;
        // Skipping a child that has a Selectable also skips everything beneath it, so nested
        // controls keep their own grey state.
        GreySubtree(child, grey);
    }
}

void Selectable::UpdateState() {
    if (!gameObject()) return;
    // Recorded before the early return, so both versions are current even when the state turns out
    // unchanged.
    groupsSeen_ = CanvasGroup::Version();
    structureSeen_ = GameObject::StructureVersion();
    State s = ComputeState();
    if (s == state_ && stateApplied_) return;
    state_ = s;
    stateApplied_ = true;
    // The subtree is walked only on entering or leaving Disabled; Normal to Pressed costs no walk.
    // This comes before the transition test, so greying also works with Transition::None or
    // without a target graphic.
    if (const bool grey = s == State::Disabled; grey != greyed_) {
        greyed_ = grey;
        GreySubtree(transform(), grey);
    }
    if (transition_ != Transition::ColorTint) return;
    Graphic* g = targetGraphic_.get();
    if (!g) return;
    Color c = colors_.normal;
    switch (s) {
        case State::Normal:
            c = colors_.normal;
            break;
        case State::Highlighted:
            c = colors_.highlighted;
            break;
        case State::Pressed:
            c = colors_.pressed;
            break;
        case State::Selected:
            c = colors_.selected;
            break;
        case State::Disabled:
            c = colors_.disabled;
            break;
    }
    // The multiplier scales alpha too, and each channel is clamped: with 2, (0.4, 0.6, 1, 0.5)
    // becomes (0.8, 1, 1, 1).
    const float m = colors_.colorMultiplier;
    g->SetTint({Clamp01(c.r * m), Clamp01(c.g * m), Clamp01(c.b * m), Clamp01(c.a * m)});
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    if (IsInteractable() && selectsOnPress())
        if (Engine* en = Engine::TryCurrent())
            en->eventSystem().SetSelectedGameObject(gameObject());
    pointerDown_ = true;
    UpdateState();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    pointerDown_ = false;
    UpdateState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    UpdateState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    UpdateState();
}

void Selectable::OnSelect(BaseEventData&) {
    selected_ = true;
    UpdateState();
}

void Selectable::OnDeselect(BaseEventData&) {
    selected_ = false;
    UpdateState();
}

namespace {
void ReadColorBlock(FieldReader& f, ColorBlock& b) {
    if (!f.Has("colors")) return;
    const Json& j = f.fields()["colors"];
    if (!j.is_object()) {
        f.Error("colors", "expected an object of colours");
        return;
    }
    FieldReader sub(j, f.context(), f.owner());
    sub.Read("normal", b.normal);
    sub.Read("highlighted", b.highlighted);
    sub.Read("pressed", b.pressed);
    sub.Read("selected", b.selected);
    sub.Read("disabled", b.disabled);
    sub.Read("colorMultiplier", b.colorMultiplier);
}
}  // namespace

void Selectable::Deserialize(FieldReader& f) {
    f.Read("interactable", interactable_);
    f.ReadRef("targetGraphic", targetGraphic_);
    f.ReadEnum("transition", transition_,
               {{"None", int(Transition::None)}, {"ColorTint", int(Transition::ColorTint)}});
    ReadColorBlock(f, colors_);
}

// ------------------------------------------------------------------ Button

void Button::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button == PointerButton::Left && IsInteractable())
        if (Engine* en = Engine::TryCurrent()) en->eventSystem().pressedButton = gameObject();
}

void Button::OnPointerUp(PointerEventData& e) {
    Selectable::OnPointerUp(e);
    if (Engine* en = Engine::TryCurrent())
        if (en->eventSystem().pressedButton.get() == gameObject())
            en->eventSystem().pressedButton = nullptr;
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    Press();
}

void Button::Press() {
    // Tested here rather than in OnPointerClick, so a direct call to Press obeys it too.
    if (!IsInteractable()) return;
    // Copies: a call may destroy this button's object (closing its panel); the object lives until
    // the end of the frame, and the copies keep the list intact for this walk.
    std::vector<PersistentCall> calls = persistent_;
    // The hook runs before the persistent calls, and onClick listeners come last.
    if (Engine* e = Engine::TryCurrent())
        if (const auto& hook = e->eventSystem().buttonClickHook) hook(*this);
    for (auto& c : calls)
        if (GameObject* t = c.target.get()) t->SendMessage(c.message, c.argument);
    onClick.Invoke();
}

void Button::Deserialize(FieldReader& f) {
    Selectable::Deserialize(f);
    if (!f.Has("onClick")) return;
    const Json& list = f.fields()["onClick"];
    if (!list.is_array()) {
        f.Error("onClick", "expected a list of {\"target\", \"message\", \"argument\"}");
        return;
    }
    for (const Json& entry : list) {
        if (!entry.is_object() || !entry.contains("target") || !entry["target"].is_string() ||
            !entry.contains("message") || !entry["message"].is_string() ||
            (entry.contains("argument") && !entry["argument"].is_string())) {
            f.Error("onClick",
                    "expected {\"target\": path, \"message\": name, \"argument\": text}");
            // A malformed entry is reported and skipped; the rest of the list is still read.
            continue;
        }
        persistent_.push_back(PersistentCall{
            {}, entry["message"].get<std::string>(), entry.value("argument", std::string())});
        // An index stays valid when later push_backs reallocate the vector. It counts kept
        // entries: if the first entry is malformed, the second gets index 0.
        const size_t index = persistent_.size() - 1;
        const std::string path = entry["target"].get<std::string>();
        BuildContext* ctx = &f.context();
        // The Ref lets the callback notice that the button has gone by the time it runs.
        Ref<Button> self = this;
        ctx->AfterBuild([ctx, self, index, path] {
            Button* b = self.get();
            if (!b) return;
            Transform* t = ctx->ResolvePath(*b, path);
            if (!t) {
                ctx->Error(*b, "onClick", "path '" + path + "' does not resolve");
                // The entry stays in the list with an empty target, which Press passes over.
                return;
            }
            b->persistent_[index].target = t->gameObject();
        });
    }
}

// ------------------------------------------------------------------ Toggle

Graphic* Toggle::graphic() const {
    return graphic_.get();
}

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.get()) g->SetEnabled(isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Deserialize sets isOn_ without touching the graphic, so the two are brought together here.
    ShowGraphic();
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
    // Setting the current value notifies nobody. Otherwise isOn_ and the graphic change before the
    // event, so listeners see the new value.
    if (isOn_ == on) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    // SetIsOn has no such test, so code can still change a toggle the user cannot click.
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::Deserialize(FieldReader& f) {
    Selectable::Deserialize(f);
    f.Read("isOn", isOn_);
    f.ReadRef("graphic", graphic_);
}

ENG_REGISTER_COMPONENT(Button);
ENG_REGISTER_COMPONENT(Toggle);

}  // namespace eng
