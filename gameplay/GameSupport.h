// GameSupport: the game clock and autosave, on a persistent object that lives for the whole run.
//
// Every frame it adds the frame's game time to two accumulators: when the save accumulator
// exceeds 60 s the record is saved (DataContral::SaveData) and the accumulator restarts at 0;
// when the second accumulator reaches 1 s, OnTimeChange is raised and it restarts at 0 (the time
// beyond the full second is dropped, so the event comes at most once a frame and slightly less
// often than once a second). The record is also saved whenever the application gains or loses
// focus and when it quits. Saving does nothing until the record is loaded. Long-running routines
// of other services run on this object (IEnumeratorItem).
#pragma once

#include "engine/core/Behaviour.h"

class GameSupport : public eng::Behaviour {
  public:
    // The service; set when its object is created.
    static GameSupport* Inst;

    // Set by Init (start-up, once the data is loaded).
    bool InitFinish = false;
    // Seconds since the last periodic save.
    float SaveTimeValue = 0;
    // Seconds since the last OnTimeChange.
    float UpdateTimeValue = 0;

    void Init();
    void Save();

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // Advances both accumulators by `delta` seconds of game time (the frame's step).
    void Advance(float delta);
};
