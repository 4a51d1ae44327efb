/*
 * Applies the game's rules to the saved record, with thresholds and rewards taken from the
 * configuration tables. The questions about upgrades, unlocks and tasks compute their answers from
 * the record at each call, so no cached state has to be kept in step. Changes to keys and height
 * tasks also trigger events, and ChackHightTask grants its keys through SetKey so that both kinds
 * of event are raised.
 */
#include "data/PlayerModel.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/EvtDispatcher.h"
#include "data/Const.h"
#include "data/DataContral.h"
#include "data/GameConfigurations.pb.h"
#include "data/PlayerData.h"
#include "services/MaxADHandler.h"

namespace {

// Before the tables are loaded the empty set is used, so no new item can be unlocked and the
// height tasks count as over.
const GameConfigurations& Tables() {
    static const GameConfigurations kEmpty;
    return DataContral::ExcleData ? *DataContral::ExcleData : kEmpty;
}

// Whole keys of a task reward, truncated toward zero (and kept inside int32).
int32_t RewardKeys(float reward) {
    // NaN would pass through the clamp and make the integer cast undefined. An infinite reward
    // also grants nothing instead of the int32 limit.
    if (!std::isfinite(reward)) return 0;
    double t = std::trunc(double(reward));
    t = std::clamp(t, double(std::numeric_limits<int32_t>::min()),
                   double(std::numeric_limits<int32_t>::max()));
    return int32_t(t);
}

}  // namespace

// The two lists hold addresses of this object's own members, which a copy would leave pointing at
// the old object; that is why copying is deleted. The tracks keep a pointer to the record, so it
// must outlive this model.
PlayerModel::PlayerModel(PlayerData& data)
    : Data(&data),
      MachineItem(1, data),
      UpPowerItem(2, data),
      OffineItem(3, data),
      WallsItem(1, {800, 40000, 200000}, data),
      FurnituresItem(2, {2000, 100000, 800000}, data),
      FloorsItem(3, {1500, 14000, 550000}, data),
      HighItems{&MachineItem, &UpPowerItem},
      HomeItems{&WallsItem, &FurnituresItem, &FloorsItem},
      ColorModel(data.Color),
      HatModel(data.Hat),
      GlassModel(data.Glass) {
    if (Data->Power > Data->MaxPlayerPower) Data->MaxPlayerPower = Data->Power;
}

bool PlayerModel::CanUpHomeItem() const {
    for (HomeItemModel* item : HomeItems)
        if (item->CanUp()) return true;
    return false;
}

bool PlayerModel::CanUpHighItem() const {
    return MachineItem.CanUp() || UpPowerItem.CanUp();
}

int PlayerModel::CanUpHighItemNum() const {
    return int(MachineItem.CanUp()) + int(UpPowerItem.CanUp());
}

bool PlayerModel::CanUnlockNewItem() const {
    int32_t i = CurrentWorld().ItemIndex;
    const auto& items = Tables().m_newitemdata();
    // An ItemIndex of -1 is valid and makes row 0 the next item. With 10 rows, index 8 still has a
    // next item and 9 does not. An empty table gives a limit of -1, so even -1 is refused and no
    // row is read.
    if (i < -1 || i >= items.size() - 1) return false;
    return items.Get(i + 1).unlockcoin() <= Data->Money;
}

WorldData& PlayerModel::CurrentWorld() const {
    return Data->CurrentWorld();
}

bool PlayerModel::CanUnlockNewSkin() const {
    return Data->KeyNum >= Const::UnlockSkinMoney;
}

void PlayerModel::AddItemEatNum() {
    Data->EatNum += 1;
    // The test above zero keeps a negative count from reporting, since -50 % 50 is also 0.
    if (Data->EatNum > 0 && Data->EatNum % 50 == 0) {
        int32_t level = CurrentWorld().CurrentItemIndex + 1;
        MaxADHandler::Inst()->SendEvent("level_loop",
                                        {{"eat_count", Data->EatNum},
                                         {"level_name", "Item" + std::to_string(level)},
                                         {"level_number", level}});
    }
}

int32_t PlayerModel::GetEventNum(const std::string& name, bool isAdd) {
    if (!Data->EventNum) Data->EventNum.emplace();
    // Indexing the map inserts a missing name at 0, so even a plain read adds an entry to the
    // record.
    int32_t& n = (*Data->EventNum)[name];
    if (isAdd) n += 1;
    return n;
}

void PlayerModel::SetKey(int32_t delta) {
    Data->KeyNum += delta;
    EvtDispatcher::Trigger(Events::OnKeyChange);
}

const HightTaskData* PlayerModel::GetCurrentHightTask() const {
    const auto& tasks = Tables().m_highttaskdata();
    int32_t i = Data->HightTaskIndex;
    // A negative index (a record edited by hand) has no task rather than reading off the table.
    if (i < 0 || i >= tasks.size()) return nullptr;
    return &tasks.Get(i);
}

bool PlayerModel::IsHightTaskOver() const {
    return Data->HightTaskIndex >= Tables().m_highttaskdata().size();
}

void PlayerModel::ChackHightTask(float h) {
    while (!IsHightTaskOver()) {
        const HightTaskData* task = GetCurrentHightTask();
        // The null test ends the loop for a negative index, which IsHightTaskOver does not count
        // as over. With targets 10, 20 and 50 and h at 25, a start at index 0 completes two tasks
        // and stops at index 2.
        if (!task || h < task->targeth()) break;
        SetKey(RewardKeys(task->rewardvalue()));
        // The index moves before the completion event, so a handler asking for the current task
        // gets the next one, or nullptr after the last.
        Data->HightTaskIndex += 1;
        EvtDispatcher::Trigger(Events::OnComplteHightTask);
    }
}
