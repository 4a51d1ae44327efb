/*
 * Runs the draw as a strip of slots scrolling past a centre point, with the outcome decided by
 * whichever slot lies there once selection opens. Init stores the candidates and starts the ISpin
 * coroutine, which only changes Scale and IsStartSelect over time; Update reads both each frame to
 * move, recycle, scale and finally pick. The chosen skin travels as the slot object's name:
 * SetIndex writes it, and Update parses it back into CurrentIndex. IFinish then waits and calls
 * CloseBtnCB, which hands the index to the skin panel. The candidates must be stored before Start,
 * because SetIndex does nothing while Indexs is empty.
 */
#include "ui/UnlockSkinPanel.h"
#include "ui/Feedback.h"
#include "ui/GameSound.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "data/DataContral.h"
#include "data/ResourcesConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Serialization.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "services/MaxADHandler.h"
#include "ui/GameColors.h"
#include "ui/SkinPanel.h"
#include "ui/UIRoot.h"

ENG_REGISTER_COMPONENT(UnlockSkinPanel);

namespace {

eng::Image* ImageAt(eng::Transform* parent, const char* path) {
    eng::Transform* t = parent ? parent->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<eng::Image>() : nullptr;
}

// Returns a pointer into the list, or null when the index is out of range. The sign is tested
// before the cast, since -1 as size_t would become a huge number. The entry found may itself be an
// empty sprite, so callers test both the pointer and what it points to.
const eng::SpritePtr* Pick(const std::vector<eng::SpritePtr>& list, int index) {
    return index >= 0 && size_t(index) < list.size() ? &list[size_t(index)] : nullptr;
}

}  // namespace

void UnlockSkinPanel::Awake() {
    RootTra = FindElement("Root");
    ViewportImg = FindComponent<eng::Image>("Root/Scroll View/Viewport");
    if (eng::Transform* content = FindElement("Root/Scroll View/Viewport/Content"))
        ContentTra = content->gameObject()->rectTransform();
    scrollRect = FindComponent<eng::ScrollRect>("Root/Scroll View");
    if (eng::Transform* advanced = FindElement("Root/Advanced")) {
        Advanced = advanced->gameObject();
        advanced->gameObject()->SetActive(false);
    }
    // Children starts in the sibling order of the strip, and Recycle changes both together; Update
    // depends on that order when it takes the first slot that qualifies.
    if (eng::RectTransform* content = ContentTra.get())
        for (int i = 0; i < content->childCount(); ++i)
            if (eng::RectTransform* slot = content->GetChild(i)->gameObject()->rectTransform())
                Children.emplace_back(slot);
}

void UnlockSkinPanel::Init(SkinType skin, std::vector<int> indexs) {
    MaxADHandler::Inst()->IsPause = true;
    skinType = skin;
    Indexs = std::move(indexs);
    // The pause is already set here, but closing through UIRoot runs this panel's Close, which
    // lifts it again.
    if (Indexs.empty() || Children.empty() || !ContentTra) {
        eng::Log::Error("UnlockSkinPanel: ",
                        Indexs.empty() ? "no locked skin to draw from" : "no strip of slots",
                        "; closed without unlocking");
        if (UIRoot::Inst) UIRoot::Inst->Close<UnlockSkinPanel>();
        return;
    }
    // Update leaves the strip still until this is set.
    spinning_ = true;
    StartCoroutine(ISpin());
}

void UnlockSkinPanel::Start() {
    BasePanel::Start();
    for (size_t i = 0; i < Children.size(); ++i)
        if (eng::RectTransform* slot = Children[i].get()) SetIndex(slot, int(i));
}

void UnlockSkinPanel::SetIndex(eng::Transform* tra, int /*index*/) {
    if (!tra || Indexs.empty()) return;
    // The upper bound has to be exclusive: with 3 candidates the draw must give 0, 1 or 2 to stay
    // inside Indexs.
    const int skin = Indexs[size_t(eng::Random::Range(0, int(Indexs.size())))];
    // Colour skins have no icon lists here, so only the name changes for them. For hats and
    // glasses, a missing sprite leaves the image as it was while the name still takes the new
    // index.
    if (skinType != SkinType::Color)
        if (const ResourcesConfig* config = DataContral::Config.get()) {
            const bool hat = skinType == SkinType::Hat;
            const auto* icon = Pick(hat ? config->HatIcons : config->GlassIcons, skin);
            const auto* grey = Pick(hat ? config->GreyHatIcons : config->GreyGlassIcons, skin);
            if (eng::Image* i = ImageAt(tra, "Icon"); i && icon && *icon) i->SetSprite(*icon);
            if (eng::Image* i = ImageAt(tra, "GreyIcon"); i && grey && *grey) i->SetSprite(*grey);
        }
    tra->gameObject()->SetName(std::to_string(skin));
}

eng::Routine UnlockSkinPanel::ISpin() {
    Scale = 1;
    co_await eng::WaitForSeconds(kFullSpeedTime);
    // The tween runs beside this coroutine, which does not wait for it. The delay below therefore
    // counts from the start of the slowing, and selection opens 4 + 2 = 6 s after the spin began,
    // with Scale at 0.25 for about the last second.
    eng::tween::To(
        this, [this] { return Scale; }, [this](float v) { Scale = v; }, kSlowScale, kSlowTime)
        .SetEase(eng::Ease::Linear);
    co_await eng::WaitForSeconds(kSelectDelay);
    IsStartSelect = true;
}

void UnlockSkinPanel::Recycle() {
    eng::RectTransform* content = ContentTra.get();
    for (int n = 0; n < 2 && !Children.empty(); ++n) {
        // The handle is copied before the erase, which destroys the element it came from.
        eng::Ref<eng::RectTransform> first = Children.front();
        Children.erase(Children.begin());
        Children.push_back(first);
        if (eng::RectTransform* slot = first.get()) {
            slot->SetAsLastSibling();
            SetIndex(slot, int(Children.size()) - 1);
        }
    }
    // Taking two slots off the front lets the layout pull the rest left, so the strip moves right
    // by X = (0.5 * 150 + 20) * 2 = 190 to cancel that. At x = -252 it goes to -62, and the
    // remaining slots appear not to jump.
    eng::Vec2 p = content->anchoredPosition();
    content->SetAnchoredPosition({p.x + X, p.y});
    eng::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
}

void UnlockSkinPanel::Update() {
    eng::RectTransform* content = ContentTra.get();
    if (!spinning_ || IsFinish || !content) return;
    // At most one recycle happens per frame. At full speed 190 units take 0.38 s, so this keeps up
    // with any shorter frame.
    if (content->anchoredPosition().x < kRecycleX) Recycle();
    eng::Vec2 p = content->anchoredPosition();
    content->SetAnchoredPosition({p.x - kSpeed * Scale * eng::Time::deltaTime(), p.y});
    // Rebuilt at once so that the slot positions measured below belong to the strip's new place.
    eng::LayoutRebuilder::ForceRebuildLayoutImmediate(content);

    eng::Transform* view = scrollRect ? scrollRect->transform() : content->parent();
    float nearestX = 1e9f;
    const eng::RectTransform* nearest = nullptr;
    for (const auto& ref : Children) {
        eng::RectTransform* slot = ref.get();
        if (!slot) continue;
        // Measured in the view's local space, so 0 is the view's own origin and the distances are
        // in its units. A slot at x = 150 gets a = 0.5, hence scale 0.75 and a half-opaque grey
        // icon; at 0 the grey icon is fully transparent.
        const float x = view ? view->InverseTransformPoint(slot->position()).x : 0;
        const float a = std::min(std::fabs(x) / kFadeDistance, 1.0f);
        const float s = 1 + a * (MinScale - 1);
        slot->SetLocalScale(s);
        if (eng::Image* grey = ImageAt(slot, "GreyIcon")) grey->SetColor({1, 1, 1, a});
        if (std::fabs(x) < nearestX) nearestX = std::fabs(x), nearest = slot;
        // Scale above 0.99 means a below 0.02, that is less than 6 units from the centre. The test
        // stays shut until IsStartSelect, so slots crossing earlier only tick.
        if (s > kWinScale && IsStartSelect) {
            if (eng::GameObject* fx = Advanced.get()) fx->SetActive(true);
            GameSound::Play("Stop");
            Reveal(slot);
            // From the next frame Update returns early, so the strip stands still and the punch
            // tween below is not overwritten by the per-frame scaling.
            IsFinish = true;
            const std::string& name = slot->gameObject()->name();
            int won = -1;
            auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), won);
            // The whole name must be a number: "12" gives 12, while "12a" stops at the letter and
            // gives -1.
            if (ec != std::errc() || end != name.data() + name.size()) won = -1;
            CurrentIndex = won;
            eng::tween::PunchScale(slot, {0.5f, 0.5f, 0.5f}, 0.4f, 1, 1);
            StartCoroutine(IFinish());
            break;
        }
    }
    // A tick each time another slot passes the centre.
    if (!IsFinish && nearest && nearest != tickSlot_) {
        // The first slot found is only remembered, so the spin does not open with a tick. The
        // stored pointer is compared but never dereferenced.
        if (tickSlot_) GameSound::Play("Tick", 0.6f);
        tickSlot_ = nearest;
    }
}

// Purely visual apart from the sound, which plays even when the picture is skipped for lack of an
// icon, a root or a renderer. The winning index does not depend on it.
void UnlockSkinPanel::Reveal(eng::Transform* slot) {
    GameSound::Play("Unlock");
    eng::Image* icon = ImageAt(slot, "Icon");
    eng::Transform* root = RootTra.get();
    if (!icon || !root || !eng::Engine::Current().renderer()) return;
    // The prize, large over the strip: a soft glow, the picture popping in, a burst of stars.
    eng::GameObject* reveal = eng::GameObject::Create("Reveal", root, true);
    // The group hangs under Root rather than under the slot, so it takes the slot's position but
    // not its punch scaling.
    reveal->transform()->SetPosition(slot->position());
    eng::GameObject* glow = eng::GameObject::Create("Glow", reveal->transform(), true);
    auto* glowImage = glow->AddComponent<eng::Image>();
    glowImage->SetSprite("Panels/Star");
    glowImage->SetColor(GameColor("UnlockSkin.Glow"));
    glowImage->SetRaycastTarget(false);
    glow->rectTransform()->SetSizeDelta({420, 420});
    // The turn lasts 2.4 s, longer than the 1.2 s before the panel closes, so at normal game speed
    // the glow is still rotating when it goes.
    eng::tween::LocalRotate(glow->transform(), {0, 0, 180}, 2.4f)
        .SetEase(eng::Ease::Linear)
        .SetRealtime();
    eng::GameObject* picture = eng::GameObject::Create("Picture", reveal->transform(), true);
    auto* image = picture->AddComponent<eng::Image>();
    image->SetSprite(icon->sprite());
    image->SetRaycastTarget(false);
    image->SetPreserveAspect(true);
    picture->rectTransform()->SetSizeDelta({280, 280});
    // Glow and picture are children of this object, so one tween from 0.2 to 1 makes both pop in
    // together.
    reveal->transform()->SetLocalScale({0.2f, 0.2f, 1});
    eng::tween::Scale(reveal->transform(), 1.0f, 0.35f).SetEase(eng::Ease::OutBack).SetRealtime();
    Feedback::Burst(reveal->transform(), 22, 300);
}

eng::Routine UnlockSkinPanel::IFinish() {
    co_await eng::WaitForSeconds(kCloseDelay);
    CloseBtnCB();
}

void UnlockSkinPanel::CloseBtnCB() {
    // Read before the close, so nothing of this panel is needed once it has been unlisted and
    // marked for destruction. The skin panel is looked up afterwards and may be absent, in which
    // case nothing is unlocked.
    const int won = CurrentIndex;
    if (UIRoot::Inst) {
        UIRoot::Inst->Close<UnlockSkinPanel>();
        if (SkinPanel* skins = UIRoot::Inst->Get<SkinPanel>()) skins->Unlock(won);
    }
}

void UnlockSkinPanel::Close() {
    MaxADHandler::Inst()->IsPause = false;
}
