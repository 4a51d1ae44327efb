/*
 * Scores the player from the live record and turns successive rank writes into a movement.
 */
#include "gameplay/PlayerMember.h"

#include "data/DataContral.h"
#include "data/PlayerData.h"

double PlayerMember::Score() const {
    const PlayerData* data = DataContral::playerData.get();
    return data ? double(data->MaxPlayerHight) : 0.0;
}

void PlayerMember::SetRank(int value) {
    // Compared before rank is overwritten; 5 followed by 3 gives 1.
    State = value < rank ? 1 : value == rank ? 0 : -1;
    rank = value;
}
