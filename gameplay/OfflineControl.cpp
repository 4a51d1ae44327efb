#include "gameplay/OfflineControl.h"

#include <algorithm>
#include <cmath>

#include "data/DataContral.h"
#include "data/PlayerData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "ui/OfflinePanel.h"
#include "ui/UIRoot.h"

ENG_REGISTER_COMPONENT(OfflineControl);

OfflineControl* OfflineControl::Inst = nullptr;

namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
// Ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
constexpr uint64_t kLocalMask = 0x8000'0000'0000'0000ULL;
constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFULL;
// Ticks that wrap below zero when a local time near year 1 is converted to universal time.
constexpr int64_t kTicksCeiling = 0x4000'0000'0000'0000LL;

int64_t TicksOfUtc(double utcSeconds) {
    return kUnixEpochTicks + int64_t(std::llround(utcSeconds * double(kTicksPerSecond)));
}

// The instant of a stamp as universal ticks since year 1, whatever its local mark.
int64_t UtcTicksOf(int64_t stamp) {
    uint64_t bits = uint64_t(stamp);
    int64_t ticks = int64_t(bits & kTicksMask);
    if ((bits & kLocalMask) != 0 && ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
    return ticks;
}

int64_t LocalTicksNow() {
    const eng::Clock& clock = eng::Engine::Current().clock();
    double utc = clock.NowUtcSeconds();
    return TicksOfUtc(utc) + eng::Clock::UtcOffsetAt(utc) * kTicksPerSecond;
}

}  // namespace

int64_t OfflineControl::ToBinaryLocal(double utcSeconds) {
    int64_t ticks = TicksOfUtc(utcSeconds);  // the local time converted to universal time
    if (ticks < 0) ticks += kTicksCeiling;
    return int64_t(uint64_t(ticks) | kLocalMask);
}

int64_t OfflineControl::LocalTicksOf(int64_t stamp) {
    uint64_t bits = uint64_t(stamp);
    int64_t ticks = int64_t(bits & kTicksMask);
    if ((bits & kLocalMask) == 0) return ticks;
    if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
    double utc = double(ticks - kUnixEpochTicks) / double(kTicksPerSecond);
    return ticks + eng::Clock::UtcOffsetAt(utc) * kTicksPerSecond;
}

void OfflineControl::Awake() {
    if (Inst && Inst != this && !Inst->gameObject()->IsDestroyRequested()) {
        // The world scene loaded again (back from the home scene): the check of this run goes on
        // measuring; a second one would take the visit for an absence.
        duplicate_ = true;
        eng::GameObject::Destroy(gameObject());
        return;
    }
    Inst = this;
    // Time in other scenes (the home scene) is play: the check and its stamp live for the run.
    if (!transform()->parent()) eng::GameObject::DontDestroyOnLoad(gameObject());
}

void OfflineControl::Start() {
    if (!duplicate_) Init();
}

void OfflineControl::OnApplicationFocus(bool hasFocus) {
    if (duplicate_) return;
    if (!hasFocus) SaveTime();  // the last moment of play
    hasFocus_ = hasFocus;
    if (hasFocus) Init();
}

void OfflineControl::OnDestroy() {
    if (listening_)
        EvtDispatcher::RemoveListener(Events::OnTimeChange,
                                      EvtListener::Bind(this, &OfflineControl::SaveTime));
    if (Inst == this) Inst = nullptr;
}

void OfflineControl::SaveTime(const EvtArgs&) {
    PlayerData* data = DataContral::playerData.get();
    if (!data || !hasFocus_) return;
    const int64_t now = ToBinaryLocal(eng::Engine::Current().clock().NowUtcSeconds());
    // While the device clock is behind the latest moment of play recorded, that moment stays:
    // the stretch in between was counted once already (played, or paid as time away) and must
    // not count again when the clock comes forward.
    if (data->OfflineTime != 0 && UtcTicksOf(data->OfflineTime) > UtcTicksOf(now)) return;
    data->OfflineTime = now;
}

double OfflineControl::GetOfflineTime() const {
    PlayerData* data = DataContral::playerData.get();
    if (!data) return 0;
    double minutes =
        double(LocalTicksNow() - LocalTicksOf(data->OfflineTime)) / double(kTicksPerSecond) / 60.0;
    eng::Log::Debug("offline minutes: ", minutes);
    return ClampOfflineMinutes(minutes, kMaxOfflineMinutes);
}

double OfflineControl::ClampOfflineMinutes(double minutes, double capMinutes) {
    if (!(minutes > 0) || !(capMinutes > 0)) return 0;
    return std::min(minutes, capMinutes);
}

void OfflineControl::Init() {
    PlayerData* data = DataContral::playerData.get();
    const double away = data && data->OfflineTime != 0 ? GetOfflineTime() : 0;
    // Earnings shown before and not collected (the run ended with the panel open) come back.
    const bool waiting = data && data->OfflineMoney > 0;
    if (away > kOfflineMinutes || waiting) {
        if (UIRoot* root = UIRoot::Inst) {
            // Measured before the stamp below moves to now: this absence is handed over once.
            if (OfflinePanel* panel = root->Add<OfflinePanel>())
                panel->SetTime(away > kOfflineMinutes ? away : 0);
        } else {
            eng::Log::Error("OfflineControl: no interface root to open the offline panel");
        }
    }
    SaveTime();
    if (!listening_) {
        listening_ = true;
        EvtDispatcher::AddListener(Events::OnTimeChange,
                                   EvtListener::Bind(this, &OfflineControl::SaveTime));
    }
}
