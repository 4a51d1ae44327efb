#include "ui/OfflinePanel.h"

#include <algorithm>

#include "data/DataContral.h"
#include "data/GameConfigurations.pb.h"
#include "data/PlayerData.h"
#include "data/PlayerModel.h"
#include "data/WorldData.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "gameplay/OfflineControl.h"
#include "ui/MainPanel.h"
#include "ui/UIRoot.h"

ENG_REGISTER_COMPONENT(OfflinePanel);

double OfflinePanel::Earnings(double minutes) {
    const GameConfigurations* tables = DataContral::ExcleData.get();
    const PlayerModel* player = DataContral::Player.get();
    if (!tables || !player || !DataContral::playerData || tables->m_newitemdata_size() == 0)
        return 0;
    // NaN and negative times (a clock set back) earn nothing; long absences earn the cap.
    minutes = OfflineControl::ClampOfflineMinutes(minutes, kMaxEarningMinutes);
    if (minutes <= 0) return 0;
    const int rows = tables->m_newitemdata_size();
    // The clamp needs at least one row, which the size check above ensures; an index outside the
    // table falls back to the nearest row.
    const int item = std::clamp(DataContral::CurrentWorld().CurrentItemIndex, 0, rows - 1);
    const double bite = double(tables->m_newitemdata(item).value());
    // For example, 200 minutes are cut to 120; with an item value of 3 and a track value of 2 that
    // gives 120 * 60 * 3 * 2 = 43200.
    return minutes * kBitesPerMinute * bite * double(player->OffineItem.Value());
}

void OfflinePanel::Awake() {
    CloseBtn = FindComponent<eng::Button>("Close");
    Effect = FindElement("Root/Effect");
    Money = FindComponent<eng::Text>("Root/Money/Num");
}

void OfflinePanel::Init() {
    BasePanel::Init();
    OnClick(CloseBtn, [this] { CloseBtnCB(); });
    RefreshMoney();
}

void OfflinePanel::Update() {
    const MainPanel* main = UIRoot::Opened<MainPanel>();
    if (main && main->currentSortLayer >= currentSortLayer)
        SetCurrentSortLayer(main->currentSortLayer + 1);
}

void OfflinePanel::SetTime(double minutes) {
    const double earned = Earnings(minutes);
    eng::Log::Debug("OfflinePanel: ", minutes, " minutes away earn ", earned);
    if (PlayerData* data = DataContral::playerData.get()) {
        // Kept in the record until collected: saved with the stamp that measured the absence.
        data->OfflineMoney = PlayerData::AddAmount(data->OfflineMoney, float(earned));
        money = data->OfflineMoney;
    } else {
        money += earned;
    }
    RefreshMoney();
}

void OfflinePanel::RefreshMoney() {
    if (Money) Money->SetText(UIRoot::GetNumStr(money, 0));
}

void OfflinePanel::CloseBtnCB() {
    PlayerData* data = DataContral::playerData.get();
    const float amount = data ? data->OfflineMoney : float(money);
    // Taken before paying: a second press in the same frame pays nothing more. The payment and
    // the cleared amount reach the store in the same record, at the next save point.
    money = 0;
    if (data) data->OfflineMoney = 0;
    MainPanel* main = UIRoot::Opened<MainPanel>();
    if (main && CloseBtn) {
        main->ShowMoney(CloseBtn->transform()->position(), amount, false);
    } else {
        MainPanel::SetMoney(amount);
    }
    if (UIRoot::Inst) UIRoot::Inst->Close<OfflinePanel>();
}
