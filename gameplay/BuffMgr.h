// BuffMgr: the single timer of every active buff. It keeps the buffs in order of addition,
// counts them down once a frame (BuffUpdate, called by the game controller), extends a buff when
// the same kind is granted again and ends it when its time is up.
//
// One process-wide instance, created on first use (Inst) and emptied whenever an engine is torn
// down: active buffs are not saved, a restart starts with none. A kind is a class derived from
// BaseBuff; kind tests are exact (a BattleDoubleBuff is not a DoubleBuff).
#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "gameplay/BaseBuff.h"

class BuffMgr {
  public:
    static BuffMgr& Inst();

    std::vector<std::shared_ptr<BaseBuff>> allbuffs;

    // A buff of the same kind active: the first one is extended by the whole new grant (also
    // while paused; an endless one is left as it is) and `buff` is dropped. Otherwise `buff` is
    // appended, its remaining time set to its duration, and started.
    void AddBuff(std::unique_ptr<BaseBuff> buff);
    bool HasBuff() const { return !allbuffs.empty(); }
    // A buff of exactly kind K is active (paused ones included).
    template <class K>
    bool HasBuff() const {
        return Find(typeid(K)) != nullptr;
    }
    bool HasBuff(const std::string& name) const { return GetBuff(name) != nullptr; }
    // The first active buff of kind K / with that name, or null.
    template <class K>
    K* GetBuff() const {
        return static_cast<K*>(Find(typeid(K)));
    }
    BaseBuff* GetBuff(const std::string& name) const;
    // A buff of kind K is active and the first one of it is not paused.
    template <class K>
    bool IsBuffRuning() const {
        const BaseBuff* b = Find(typeid(K));
        return b && !b->isPause;
    }
    // One frame: every buff active when the walk starts is visited once, in order: an endless
    // one gets Update(-1), a paused one nothing, any other counts down by the frame's game time,
    // gets Update(remaining) and, at 0 or below, leaves the list and ends. Buffs added meanwhile
    // wait for the next frame.
    void BuffUpdate();
    // The same with an explicit step (for tests and tools).
    void BuffUpdate(float delta);
    // Ends every active buff (End, in list order, paused ones included) and empties the list.
    void StopAllBuff();

  private:
    BaseBuff* Find(const std::type_info& kind) const;
    // Takes `b` out of the list; false when it is no longer there.
    bool Take(const BaseBuff* b);
};
