/*
 * Holds the active buffs and runs their life: AddBuff starts or extends one, BuffUpdate counts it
 * down, and End runs only after the buff has left the list. Callbacks may therefore change the
 * list freely.
 */
#include "gameplay/BuffMgr.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

BuffMgr& BuffMgr::Inst() {
    static std::unique_ptr<BuffMgr> inst;
    if (!inst) {
        // Registered once per process; otherwise each new instance after a teardown would add
        // another reset.
        static const bool resetRegistered = [] {
            eng::Engine::AddStaticReset([] { inst.reset(); });
            return true;
        }();
        (void)resetRegistered;
        inst = std::make_unique<BuffMgr>();
    }
    return *inst;
}

BaseBuff* BuffMgr::Find(const std::type_info& kind) const {
    for (const auto& b : allbuffs) {
        // typeid needs the object itself to see its real class; on the pointer it would give only
        // the pointer type.
        const BaseBuff& buff = *b;
        if (typeid(buff) == kind) return b.get();
    }
    return nullptr;
}

BaseBuff* BuffMgr::GetBuff(const std::string& name) const {
    for (const auto& b : allbuffs)
        if (b->Name == name) return b.get();
    return nullptr;
}

void BuffMgr::AddBuff(std::unique_ptr<BaseBuff> buff) {
    if (!buff) return;
    const BaseBuff& added = *buff;
    if (BaseBuff* e = Find(typeid(added))) {
        if (e->duration == -1) return;
        // A 60 s buff with 20 s left that is granted 60 s more has a duration of 120 and 80 s
        // remaining.
        e->duration += buff->duration;
        e->startTime += buff->duration;
        e->DurationAdd();
        return;
    }
    BaseBuff* b = buff.get();
    b->startTime = b->duration;
    allbuffs.push_back(std::move(buff));
    b->Start();
}

bool BuffMgr::Take(const BaseBuff* b) {
    auto it =
        std::find_if(allbuffs.begin(), allbuffs.end(), [b](const auto& p) { return p.get() == b; });
    if (it == allbuffs.end()) return false;
    allbuffs.erase(it);
    return true;
}

void BuffMgr::BuffUpdate() {
    BuffUpdate(eng::Time::deltaTime());
}

void BuffMgr::BuffUpdate(float delta) {
    if (allbuffs.empty()) return;
    // The walk goes over the buffs present when it starts (held, so none is freed under it); a
    // buff's own callbacks may end or add buffs, so each one is looked up again before use.
    std::vector<std::shared_ptr<BaseBuff>> walk = allbuffs;
    auto present = [this](const BaseBuff* b) {
        return std::any_of(allbuffs.begin(), allbuffs.end(),
                           [b](const auto& p) { return p.get() == b; });
    };
    for (const auto& held : walk) {
        BaseBuff* b = held.get();
        if (!present(b)) continue;
        if (b->duration == -1) {
            b->Update(-1);
            continue;
        }
        if (b->isPause) continue;
        b->startTime -= delta;
        b->Update(b->startTime);
        // Taking it out first lets End add the same kind as a fresh buff instead of extending the
        // finished one. Take fails if Update already removed it, so End does not run twice.
        if (b->startTime <= 0 && Take(b)) b->End();
    }
}

void BuffMgr::StopAllBuff() {
    std::vector<std::shared_ptr<BaseBuff>> ending = std::move(allbuffs);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly. Buffs added by
    // an End below enter this new list and stay active.
    allbuffs.clear();
    for (auto& b : ending) b->End();
}
