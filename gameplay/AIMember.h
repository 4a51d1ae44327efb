// AIMember: a simulated rival of the ranking list. Its score grows exponentially with its run
// time: BaseValue x e^(0.005 x RunTime), the exponential in single precision, the product in
// double (it doubles every ~138.6 units). The run time is kept in the saved record
// (PlayerData::AIActiveTimes[Index]).
#pragma once

#include <cstdint>

#include "gameplay/BaseMember.h"

class AIData;

class AIMember : public BaseMember {
  public:
    const AIData* Data = nullptr;
    float RunTime = 0;
    double score = 0;
    int Index = 0;
    // Counts every score change of the list's rivals (set by the list that owns the rival).
    uint64_t* changes = nullptr;

    std::string Name() const override;
    double Score() const override { return score; }
    // RunTime += value; the score is recomputed and the run time saved.
    void SetTime(float value);
};
