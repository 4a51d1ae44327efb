#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Scene.h"
#include "engine/input/Gestures.h"
#include "engine/input/Input.h"
#include "engine/net/Web.h"
#include "engine/platform/Application.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/JavaBridge.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Localization.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SaveStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"

namespace eng {
namespace {
Engine* g_current = nullptr;

std::vector<std::function<void()>>& StaticResets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

Engine& Engine::Current() {
    return *g_current;
}
Engine* Engine::TryCurrent() {
    return g_current;
}

void Engine::AddStaticReset(std::function<void()> fn) {
    StaticResets().push_back(std::move(fn));
}

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      screenWidth_(config_.screenWidth),
      screenHeight_(config_.screenHeight),
      random_(config_.seed) {
    previous_ = g_current;
    g_current = this;
    activeScene_ = std::make_unique<Scene>("Untitled");
    persistentScene_ = std::make_unique<Scene>("DontDestroyOnLoad", true);
    clock_.Init(config_.headless, config_.clockStart);
    if (config_.headless && config_.clockStartUtc) clock_.StartAt(*config_.clockStartUtc);
    routines_ = std::make_unique<RoutineRunner>();
    tweens_ = std::make_unique<TweenManager>();
    animation_ = std::make_unique<AnimationSystem>();
    scenes_ = std::make_unique<SceneManager>(*this);
    resources_ = std::make_unique<Resources>(*this);
    localization_ = std::make_unique<Localization>(*this);
    eventSystem_ = std::make_unique<EventSystem>(*this);
    input_ = std::make_unique<Input>();
    gestures_ = std::make_unique<Gestures>();
    SaveStoreOptions storeOptions;
    storeOptions.backupOnThread = config_.platform.threads;
    storeOptions.writeAheadLog = config_.platform.writeAheadLog;
    storeOptions.onWritten = config_.platform.storageWritten;
    saveStore_ = std::make_unique<SaveStore>(config_.dataDir, storeOptions);
    prefs_ = std::make_unique<Prefs>(*saveStore_);
    web_ = std::make_unique<Web>(config_.headless, config_.contentDir);
    javaBridge_ = std::make_unique<RecordingJavaBridge>();
    audio_ = std::make_unique<RecordingAudio>();
    haptics_ = std::make_unique<RecordingHaptics>();
    application_ = std::make_unique<Application>(*this);
    // OpenSSL's first cipher use is slow; it is paid while the first scenes build. Last, so that
    // nothing after it can throw with the thread running.
    if (config_.platform.threads)
        cryptoPrepare_ = std::thread([] { Crypto::Prepare(); });
    else
        Crypto::Prepare();
}

Engine::~Engine() {
    if (cryptoPrepare_.joinable()) cryptoPrepare_.join();
    tearingDown_ = true;
    // Destroy hooks may create objects in either scene; those are destroyed too (bounded).
    for (int round = 0; round < 8; ++round) {
        activeScene_->DestroyAll();
        persistentScene_->DestroyAll();
        FlushDestroyed();
        if (activeScene_->rootCount() == 0 && persistentScene_->rootCount() == 0) break;
    }
    routines_->Clear();
    tweens_->Clear();
    for (auto& fn : teardown_) fn();
    for (auto& fn : StaticResets()) fn();
    // Subsystems go in reverse order of creation.
    application_.reset();
    haptics_.reset();
    audio_.reset();
    javaBridge_.reset();
    web_.reset();
    prefs_.reset();
    saveStore_.reset();
    gestures_.reset();
    input_.reset();
    eventSystem_.reset();
    localization_.reset();
    resources_.reset();
    scenes_.reset();
    animation_.reset();
    tweens_.reset();
    routines_.reset();
    g_current = previous_;
}

void Engine::SetScreenSize(int w, int h) {
    screenWidth_ = std::max(1, w);
    screenHeight_ = std::max(1, h);
}

void Engine::SetJavaBridge(std::unique_ptr<JavaBridge> b) {
    javaBridge_ = std::move(b);
}
void Engine::SetAudio(std::unique_ptr<Audio> a) {
    audio_ = std::move(a);
}
void Engine::SetHaptics(std::unique_ptr<Haptics> h) {
    haptics_ = std::move(h);
}

void Engine::Tick(double unscaledDelta) {
    // 1. time
    time_.Advance(unscaledDelta);
    clock_.Advance(unscaledDelta);
    // 2. messages
    web_->Pump();
    javaBridge_->Pump();
    // 3. input
    input_->BeginFrame();
    eventSystem_->Process(*input_);
    gestures_->Process(*input_);
    // 4. start, 5. update
    RunStarts();
    RunUpdates(false);
    // 6. tweens, 7. routines, 8. animation
    tweens_->Update(time_.deltaTime(), time_.unscaledDeltaTime());
    routines_->Run();
    animation_->Update(time_.deltaTime());
    // 9. late update
    RunUpdates(true);
    // 10. end of frame
    FlushDestroyed();
    scenes_->ProcessPending();
    FlushDestroyed();
    input_->EndFrame();
    // 11. render
    if (renderer_) renderer_->Render(*this);
}

// Each behaviour knows its slot in behaviours_ and whether it is queued for Start, so
// registering, unregistering and queueing cost the same however many behaviours there are.
void Engine::RegisterBehaviour(Behaviour* b) {
    b->engineSlot_ = behaviours_.size();
    b->registerSeq_ = ++registered_;
    behaviours_.push_back(b);
}

// Most behaviours (graphics, renderers) never update: the frame's walks never see them. A
// behaviour goes into each list after every entry registered before it (the lists keep the order
// of behaviours_; one starting late goes in among the earlier ones), and the entries it moved are
// renumbered.
void Engine::AddUpdater(Behaviour* b) {
    if (!b->receivesUpdates_) return;
    auto insert = [b](std::vector<Behaviour*>& list, auto slot) {
        size_t at = list.size();
        while (at > 0 && (!list[at - 1] || list[at - 1]->registerSeq_ > b->registerSeq_)) --at;
        list.insert(list.begin() + ptrdiff_t(at), b);
        for (size_t i = at; i < list.size(); ++i)
            if (list[i]) slot(list[i]) = i;
    };
    insert(updaters_, [](Behaviour* x) -> size_t& { return x->updateSlot_; });
    insert(lateUpdaters_, [](Behaviour* x) -> size_t& { return x->lateUpdateSlot_; });
}

// Empties `b`'s entry of `list` (a null that the next compaction removes) and forgets its slot.
static void ClearSlot(std::vector<Behaviour*>& list, size_t& slot, Behaviour* b, size_t& nulls) {
    if (slot < list.size() && list[slot] == b) {
        list[slot] = nullptr;
        ++nulls;
    }
    slot = SIZE_MAX;
}

void Engine::DropUpdater(Behaviour* b) {
    ClearSlot(updaters_, b->updateSlot_, b, nullUpdaters_);
    ClearSlot(lateUpdaters_, b->lateUpdateSlot_, b, nullLateUpdaters_);
}

void Engine::UnregisterBehaviour(Behaviour* b) {
    ClearSlot(behaviours_, b->engineSlot_, b, nullBehaviours_);
    DropUpdater(b);
    if (b->startQueued_) {
        b->startQueued_ = false;
        auto p = std::find(pendingStart_.begin(), pendingStart_.end(), b);
        if (p != pendingStart_.end()) *p = nullptr;
    }
}

void Engine::QueueStart(Behaviour* b) {
    if (b->startQueued_) return;
    b->startQueued_ = true;
    pendingStart_.push_back(b);
}

void Engine::RunStarts() {
    std::vector<Behaviour*> pending;
    pending.swap(pendingStart_);
    for (Behaviour* b : pending)
        if (b) b->startQueued_ = false;
    // Objects are only released at the end of the frame, so the pointers stay valid during this
    // walk; entries of behaviours released since they were queued were cleared by Unregister.
    for (Behaviour* b : pending) {
        if (!b) continue;
        if (b->started_ || b->IsDestroyRequested()) continue;
        if (!b->isActiveAndEnabled()) continue;  // queued again on its next OnEnable
        b->started_ = true;
        AddUpdater(b);
        b->RunHook("Start", [b] { b->Start(); });
    }
}

// Removes the null entries of `list` once they are more than an eighth of it (most behaviours
// leave the lists in their first frame, their hooks being the base versions); `renumber` gives
// each entry its new slot.
template <class Renumber>
static void Compact(std::vector<Behaviour*>& list, size_t& nulls, Renumber renumber) {
    if (nulls == 0 || nulls * 8 < list.size()) return;
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    for (size_t i = 0; i < list.size(); ++i) renumber(list[i], i);
    nulls = 0;
}

void Engine::RunUpdates(bool late) {
    std::vector<Behaviour*>& list = late ? lateUpdaters_ : updaters_;
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        // Entries are started behaviours (AddUpdater).
        if (!b || !b->enabled_ || b->IsDestroyRequested()) continue;
        if (!b->gameObject()->activeInHierarchy()) continue;
        if (late) {
            b->RunHook("LateUpdate", [b] { b->LateUpdate(); });
            // The hook turned out to be the base version: nothing to call in later frames.
            if (b->lateUpdateIsEmpty_ && lateUpdaters_[i] == b)
                ClearSlot(lateUpdaters_, b->lateUpdateSlot_, b, nullLateUpdaters_);
        } else {
            b->RunHook("Update", [b] { b->Update(); });
            if (b->updateIsEmpty_ && updaters_[i] == b)
                ClearSlot(updaters_, b->updateSlot_, b, nullUpdaters_);
        }
    }
    if (late) {
        Compact(updaters_, nullUpdaters_, [](Behaviour* b, size_t i) { b->updateSlot_ = i; });
        Compact(lateUpdaters_, nullLateUpdaters_,
                [](Behaviour* b, size_t i) { b->lateUpdateSlot_ = i; });
    }
    if (late && nullBehaviours_ > 64 && nullBehaviours_ * 4 > behaviours_.size()) {
        behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr),
                          behaviours_.end());
        for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->engineSlot_ = i;
        nullBehaviours_ = 0;
    }
}

void Engine::ForEachActiveBehaviour(const std::function<void(Behaviour&)>& fn) {
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || !b->awoken_ || b->IsDestroyRequested() || !b->isActiveAndEnabled()) continue;
        fn(*b);
    }
}

void Engine::SetFocus(bool hasFocus) {
    ForEachActiveBehaviour([&](Behaviour& b) {
        b.RunHook("OnApplicationFocus", [&] { b.OnApplicationFocus(hasFocus); });
    });
}

void Engine::SetPaused(bool paused) {
    ForEachActiveBehaviour([&](Behaviour& b) {
        b.RunHook("OnApplicationPause", [&] { b.OnApplicationPause(paused); });
    });
}

void Engine::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    ForEachActiveBehaviour(
        [&](Behaviour& b) { b.RunHook("OnApplicationQuit", [&] { b.OnApplicationQuit(); }); });
}

Scene& Engine::ReplaceActiveScene(const std::string& name) {
    activeScene_->DestroyAll();
    FlushDestroyed();
    activeScene_ = std::make_unique<Scene>(name);
    return *activeScene_;
}

GameObject* Engine::FindRootObject(const std::string& name) const {
    if (GameObject* g = activeScene_->FindRoot(name)) return g;
    return persistentScene_->FindRoot(name);
}

void Engine::RequestDestroy(Object* obj) {
    pendingDestroy_.push_back(obj->weak_from_this());
}

void Engine::FlushDestroyed() {
    // Hooks may request more destructions; keep going until the queue is empty.
    for (int round = 0; round < 16 && !pendingDestroy_.empty(); ++round) {
        std::vector<std::weak_ptr<Object>> batch;
        batch.swap(pendingDestroy_);
        for (auto& w : batch) {
            std::shared_ptr<Object> obj = w.lock();
            if (!obj) continue;
            if (auto* go = dynamic_cast<GameObject*>(obj.get())) {
                go->DestroyNow();
            } else if (auto* c = dynamic_cast<Component*>(obj.get())) {
                if (c->gameObject()) c->gameObject()->RemoveComponentNow(c);
            }
        }
    }
}

}  // namespace eng
