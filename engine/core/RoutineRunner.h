// The scheduler of routines (stage 7 of the frame). Each routine belongs to a behaviour and ends
// with it; see Routine.h for the rules routines follow.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {

class Behaviour;

class RoutineRunner {
  public:
    ~RoutineRunner();
    // Runs `routine` until its first wait and keeps it if it did not end there.
    RoutineHandle Start(Behaviour* owner, Routine routine);
    // Ends a routine now (or as soon as it returns, when it is the one running). Stale handles
    // are ignored.
    void Stop(RoutineHandle handle);
    void StopAll(const Behaviour* owner);
    bool IsRunning(RoutineHandle handle) const;
    // Resumes every routine whose wait is over. Routines started meanwhile wait for the next run.
    void Run();
    size_t count() const;
    void Clear();

  private:
    // Which clock a routine's wait reads: a routine waiting for game or real seconds is resumed
    // only once that clock reaches `until`, which the run compares without resuming it.
    enum class Clock : uint8_t { Any, Game, Real };
    struct Entry {
        uint64_t id;
        Ref<Behaviour> owner;
        const Behaviour* ownerKey;
        Routine::Handle handle;
        bool stopped = false;
        Clock clock = Clock::Any;
        double until = 0;
    };
    bool IsExecuting(uint64_t id) const;
    // Notes what `e`'s routine waits for now (the innermost nested routine's wait).
    static void NoteWait(Entry& e);
    void MarkStopped(Entry& e);
    void Sweep();

    std::vector<Entry> entries_;
    bool anyStopped_ = false;  // Sweep has something to remove
    std::vector<uint64_t> executing_;
    uint64_t nextId_ = 1;
    int runDepth_ = 0;
};

}  // namespace eng
