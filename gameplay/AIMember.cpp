/*
 * Advances a rival's run time and derives its score from the total, so the saved time is enough to
 * rebuild the score.
 */
#include "gameplay/AIMember.h"

#include <cmath>

#include "data/DataContral.h"
#include "data/GameConfigurations.pb.h"
#include "data/PlayerData.h"

std::string AIMember::Name() const {
    return Data ? Data->name() : std::string();
}

void AIMember::SetTime(float value) {
    RunTime = RunTime + value;
    // Without Data the base is 0, and so is the score.
    double base = Data ? Data->basevalue() : 0.0;
    score = base * double(std::exp(0.005f * RunTime));
    if (changes) ++*changes;
    if (PlayerData* data = DataContral::playerData.get())
        if (Index >= 0 && size_t(Index) < data->AIActiveTimes.size())
            data->AIActiveTimes[size_t(Index)] = RunTime;
}
