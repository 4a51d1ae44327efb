// IEnumeratorItem: a restartable routine slot. It holds at most one running routine on a host
// behaviour (the game passes the long-lived GameSupport object); starting a new one stops the old.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

class IEnumeratorItem {
  public:
    explicit IEnumeratorItem(eng::Behaviour* host = nullptr) : host_(host) {}

    // Stops the held routine, if any, then starts `routine` on the host and holds it. Without a
    // live host the routine is dropped with an error line.
    void Start(eng::Routine routine);
    // Stops the held routine if there is one.
    void Stop();
    // True while the held routine has not ended.
    bool IsRunning() const;
    void SetHost(eng::Behaviour* host) { host_ = host; }

  private:
    eng::Ref<eng::Behaviour> host_;
    eng::RoutineHandle item;
};
