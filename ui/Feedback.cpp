/*
 * Adds short, purely visual effects to UI elements, timed in real time so that they ignore the
 * game's time scale. Celebrate plays its sound first and then calls Burst and Punch, which return
 * early when nothing is drawn. Burst gathers its stars under one temporary object, lets each star
 * run its own tweens, and removes them all together by destroying that parent.
 */
#include "ui/Feedback.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "ui/GameColors.h"
#include "ui/GameSound.h"

namespace tween = eng::tween;

namespace {

constexpr float kBurstSeconds = 0.6f;

// The stars' own randomness: the game's seeded random numbers stay untouched.
float Rand() {
    // A xorshift generator: the state must never be zero, or it would stay zero. The fixed start
    // value gives the same sequence in each run.
    static uint32_t state = 0x9E3779B9u;
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Keeps the top 24 bits, which a float holds exactly, so the result runs from 0 up to but not
    // including 1.
    return float(state >> 8) / float(1u << 24);
}

bool Drawn() {
    eng::Engine* e = eng::Engine::TryCurrent();
    return e && e->renderer();
}

}  // namespace

void Feedback::Celebrate(eng::Transform* at, const std::string& sound, int stars) {
    GameSound::Play(sound);
    Burst(at, stars);
    Punch(at);
}

void Feedback::Punch(eng::Transform* at, float amount) {
    // A punch returns to the scale it found at its start, so starting one while `at` is being
    // tweened could leave it at the wrong size. Any running tween on `at` blocks it, not only a
    // punch.
    if (!at || !Drawn() || tween::IsTweening(at)) return;
    tween::PunchScale(at, {amount, amount, amount}, 0.35f, 6, 0.6f).SetRealtime();
}

void Feedback::PopIn(eng::Transform* at) {
    if (!at || !Drawn()) return;
    // The scale at the call is taken as the full size, so `at` must be at rest. A scale of 1
    // starts at 0.6 and grows back to 1.
    const eng::Vec3 full = at->localScale();
    at->SetLocalScale(full * 0.6f);
    tween::Scale(at, full, 0.3f).SetEase(eng::Ease::OutBack).SetRealtime();
}

void Feedback::Burst(eng::Transform* at, int stars, float reach) {
    if (!at || !Drawn()) return;
    eng::Canvas* canvas = eng::Canvas::DrawingCanvasOf(at->gameObject());
    if (!canvas) return;
    eng::GameObject* burst = eng::GameObject::Create("Burst", canvas->transform(), true);
    eng::Vec3 centre = at->position();
    // The position of a rect is its pivot, which need not lie in the middle, so the centre is
    // computed from the rect and converted to world space.
    if (const eng::RectTransform* rt = at->gameObject()->rectTransform()) {
        const eng::Vec2 c = rt->rect().center();
        centre = rt->TransformPoint({c.x, c.y, 0});
    }
    burst->transform()->SetPosition(centre);
    burst->transform()->SetAsLastSibling();
    const std::vector<eng::Color> colors = GameColorList("Burst.Stars");
    for (int i = 0; i < stars; ++i) {
        eng::GameObject* star = eng::GameObject::Create("Star", burst->transform(), true);
        auto* image = star->AddComponent<eng::Image>();
        image->SetSprite("Panels/BurstStar");
        image->SetRaycastTarget(false);
        // GameColorList returns at least one colour, so the modulo never divides by zero. With 3
        // colours, star 3 takes the first one again.
        image->SetColor(colors[size_t(i) % colors.size()]);
        const float size = 22 + 20 * Rand();
        star->rectTransform()->SetSizeDelta({size, size});
        // Each star has its own slice of the circle and strays over at most half of it: with 14
        // stars a slice is about 25.7 degrees. The distance below is 55 to 100 % of `reach`, so
        // 93.5 to 170 by default.
        const float angle = 6.2831853f * (float(i) + 0.5f * Rand()) / float(stars);
        const float r = reach * (0.55f + 0.45f * Rand());
        star->transform()->SetLocalScale({0.4f, 0.4f, 1});
        tween::LocalMove(star->transform(), {std::cos(angle) * r, std::sin(angle) * r, 0},
                         kBurstSeconds)
            .SetEase(eng::Ease::OutCubic)
            .SetRealtime();
        // The star is fully grown after 0.24 s, starts to fade at 0.3 s and is gone at 0.6 s, when
        // its move ends too.
        tween::Scale(star->transform(), 1.1f, kBurstSeconds * 0.4f)
            .SetEase(eng::Ease::OutBack)
            .SetRealtime();
        tween::Fade(image, 0, kBurstSeconds * 0.5f).SetDelay(kBurstSeconds * 0.5f).SetRealtime();
    }
    eng::Ref<eng::GameObject> ref(burst);
    // Animates nothing and serves as a real-time timer. The reference is checked at the end
    // because the burst may already have been destroyed along with its canvas.
    tween::To(
        burst, [] { return 0.0f; }, [](float) {}, 1.0f, kBurstSeconds)
        .SetRealtime()
        .OnComplete([ref] {
            if (eng::GameObject* b = ref.get()) eng::GameObject::Destroy(b);
        });
}
