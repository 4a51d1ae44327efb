#include "gameplay/RankingListControl.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/EvtDispatcher.h"
#include "data/Const.h"
#include "data/DataContral.h"
#include "data/GameConfigurations.pb.h"
#include "data/PlayerData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Serialization.h"
#include "engine/core/Time.h"
#include "gameplay/AIMember.h"
#include "gameplay/PlayerMember.h"

ENG_REGISTER_COMPONENT(RankingListControl);

RankingListControl* RankingListControl::Inst = nullptr;

RankingListControl::~RankingListControl() = default;

void RankingListControl::Awake() {
    Inst = this;
}

void RankingListControl::OnDestroy() {
    if (Inst == this) Inst = nullptr;
}

void RankingListControl::Init() {
    const GameConfigurations* tables = DataContral::ExcleData.get();
    PlayerData* data = DataContral::playerData.get();
    if (!tables || !data) {
        eng::Log::Error("RankingListControl.Init: the tables and the record are not loaded");
        return;
    }
    TimeValue = 0;
    sortedChanges_ = ~uint64_t(0);
    owned_.clear();
    AIMembers.clear();
    Members.clear();
    int rows = tables->m_aidata_size();
    if (data->AIActiveTimes.size() != size_t(rows)) {
        // Every slot but the player's needs a rival: a saved list of another length is read as
        // far as it goes and the rest start at 0.
        eng::Log::Error("RankingListControl.Init: ", data->AIActiveTimes.size(),
                        " saved run times for ", rows, " rivals");
        data->AIActiveTimes.resize(size_t(rows), 0.0f);
    }
    Members.reserve(size_t(rows) + 1);
    for (int i = 0; i < rows; ++i) {
        auto rival = std::make_unique<AIMember>();
        rival->IsPlayer = false;
        rival->rank = 0;
        rival->Index = i;
        rival->Data = &tables->m_aidata(i);
        rival->changes = &rivalChanges_;
        rival->RunTime = 0;
        rival->SetTime(data->AIActiveTimes[size_t(i)]);
        AIMembers.push_back(rival.get());
        Members.push_back(rival.get());
        owned_.push_back(std::move(rival));
    }
    auto player = std::make_unique<PlayerMember>();
    playerMember = player.get();
    Members.push_back(player.get());
    owned_.push_back(std::move(player));
    UpdateAI();
    Reorder();
    IsInitFinish = true;
}

void RankingListControl::UpdateAI() {
    for (AIMember* rival : AIMembers) rival->SetTime(eng::Random::Range(kMinRunStep, kMaxRunStep));
    Reorder();
}

void RankingListControl::Update() {
    Advance(eng::Time::deltaTime());
}

void RankingListControl::Advance(float delta) {
    if (!IsInitFinish) return;
    TimeValue += delta;
    if (TimeValue > Const::AIUpdateTime) {
        UpdateAI();
        TimeValue = 0;
    }
}

void RankingListControl::BubbleSort(std::vector<BaseMember*>& array) {
    const size_t n = array.size();
    // Scores do not change during a sort: read each once and move them along with the entries.
    scores_.resize(n);
    bool comparable = true;
    for (size_t i = 0; i < n; ++i) {
        scores_[i] = array[i]->Score();
        comparable = comparable && !std::isnan(scores_[i]);
    }
    if (comparable) {
        // The order the bubble sort below gives (highest first, equal scores in the order they
        // had), from a stable sort. The periodic advance leaves the list nearly sorted, which an
        // insertion sort puts in order in a few steps per entry; a list far from sorted (a
        // thousand rivals at every start) goes to the library's sort.
        std::vector<std::pair<double, BaseMember*>> entries(n);
        for (size_t i = 0; i < n; ++i) entries[i] = {scores_[i], array[i]};
        size_t descents = 0;  // neighbours out of order
        for (size_t i = 1; i < n; ++i) descents += scores_[i - 1] < scores_[i];
        bool sorted = false;
        if (descents <= n / 16 + 8) {
            size_t moves = 0;
            const size_t budget = 8 * n;
            for (size_t i = 1; i < n && moves <= budget; ++i) {
                const std::pair<double, BaseMember*> entry = entries[i];
                size_t j = i;
                for (; j > 0 && entries[j - 1].first < entry.first; --j)
                    entries[j] = entries[j - 1];
                entries[j] = entry;
                moves += i - j;
            }
            sorted = moves <= budget;
        }
        if (!sorted) {
            for (size_t i = 0; i < n; ++i) entries[i] = {scores_[i], array[i]};
            std::stable_sort(entries.begin(), entries.end(),
                             [](const auto& a, const auto& b) { return a.first > b.first; });
        }
        for (size_t i = 0; i < n; ++i) array[i] = entries[i].second;
        return;
    }
    // A score that is not a number compares neither way: the passes keep it where they meet it.
    for (size_t i = 0; i + 1 < n; ++i) {
        bool swapped = false;
        for (size_t j = 0; j + 1 < n - i; ++j) {
            if (scores_[j] < scores_[j + 1]) {
                std::swap(scores_[j], scores_[j + 1]);
                std::swap(array[j], array[j + 1]);
                swapped = true;
            }
        }
        if (!swapped) break;
    }
}

void RankingListControl::Reorder() {
    size_t first = 0, last = Members.size();
    const bool rivalsSorted = sortedChanges_ == rivalChanges_ && playerIndex_ < Members.size() &&
                              Members[playerIndex_] == playerMember;
    if (rivalsSorted && playerMember->Score() == sortedPlayerScore_ && playerMember->State == 0 &&
        playerMember->rank == int(playerIndex_) + 1) {
        // Nothing moved since the last reorder, which recorded no movement either: every rank
        // write would store what the entry holds and the listeners would redraw what they show.
        return;
    }
    if (rivalsSorted) {
        MovePlayer(first, last);
    } else {
        BubbleSort(Members);
        sortedChanges_ = rivalChanges_;
        for (size_t i = 0; i < Members.size(); ++i)
            if (Members[i] == playerMember) playerIndex_ = i;
    }
    // Every entry's rank is written; a rival whose rank did not change is passed by (its write
    // would store the same number), the player always gets the write that records its movement.
    for (size_t i = first; i < last && i < Members.size(); ++i)
        if (Members[i]->rank != int(i) + 1 && !Members[i]->IsPlayer)
            Members[i]->SetRank(int(i) + 1);
    if (playerMember && playerIndex_ < Members.size()) {
        playerMember->SetRank(int(playerIndex_) + 1);
        sortedPlayerScore_ = playerMember->Score();
    }
    EvtDispatcher::Trigger(Events::OnRankingListUpdate);
}

void RankingListControl::MovePlayer(size_t& first, size_t& last) {
    size_t k = playerIndex_;
    const double score = playerMember->Score();
    first = last = k;
    while (k > 0 && Members[k - 1]->Score() < score) {
        std::swap(Members[k - 1], Members[k]);
        --k;
    }
    while (k + 1 < Members.size() && Members[k + 1]->Score() > score) {
        std::swap(Members[k + 1], Members[k]);
        ++k;
    }
    first = std::min(first, k);
    last = std::max(last, k) + 1;
    playerIndex_ = k;
}

std::vector<BaseMember*> RankingListControl::GetRankingList() const {
    std::vector<BaseMember*> out;
    const int L = int(Members.size());
    if (!playerMember || L == 0) return out;
    const int p = playerMember->Rank();
    std::vector<int> indices;
    if (p <= 5) {
        indices = {0, 1, 2, 3, 4, 5};
    } else if (p == L) {
        indices = {0, 1, 2, L - 3, L - 2, L - 1};
    } else {
        indices = {0, 1, 2, p - 2, p - 1, p};
    }
    for (int i : indices)
        if (i >= 0 && i < L) out.push_back(Members[size_t(i)]);
    return out;
}
