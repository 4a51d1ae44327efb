#include "ui/UIRoot.h"

#include <cxxabi.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/EvtDispatcher.h"
#include "data/Const.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Serialization.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Localization.h"
#include "engine/scene/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "gameplay/GameContral.h"
#include "gameplay/HomeControl.h"
#include "gameplay/VFX.h"
#include "tutorial/TutorialPanel.h"
#include "ui/GameColors.h"
#include "ui/LoadPanel.h"
#include "ui/MainPanel.h"
#include "ui/UIGraphicRaycaster.h"

ENG_REGISTER_COMPONENT(UIRoot);

UIRoot* UIRoot::Inst = nullptr;

static_assert(UIRoot::kLastAutomaticLayer < TutorialPanel::kSortLayer &&
                  UIRoot::kLastAutomaticLayer < LoadPanel::kSortLayer,
              "automatic sort layers must stay below the fixed ones");

// GetNumStr indexes this table by its count of divisions, so the order is the meaning. The loop
// fills two runs of 26: k = 0 gives u[5] "aa" and u[31] "ba", k = 25 gives u[30] "az" and u[56]
// "bz", the last entry.
const std::array<std::string, 57> UIRoot::units = [] {
    std::array<std::string, 57> u;
    u[0] = "";
    u[1] = "K";
    u[2] = "m";
    u[3] = "b";
    u[4] = "t";
    for (int k = 0; k < 26; ++k) {
        u[size_t(5 + k)] = std::string{'a', char('a' + k)};
        u[size_t(31 + k)] = std::string{'b', char('a' + k)};
    }
    return u;
}();

namespace {

// The main scene is loaded: its game controller exists (the boot and home scenes have none).
bool GameControllerExists() {
    return GameContral::Inst != nullptr;
}

}  // namespace

// ------------------------------------------------------------------ set-up

void UIRoot::Awake() {
    Inst = this;
    // Applied to the topmost ancestor, so the whole tree that holds this object survives a scene
    // change.
    eng::GameObject::DontDestroyOnLoad(transform()->root()->gameObject());

    rectTransform = gameObject()->rectTransform();
    canvas = gameObject()->GetComponent<eng::Canvas>();
    Root = eng::RectTransform::From(transform()->Find("Root"));
    if (!Root) {
        eng::Log::Error("UIRoot: no child \"Root\" (a rectangle); panels go under the root itself");
        Root = rectTransform;
    }
    if (eng::Transform* cam = transform()->Find("UICamera"))
        UICamera = cam->gameObject()->GetComponent<eng::Camera>();
    if (!UICamera) eng::Log::Error("UIRoot: no camera at \"UICamera\"");
    Banner = transform()->Find("Banner");

    // Screens wider than 9:16 keep the reference height, narrower ones the reference width.
    if (auto* scaler = gameObject()->GetComponent<eng::CanvasScaler>()) {
        const eng::Engine& e = eng::Engine::Current();
        // The max keeps a height of 0 from dividing by zero. 1080 x 1920 gives exactly 0.5625 and
        // matches the width; 1536 x 2048 gives 0.75 and matches the height.
        float aspect = float(e.screenWidth()) / float(std::max(e.screenHeight(), 1));
        scaler->SetMatchWidthOrHeight(aspect > 0.5625f ? 1.0f : 0.0f);
    }
    BackEvts.clear();
}

void UIRoot::OnDestroy() {
    // The test keeps a second root that is destroyed from clearing the pointer to the one in use.
    if (Inst == this) Inst = nullptr;
}

std::string UIRoot::ClassName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so the pointer must release it with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && demangled ? demangled.get() : type.name();
    // Layout names carry no namespace: "a::b::ShopPanel" becomes "ShopPanel".
    size_t colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

// ------------------------------------------------------------------ panels

void UIRoot::Prune() {
    // A panel whose destruction has been requested counts as gone although its object may still
    // exist. After this call each entry is non-null, which lets the callers dereference entries
    // without a test.
    std::erase_if(m_currentUI,
                  [](const eng::Ref<BasePanel>& ref) { return !ref || ref->IsDestroyRequested(); });
}

BasePanel* UIRoot::Find(const std::type_info& type) {
    Prune();
    for (const auto& ref : m_currentUI) {
        BasePanel* p = ref.get();
        if (typeid(*p) == type) return p;
    }
    return nullptr;
}

BasePanel* UIRoot::Open(const std::type_info& type) {
    const std::string name = ClassName(type);
    eng::Resources& resources = eng::Engine::Current().resources();
    auto layout = resources.LoadPrefab("UI/" + name);
    if (!layout) {
        eng::Log::Error("UIRoot.Add: no layout UI/", name);
        return nullptr;
    }
    // Building the instance runs the panel's Awake: it finds its elements.
    eng::GameObject* go = resources.Instantiate(layout, Root);
    BasePanel* panel = nullptr;
    for (const auto& c : go->components()) {
        auto* p = dynamic_cast<BasePanel*>(c.get());
        if (p && typeid(*p) == type) panel = p;
    }
    if (!panel) {
        eng::Log::Error("UIRoot.Add: the layout UI/", name, " has no ", name, " component");
        eng::GameObject::Destroy(go);
        return nullptr;
    }

    // The automatic layer is taken before Init, so a panel that fixes its own layer in Init still
    // consumes one.
    int layer = panel->GetCurrentSortLayer();
    if (layer == -1) {
        if (currentUILayer + 2 > kLastAutomaticLayer) RenumberAutomaticLayers();
        currentUILayer = std::min(currentUILayer + 2, kLastAutomaticLayer);
        layer = currentUILayer;
        panel->SetCurrentSortLayer(layer);
    }

    eng::RectTransform* rect = go->rectTransform();
    eng::Vec2 offsetMin, offsetMax;
    if (rect) {
        offsetMin = rect->offsetMin();
        offsetMax = rect->offsetMax();
    }
    if (go->transform()->parent() != Root) go->transform()->SetParent(Root, false);
    go->SetLayer(gameObject()->layer());
    if (rect) {
        rect->SetOffsetMin(offsetMin);
        rect->SetOffsetMax(offsetMax);
    }
    go->transform()->SetLocalPosition({0, 0, 0});
    go->transform()->SetLocalScale(1);

    auto* panelCanvas = go->GetComponent<eng::Canvas>();
    if (!panelCanvas) panelCanvas = go->AddComponent<eng::Canvas>();
    panelCanvas->SetRenderMode(eng::RenderMode::ScreenSpaceCamera);
    panelCanvas->SetWorldCamera(UICamera ? UICamera->gameObject() : nullptr);
    panelCanvas->SetOverrideSorting(true);
    panelCanvas->SetSortingOrder(layer);
    auto* raycaster = go->AddComponent<UIGraphicRaycaster>();
    raycaster->SetLayerMask(eng::Layers::Bit(eng::Layers::UI));
    raycaster->SetIgnoreReversedGraphics(false);

    m_currentUI.emplace_back(panel);
    panel->Init();
    panel->Show();
    return panel;
}

void UIRoot::RenumberAutomaticLayers() {
    Prune();
    std::vector<BasePanel*> automatic;
    for (const auto& ref : m_currentUI)
        if (ref->GetCurrentSortLayer() >= 0 && ref->GetCurrentSortLayer() <= kLastAutomaticLayer)
            automatic.push_back(ref.get());
    std::stable_sort(automatic.begin(), automatic.end(), [](BasePanel* a, BasePanel* b) {
        return a->GetCurrentSortLayer() < b->GetCurrentSortLayer();
    });
    currentUILayer = 0;
    for (BasePanel* p : automatic) {
        const int old = p->GetCurrentSortLayer();
        currentUILayer = std::min(currentUILayer + 2, kLastAutomaticLayer);
        // Inner canvases drawn at the panel's own layer (the main panel's money bar) move with it.
        for (eng::Canvas* c : p->gameObject()->GetComponentsInChildren<eng::Canvas>(true))
            if (c->gameObject() != p->gameObject() && c->overrideSorting() &&
                c->sortingOrder() == old)
                c->SetSortingOrder(currentUILayer);
        p->SetCurrentSortLayer(currentUILayer);
    }
}

void UIRoot::CloseFirst(const std::type_info& type) {
    Prune();
    for (auto it = m_currentUI.begin(); it != m_currentUI.end(); ++it) {
        BasePanel* p = it->get();
        if (typeid(*p) != type) continue;
        // The entry goes first, so whatever Destroy sets off, and the main-screen test after it,
        // see a list without this panel. The erase invalidates the iterator, hence the pointer
        // taken beforehand and the return without another loop step.
        m_currentUI.erase(it);
        p->Destroy();
        if (ChackIsMainPanel()) {
            EvtDispatcher::Trigger(Events::OnBackMainPanel);
            eng::Log::Debug("Back!");
            // The routine runs on the root, not on the closing panel, so it outlives that panel's
            // object.
            StartCoroutine(IPopup());
        }
        return;
    }
}

bool UIRoot::ChackIsMainPanel() {
    // Until the main scene is loaded the answer is no, so offers added earlier stay queued.
    if (!GameControllerExists()) return false;
    Prune();
    if (m_currentUI.size() == 1) {
        BasePanel* only = m_currentUI[0].get();
        return typeid(*only) == typeid(MainPanel);
    }
    if (m_currentUI.size() == 2) {
        BasePanel* second = m_currentUI[1].get();
        return typeid(*second) == typeid(TutorialPanel);
    }
    return false;
}

void UIRoot::AddBackEvts(std::function<void()> cb) {
    // An empty std::function throws when called, so it is refused here, before it can enter the
    // queue.
    if (!cb) return;
    // On the main screen the action runs at once, ahead of actions that are still queued.
    if (ChackIsMainPanel())
        cb();
    else
        BackEvts.push_back(std::move(cb));
}

eng::Routine UIRoot::IPopup() {
    co_await eng::NextFrame{};
    // Tested again because a panel may have been opened, or the scene changed, during the frame
    // waited.
    if (!ChackIsMainPanel() || BackEvts.empty()) co_return;
    // The action is moved out and its entry removed before the call, since it may itself add to
    // BackEvts. Only one runs per return: if it opens a panel, closing that panel brings the next
    // one.
    std::function<void()> action = std::move(BackEvts.front());
    BackEvts.pop_front();
    action();
}

// ------------------------------------------------------------------ positions

eng::Vec3 UIRoot::GetUIPos(eng::Vec3 worldPos) const {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return worldPos;
    // Only x and y of the screen point are used for the plane; its depth matters only in the
    // fallback, which returns the point whole.
    eng::Vec3 screen = cam->WorldToScreenPoint(worldPos);
    eng::Vec3 onPlane;
    if (Root && eng::RectTransformUtility::ScreenPointToWorldPointInRectangle(
                    Root, {screen.x, screen.y}, onPlane))
        return onPlane;
    return screen;
}

eng::Vec2 UIRoot::ScreenToUIPos(eng::Vec2 screenPos) const {
    eng::Vec2 local;
    if (rectTransform && eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                             rectTransform, screenPos, local))
        return local;
    return {0, 0};
}

// ------------------------------------------------------------------ formatting

namespace {

// `v` (finite) rounded to `decimals` places, halves away from zero, as fixed-point text. The
// rounding looks at the value's first `precision` significant decimal digits, the way the value
// reads, not at the binary fraction behind them: 1.005 rounds to 1.01.
std::string FixedHalfAway(double v, int decimals, int precision) {
    // The sign is set aside and the magnitude rounded, which makes halves move away from zero on
    // both sides.
    bool negative = std::signbit(v);
    double a = std::fabs(v);
    std::string n;  // the rounded value times 10^decimals, as decimal digits
    if (a == 0) {
        n = "0";
    } else {
        // The digits as "%.*e" prints them (to_chars with a precision is specified to), without
        // printf's cost: numbers are formatted on every frame the player grows.
        char buf[64];
        // One byte of the buffer is held back for the terminator written below. The precision
        // counts digits after the point, so precision - 1 yields `precision` significant digits.
        const auto written = std::to_chars(buf, buf + sizeof buf - 1, a,
                                           std::chars_format::scientific, precision - 1);
        if (written.ec == std::errc{})
            *written.ptr = '\0';
        else
            std::snprintf(buf, sizeof buf, "%.*e", precision - 1, a);
        std::string digits;
        const char* p = buf;
        for (; *p && *p != 'e'; ++p)
            if (*p >= '0' && *p <= '9') digits += *p;
        int exponent = std::atoi(p + 1);
        // For 1.005 with 2 decimals the exponent is 0 and keep is 3: "100" is kept, the next digit
        // 5 rounds it to "101", and the point makes it "1.01".
        int keep = exponent + 1 + decimals;  // digits left of the rounding point
        if (keep >= int(digits.size())) {
            // The rounding point lies at or past the last known digit, so there is nothing to
            // round and zeros fill the missing places.
            n = digits + std::string(size_t(keep) - digits.size(), '0');
        } else if (keep >= 0) {
            // keep can be 0, which leaves n empty: 0.6 with no decimals has first digit 6, and the
            // carry below inserts the "1".
            n = digits.substr(0, size_t(keep));
            if (digits[size_t(keep)] >= '5') {
                // Carries through trailing nines: 9.996 to 2 decimals keeps "999", turns it into
                // "000" and puts a 1 in front, giving "10.00".
                int i = int(n.size()) - 1;
                while (i >= 0 && n[size_t(i)] == '9') n[size_t(i--)] = '0';
                if (i < 0)
                    n.insert(n.begin(), '1');
                else
                    ++n[size_t(i)];
            }
        }
        // An empty n means the value rounded away entirely, as 0.3 or 0.04 does with no decimals;
        // it becomes "0".
        size_t first = n.find_first_not_of('0');
        n = first == std::string::npos ? "0" : n.substr(first);
    }
    if (n == "0") negative = false;  // no "-0"
    if (decimals > 0) {
        // Guarantees one digit before the point: 0.05 arrives as "5", is padded to "005" and reads
        // "0.05".
        if (n.size() < size_t(decimals) + 1) n.insert(0, size_t(decimals) + 1 - n.size(), '0');
        n.insert(n.size() - size_t(decimals), 1, '.');
    }
    return negative ? "-" + n : n;
}

// A whole number with at least `digits` digits (zeros in front), the sign before them.
std::string Padded(float whole, int digits) {
    // The zeros are added to the magnitude and the sign afterwards, so -5 at two digits is "-05".
    std::string d = FixedHalfAway(std::fabs(whole), 0, 9);
    if (int(d.size()) < digits) d.insert(0, size_t(digits) - d.size(), '0');
    return whole < 0 && d.find_first_not_of('0') != std::string::npos ? "-" + d : d;
}

}  // namespace

std::string UIRoot::Term(const std::string& term, const std::string& arg) {
    std::string text = eng::Engine::Current().localization().Get(term);
    const size_t at = text.find("{0}");
    if (at != std::string::npos) return text.replace(at, 3, arg);
    if (arg.empty()) return text;
    return text + " " + arg;
}

std::string UIRoot::HightStr(double hight, int index) {
    return GetNumStr(hight, index) + " " + Term(Const::WeightUnit);
}

std::string UIRoot::GetNumStr(double num, int index) {
    if (std::isnan(num)) return "0";
    if (std::isinf(num)) return num > 0 ? "∞" : "-∞";
    // Negative numbers of whatever size end here and get no unit. Rounding comes after this test,
    // so 999.6 with index 0 prints "1000", not "1.00K".
    if (num < 1000) return FixedHalfAway(num, index == 2 ? 2 : index == 1 ? 1 : 0, 15);
    size_t i = 0;
    // The second condition stops after 56 divisions, which keeps i inside the table. 1234567 is
    // divided twice, to 1.234567, and prints "1.23m".
    while (num >= 1000 && i + 1 < units.size()) {
        num /= 1000;
        ++i;
    }
    return FixedHalfAway(num, 2, 15) + units[i];
}

std::string UIRoot::GetTimeStr(float s, bool remainMS) {
    if (std::isnan(s)) return "00:00";
    if (std::isinf(s)) return s > 0 ? "∞" : "-∞";
    // Whole parts are kept as floats (truncated toward zero): a cast to an integer type would be
    // undefined for values beyond its range.
    float days = std::trunc(s / 86400.0f);
    // Each step leaves only the remainder for the next unit: 93784 s is 1 day and 7384 s, then 2
    // hours and 184 s, then 3 minutes and 4 s, printed "01:02:03:04".
    s = s - days * 86400.0f;
    float hours = std::trunc(s / 3600.0f);
    s = s - hours * 3600.0f;
    float minutes = std::trunc(s / 60.0f);
    float seconds = s - minutes * 60.0f;

    std::string text;
    if (days > 0) text += Padded(days, 2) + ":";
    if (days > 0 || hours > 0) text += Padded(hours, 2) + ":";
    text += Padded(minutes, 2) + ":";
    // Seconds read as the float prints: 7 significant digits, then rounded half away from zero.
    std::string sec = FixedHalfAway(seconds, 0, 7);
    bool negative = sec[0] == '-';
    // The sign is taken off so that the padding zeros go directly before the digits.
    if (negative) sec.erase(0, 1);
    size_t width = remainMS ? 4 : 2;
    if (sec.size() < width) sec.insert(0, width - sec.size(), '0');
    if (remainMS) sec.insert(sec.size() - 2, 1, ':');
    return text + (negative ? "-" : "") + sec;
}

void UIRoot::ShowWeightTips(float num, eng::Vec3 pos) {
    eng::Transform* tip = VFX::GetResources("WeightTips", Root);
    if (!tip) return;
    tip->SetPosition(pos);
    int dy = eng::Random::Range(-200, 50);
    int dx = eng::Random::Range(-100, 100);
    tip->SetLocalPosition(tip->localPosition() + eng::Vec3{float(dx), float(dy), 0});
    eng::Transform* image = tip->Find("Image");
    if (!image) return;
    image->SetLocalPosition({0, 0, 0});
    if (eng::Transform* t = image->Find("Text"))
        if (auto* text = t->gameObject()->GetComponent<eng::Text>())
            text->SetText(GetNumStr(num, 0));
    eng::tween::LocalMoveY(image, 80, 0.5f);
    PlaceWeightTip(tip, image, pos);
    DressWeightTip(image);
}

void UIRoot::DressWeightTip(eng::Transform* image) {
    // Drawing only: the tip is readable over the world (an outlined number), fades out at the
    // end of its rise, and is not drawn at all in the home scene.
    if (!eng::Engine::Current().renderer()) return;
    const float alpha = HomeControl::Inst ? 0.0f : 1.0f;
    auto fade = [alpha](eng::Graphic* g, float full = 1.0f) {
        if (!g) return;
        eng::tween::Kill(g);
        g->SetAlpha(full * alpha);
        if (alpha > 0) eng::tween::Fade(g, 0, 0.25f).SetDelay(0.4f);
    };
    fade(image->gameObject()->GetComponent<eng::Image>(), 0.6f);
    if (eng::Transform* t = image->Find("Icon")) fade(t->gameObject()->GetComponent<eng::Image>());
    if (eng::Transform* t = image->Find("Text")) {
        auto* text = t->gameObject()->GetComponent<eng::Text>();
        fade(text);
        if (text && !t->gameObject()->GetComponent<eng::Outline>()) {
            auto* outline = t->gameObject()->AddComponent<eng::Outline>();
            outline->SetEffectColor(GameColor("WeightTip.Outline"));
            outline->SetEffectDistance({2, -2});
        }
    }
}

void UIRoot::PlaceWeightTip(eng::Transform* tip, eng::Transform* image, eng::Vec3 pos) {
    // The tips come out on spots around and above the head, in turn, instead of piling up on
    // the face; a new one pushes the ones still rising further up, and no more than a few are
    // shown at once (the oldest goes early). Every run places them alike, drawn or not.
    eng::Engine& engine = eng::Engine::Current();
    // The spots, in canvas units from the point the tip is given (the body's root bone): an arc
    // above the head, taken in turn.
    static constexpr eng::Vec2 kSpots[] = {{0, 90}, {-95, 62}, {95, 62}, {-50, 124}, {50, 124}};
    constexpr int kShown = 4;
    constexpr float kPush = 44, kLife = 0.7f;
    const double now = engine.time().unscaledTime();
    std::erase_if(weightTips_, [&](const LiveTip& t) {
        return !t.tip || !t.tip->gameObject()->activeInHierarchy() || t.tip.get() == tip ||
               now - t.born >= kLife;
    });
    for (LiveTip& older : weightTips_) {
        older.lift += kPush;
        eng::tween::Kill(older.tip.get());
        eng::tween::LocalMove(older.tip.get(), {older.baseX, older.baseY + older.lift, 0}, 0.12f)
            .SetEase(eng::Ease::OutQuad);
    }
    while (int(weightTips_.size()) >= kShown) {
        // The oldest still shown fades at once, so the new one does not join a pile.
        if (eng::Transform* old = weightTips_.front().tip.get())
            if (eng::Transform* oldImage = old->Find("Image")) {
                for (eng::Graphic* g :
                     oldImage->gameObject()->GetComponentsInChildren<eng::Graphic>()) {
                    eng::tween::Kill(g);
                    eng::tween::Fade(g, 0, 0.1f);
                }
            }
        weightTips_.erase(weightTips_.begin());
    }
    // The tip comes out where the game scattered it and moves at once to its spot.
    const eng::Vec3 scattered = tip->localPosition();
    tip->SetPosition(pos);
    const eng::Vec2 spot = kSpots[weightTipSpot_++ % std::size(kSpots)];
    eng::Vec3 at = tip->localPosition() + eng::Vec3{spot.x, spot.y, 0};
    // Kept whole on the screen (a rival at the edge of a battle).
    if (const eng::RectTransform* area =
            tip->parent() ? tip->parent()->gameObject()->rectTransform() : nullptr) {
        const eng::Rect r = area->rect();
        constexpr float kHalfW = 95, kHalfH = 36;
        if (r.width > 2 * kHalfW) at.x = std::clamp(at.x, r.x + kHalfW, r.xMax() - kHalfW);
        if (r.height > 2 * kHalfH + 80)
            at.y = std::clamp(at.y, r.y + kHalfH, r.yMax() - kHalfH - 80);
    }
    tip->SetLocalPosition(scattered);
    eng::tween::Kill(tip);
    eng::tween::LocalMove(tip, at, 0.15f).SetEase(eng::Ease::OutQuad);
    weightTips_.push_back({eng::Ref<eng::Transform>(tip), now, at.x, at.y, 0});
    // A short pop as it appears.
    image->SetLocalScale({0.6f, 0.6f, 1});
    eng::tween::Scale(image, 1.0f, 0.12f).SetEase(eng::Ease::OutBack);
}
