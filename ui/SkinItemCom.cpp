/*
 * Draws one skin of a grid and turns a tap on it into a request to the open SkinPanel. Init must
 * come before ChangeState, since it sets Index, by which the lock state is looked up in the
 * SkinModel that Model() picks for the item's kind. A tap changes nothing here by itself: BtnCB
 * hands an index to SkinPanel::SelectItem, which updates the model and calls ChangeState back on
 * the items of the grid.
 */
#include "ui/SkinItemCom.h"

#include <string>

#include "data/DataContral.h"
#include "data/PlayerModel.h"
#include "data/ResourcesConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "engine/scene/Localization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/SkinPanel.h"
#include "ui/UIRoot.h"

ENG_REGISTER_COMPONENT(SkinItemCom);

namespace {

// Gives null both when the child is missing and when it lacks the component; the same error is
// logged for either.
template <class T>
T* ChildComponent(eng::Transform* self, const char* path) {
    eng::Transform* t = self->Find(path);
    T* c = t ? t->gameObject()->GetComponent<T>() : nullptr;
    if (!c) eng::Log::Error("SkinItemCom: ", self->GetPath(), " has no ", path);
    return c;
}

eng::GameObject* ChildObject(eng::Transform* self, const char* path) {
    eng::Transform* t = self->Find(path);
    if (!t) eng::Log::Error("SkinItemCom: ", self->GetPath(), " has no ", path);
    return t ? t->gameObject() : nullptr;
}

// Points into the list instead of copying the entry. With 5 icons, indices 0 to 4 give an entry;
// -1 and 5 give null, and Init then leaves the picture as it is.
const eng::SpritePtr* Pick(const std::vector<eng::SpritePtr>& list, int index) {
    return index >= 0 && size_t(index) < list.size() ? &list[size_t(index)] : nullptr;
}

}  // namespace

void SkinItemCom::Deserialize(eng::FieldReader& fields) {
    fields.ReadEnum("skinType", skinType,
                    {{"Color", int(SkinType::Color)},
                     {"Hat", int(SkinType::Hat)},
                     {"Glass", int(SkinType::Glass)}});
}

void SkinItemCom::Awake() {
    FindElements();
}

void SkinItemCom::FindElements() {
    if (found_) return;
    // Set before the search, so a missing child is logged once and not looked for again on each
    // ChangeState.
    found_ = true;
    Btn = gameObject()->GetComponent<eng::Button>();
    if (!Btn) eng::Log::Error("SkinItemCom: ", transform()->GetPath(), " has no button");
    Lock = ChildObject(transform(), "Lock");
    Icon = ChildComponent<eng::Image>(transform(), "Icon");
    GreyIcons = ChildComponent<eng::Image>(transform(), "Lock/Image");
    Select = ChildObject(transform(), "Select");
    NameTxt = ChildComponent<eng::Text>(transform(), "Name");
    InfoTxt = ChildComponent<eng::Text>(transform(), "Info");
}

SkinModel* SkinItemCom::Model() const {
    PlayerModel* player = DataContral::Player.get();
    if (!player) return nullptr;
    switch (skinType) {
        case SkinType::Color:
            return &player->ColorModel;
        case SkinType::Hat:
            return &player->HatModel;
        case SkinType::Glass:
            return &player->GlassModel;
    }
    return nullptr;
}

void SkinItemCom::Init() {
    // The grids of the other tabs start hidden, and an object's set-up waits for its first
    // activation: the panel initialises every item at once.
    FindElements();
    // The order of the children in the layout decides which skin each one shows: the third child
    // gets 2, and with it icon 2 and ownership state 2. Moving a child gives it another skin.
    Index = transform()->GetSiblingIndex();
    if (const ResourcesConfig* config = DataContral::Config.get()) {
        const auto& icons = skinType == SkinType::Color ? config->ColorIcons
                            : skinType == SkinType::Hat ? config->HatIcons
                                                        : config->GlassIcons;
        const auto& greys = skinType == SkinType::Color ? config->GreyColorIcons
                            : skinType == SkinType::Hat ? config->GreyHatIcons
                                                        : config->GreyGlassIcons;
        if (const eng::SpritePtr* s = Pick(icons, Index); s && *s && Icon) Icon->SetSprite(*s);
        if (const eng::SpritePtr* s = Pick(greys, Index); s && *s && GreyIcons)
            GreyIcons->SetSprite(*s);
    }
    // The skin's name, when the localization table has one ("Skin/Hat0", ...).
    const char* kind = skinType == SkinType::Color ? "Color"
                       : skinType == SkinType::Hat ? "Hat"
                                                   : "Glass";
    eng::Localization& texts = eng::Engine::Current().localization();
    const std::string term = "Skin/" + std::string(kind) + std::to_string(Index);
    if (NameTxt && texts.Has(term)) NameTxt->SetText(texts.Get(term));
    // The skin panel calls Init once; the tap is attached once whatever happens.
    if (!initialised_) bindings_.Button(Btn.get(), this, [this] { BtnCB(); });
    initialised_ = true;
}

void SkinItemCom::ChangeState(bool isSelect) {
    FindElements();
    IsSelect = isSelect;
    if (eng::GameObject* s = Select.get()) s->SetActive(isSelect);
    const SkinModel* model = Model();
    // Without a model the skin counts as locked: the lock shows and the button is off.
    const bool owned = model && model->GetState(Index);
    if (eng::GameObject* l = Lock.get()) l->SetActive(!owned);
    if (eng::Button* b = Btn.get()) b->SetInteractable(owned);
}

// Lasts until the next ChangeState, which sets the button again from ownership.
void SkinItemCom::Hide() {
    if (eng::Button* b = Btn.get()) b->SetInteractable(false);
}

void SkinItemCom::BtnCB() {
    SkinPanel* panel = UIRoot::Opened<SkinPanel>();
    if (!panel) return;
    // A body colour can be replaced but not taken off, so its index is sent even when worn, and
    // SelectItem then returns without a change.
    if (skinType == SkinType::Color) {
        panel->SelectItem(Index, false);
        return;
    }
    const SkinModel* model = Model();
    // SelectItem ignores the index already worn, so taking off needs a value of its own: with hat
    // 3 worn, a tap on item 3 sends -1 and a tap on item 4 sends 4.
    panel->SelectItem(model && model->CurrentIndex() == Index ? -1 : Index, false);
}
