// RankingListControl: the simulated leaderboard, on a persistent object (RankingListControl::Inst).
// Init builds it once the data is loaded: one rival per AIData row, with the saved run times,
// then the player (scored by the best height) in the last place; it advances the rivals once and
// sorts. From then on, every 30 seconds of play (Const::AIUpdateTime, strictly exceeded, the
// excess dropped) each rival gains a run time drawn from 0.6 to 1.4 and the list is re-sorted.
//
// Reorder sorts Members in place, descending by score, with a bubble sort that stops after a
// pass without swaps and keeps equal scores in their previous order; then it writes ranks 1..N
// and raises OnRankingListUpdate. Each sort starts from the previous order, so it is cheap when
// little changed. The main panel asks for one on every height refresh, when only the player's
// score can have changed: while no rival's score changed since the last sort, the player's entry
// alone is moved to the place the bubble sort would give it (past strictly lower scores upwards,
// strictly higher ones downwards), with the same result. When neither a rival's nor the player's
// score changed since a reorder that found the player where it was (State 0), there is nothing
// to write nor to redraw, and no event is raised.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"

class BaseMember;
class AIMember;
class PlayerMember;

class RankingListControl : public eng::Behaviour {
  public:
    static RankingListControl* Inst;
    static constexpr float kMinRunStep = 0.6f;
    static constexpr float kMaxRunStep = 1.4f;

    std::vector<AIMember*> AIMembers;
    PlayerMember* playerMember = nullptr;
    // Every entry, kept sorted.
    std::vector<BaseMember*> Members;
    float TimeValue = 0;
    bool IsInitFinish = false;

    ~RankingListControl() override;
    void Init();
    void Reorder();
    // Descending by score; equal scores keep their order.
    void BubbleSort(std::vector<BaseMember*>& array);
    // The six entries the ranking panel shows: the top six for ranks up to 5; else the top three
    // and the player with its neighbours (the last three when the player is last).
    std::vector<BaseMember*> GetRankingList() const;
    // Every rival gains a run time drawn from 0.6 to 1.4; then Reorder.
    void UpdateAI();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The frame step of the periodic advance (Update passes the frame's game time).
    void Advance(float delta);

  private:
    // Moves the player's entry to its place; the indices from `first` to `last` changed.
    void MovePlayer(size_t& first, size_t& last);
    std::vector<std::unique_ptr<BaseMember>> owned_;
    std::vector<double> scores_;  // scratch for the sort
    uint64_t rivalChanges_ = 0;   // counted by the rivals' SetTime
    uint64_t sortedChanges_ = ~uint64_t(0);
    size_t playerIndex_ = 0;
    double sortedPlayerScore_ = 0;  // the player's score at the last reorder
};
