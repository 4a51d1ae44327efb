/*
 * Runs the upgrade tracks over two sources: the level and rank live in the player record, while
 * values and prices come from the configuration tables. The track number selects both the record
 * field and the table, and each read derives its row from the current level, so nothing is cached
 * here. Raising a level changes the record in memory; writing it to the store is left to other
 * code.
 */
#include "data/HighItemModel.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/ToolManager.h"
#include "data/DataContral.h"
#include "data/GameConfigurations.pb.h"
#include "data/PlayerData.h"
#include "engine/core/Log.h"
#include "services/MaxADHandler.h"
#include "ui/MainPanel.h"
#include "ui/NewMachinePanel.h"
#include "ui/UIRoot.h"

namespace {

// The three tracks' tables share one row shape (Lv, Value, Consume).
template <class Fn>
auto WithTable(int32_t id, Fn fn) {
    // Stands in while the tables are absent: MaxLv is then 0, values and prices read 0, and AddLV
    // stops at its first test.
    static const GameConfigurations kEmpty;
    const GameConfigurations& t = DataContral::ExcleData ? *DataContral::ExcleData : kEmpty;
    switch (id) {
        case 1:
            return fn(t.m_conveyordata());
        case 2:
            return fn(t.m_uppowerdata());
        default:
            return fn(t.m_offlinedata());
    }
}

// The inner max keeps the upper bound at 0 for an empty table, because std::clamp requires low <=
// high. With 5 rows, row -1 becomes 0 and row 7 becomes 4.
int32_t ClampRow(int32_t row, int size) {
    return std::clamp(row, 0, std::max(size - 1, 0));
}

}  // namespace

HighItemModel::HighItemModel(int32_t id, PlayerData& data) : ID(id), data_(&data) {}

// The reference points into the player record, so a const model can still hand out a writable
// level.
int32_t& HighItemModel::LevelField() const {
    switch (ID) {
        case 1:
            return data_->MachineItemLV;
        case 2:
            return data_->UpPowerItemLV;
        default:
            return data_->OffineItemLV;
    }
}

int32_t& HighItemModel::RankField() const {
    switch (ID) {
        case 1:
            return data_->MachineItemRank;
        case 2:
            return data_->UpPowerItemRank;
        default:
            return data_->OffineItemRank;
    }
}

int32_t HighItemModel::LV() const {
    return LevelField();
}

void HighItemModel::SetLV(int32_t lv) {
    LevelField() = lv;
}

int32_t HighItemModel::MaxLv() const {
    return WithTable(ID, [](const auto& rows) { return int32_t(rows.size()); });
}

float HighItemModel::RowValue(int32_t row) const {
    return WithTable(ID, [row](const auto& rows) {
        return rows.empty() ? 0.0f : rows.Get(ClampRow(row, rows.size())).value();
    });
}

float HighItemModel::RowConsume(int32_t row) const {
    return WithTable(ID, [row](const auto& rows) {
        return rows.empty() ? 0.0f : rows.Get(ClampRow(row, rows.size())).consume();
    });
}

float HighItemModel::Value() const {
    return RowValue(LV() - 1);
}

// Row LV() belongs to the level after the current one. With 10 rows, level 3 reads row 3, and
// level 10 stays on row 9.
float HighItemModel::NextValue() const {
    return RowValue(std::min(MaxLv() - 1, LV()));
}

float HighItemModel::Consume() const {
    return RowConsume(LV() - 1);
}

std::string HighItemModel::ValueStr() const {
    float v = Value();
    switch (ID) {
        case 1:
            return UIRoot::Term("high_MachineValue", eng::FormatGeneral(v * 100));
        case 2:
            return UIRoot::Term("high_PowerValue", eng::FormatGeneral(v));
        default:
            return UIRoot::Term("high_OfflineValue", eng::FormatGeneral(v * 100));
    }
}

// The level test is needed because Consume still gives the last row's price at the top level.
bool HighItemModel::CanUp() const {
    return Consume() <= data_->Money && LV() < MaxLv();
}

bool HighItemModel::IsMax() const {
    return LV() >= MaxLv();
}

// The balance is not tested here; CanUp does that. The price must be taken before SetLV, since
// Consume follows the level.
void HighItemModel::AddLV(bool useMoney) {
    if (LV() >= MaxLv()) return;
    float cost = 0;
    if (useMoney) {
        cost = Consume();  // the price of the level being left
        MainPanel::SetMoney(-cost);
    }
    SetLV(LV() + 1);
    // The event carries the new level but the old level's price, or 0 for a free upgrade: going
    // from 3 to 4 reports level 4 with the price in row 2.
    if (ID == 1 || ID == 2) {
        MaxADHandler::Inst()->SendEvent(
            "upgrade",
            {{"type", ID == 1 ? "eatspeed" : "earning"}, {"cost", cost}, {"level", LV()}});
    }
}

// The rank is raised first, so it counts even when there is no interface root to show the panel.
void HighItemModel::Advanced() {
    RankField() += 1;
    if (ID != 1) return;
    if (UIRoot* root = UIRoot::Inst) {
        root->Add<NewMachinePanel>();
    } else {
        eng::Log::Error("HighItemModel.Advanced: no interface root to open the new-machine panel");
    }
}

// The delayed action captures a raw pointer to the model, so it must lock the weak copy before
// touching any member.
void HighItemModel::ADSleep() {
    CanShowAD = false;
    std::weak_ptr<int> alive = alive_;
    ToolManager::inst()->DoAction(30.0f, [this, alive] {
        if (alive.lock()) CanShowAD = true;
    });
}
