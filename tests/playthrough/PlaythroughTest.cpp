// The whole game played by a bot for two hours of game time, from a fresh data folder, through
// the automation console of the real `munchora --headless` process, using only what a player has:
// taps, clicks, drags and granted videos (plus waits, focus, the device clock and restarts). The
// bot looks at the screen before it acts: the open panels, the shown buttons (`state`'s
// `buttons`), the counters and the battle's clock, and taps what a player would.
//
// Besides eating, selling, food and battles it visits the upgrade panel every few minutes and
// raises both tracks (with money, or with a video where the row offers one), earns keys with the
// skin panel's video and wins a hat on the carousel, saves up for a home decoration and buys it in
// the home scene, and is paid offline earnings twice: after a break with the focus off, and after
// a restart with the device clock moved on (a cold start). Every one of these is checked where it
// happens: a level bought rises by one, the keys spent are ten, the hat won is owned and worn,
// the offline payment is the amount the panel showed and the one the earnings rule gives.
//
// After every simulated minute it checks the invariants of the saved record: money and keys are
// never negative, every level lies within its table, CurrentItemIndex <= ItemIndex <= 50. At a few
// moments, and at every restart it makes anyway (one in the middle of a battle), it checks that
// the record the game had when it quit is the record it loads again.
//
// On a failure the test prints the reason with the answer that broke it and the last commands
// sent; the whole command log (replayable with `munchora --headless --script FILE`) is kept in
// the run's folder, whose path is printed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/engine/storage/TempDir.h"
#include "tests/playthrough/ConsoleDriver.h"

namespace {

using nlohmann::json;
using test::ConsoleDriver;
using test::ConsoleFailure;

// The sanitizer build runs the game some forty times slower (seventy with the fuzzers' coverage
// instrumentation, as the CI builds it); it plays a shorter session with the same events in it
// (restarts, the breaks, battles, the errands), so that it stays under two minutes.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MUNCHORA_PLAYTHROUGH_SANITIZED
#endif
#endif
#ifdef MUNCHORA_PLAYTHROUGH_SANITIZED
constexpr double kSessionSeconds = 25 * 60;
#else
constexpr double kSessionSeconds = 2 * 60 * 60;
#endif

// Data rows of a designer table: lines that are neither empty nor the "//" header.
int TableRows(const std::string& name) {
    std::ifstream in(std::string(MUNCHORA_CONTENT_DIR) + "/tables/" + name + ".tsv");
    int rows = 0;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line.rfind("//", 0) != 0) ++rows;
    return rows;
}

// Column `column` (0 = the first) of a designer table's data rows, as numbers.
std::vector<double> TableColumn(const std::string& name, int column) {
    std::ifstream in(std::string(MUNCHORA_CONTENT_DIR) + "/tables/" + name + ".tsv");
    std::vector<double> values;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line.rfind("//", 0) == 0) continue;
        std::istringstream cells(line);
        std::string cell;
        for (int i = 0; i <= column && std::getline(cells, cell, '\t'); ++i) {
        }
        values.push_back(std::stod(cell));
    }
    return values;
}

// A number as the game shows it (UIRoot::GetNumStr: "150", "1.50K", "2.31m"): its value and the
// largest error the shown rounding allows. Nullopt for a text that is not such a number.
struct ShownNumber {
    double value = 0, tolerance = 0;
};
std::optional<ShownNumber> ParseShown(const std::string& text) {
    static const char* const kUnits[] = {"", "K", "m", "b", "t"};
    size_t used = 0;
    double v = 0;
    try {
        v = std::stod(text, &used);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    std::string unit = text.substr(used);
    for (int i = 0; i < 5; ++i)
        if (unit == kUnits[i]) {
            double scale = std::pow(1000.0, i);
            return ShownNumber{v * scale, (i == 0 ? 0.5 : 0.005) * scale};
        }
    return std::nullopt;
}

// Fields a restart changes by rule, left out when the record from before a restart is compared
// with the one loaded after it: the moment of play and the rivals' activity move with the clock.
const std::set<std::string> kMovingFields = {"OfflineTime", "AIActiveTimes"};

class Bot {
  public:
    explicit Bot(ConsoleDriver& console) : c_(console) {
        limits_ = {{"MachineItemLV", {1, TableRows("ConveyorData")}},
                   {"UpPowerItemLV", {1, TableRows("UpPowerData")}},
                   {"OffineItemLV", {1, TableRows("OfflineData")}},
                   {"WallsLV", {1, 4}},
                   {"FloorsLV", {1, 4}},
                   {"FurnituresLV", {1, 4}},
                   {"HightTaskIndex", {0, TableRows("HightTaskData")}}};
        itemValues_ = TableColumn("NewItemData", 3);
        offlineValues_ = TableColumn("OfflineData", 1);
    }

    // Plays from the first launch until `seconds` of game time have passed.
    void Play(double seconds) {
        session_ = seconds;
        Boot(true);
        nextRestartCheck_ = 0.2 * seconds;
        while (played_ < seconds) {
            json s = Look();
            if (++stuck_ > 400) Fail("the bot found nothing to do for 400 looks", s);
            Act(s);
        }
        Look();
    }

    // --- what was achieved
    int itemIndex = 0;
    int battlesWon = 0, battlesLost = 0;
    int offlinePaidAfterBreak = 0, offlinePaidAfterColdStart = 0;
    int machineLevelsBought = 0, powerLevelsBought = 0;  // by the bot, after the tutorials
    int homeLevelsBought = 0;
    bool hatWon = false;
    bool restartedInBattle = false;
    int restartChecks = 0;
    int videos = 0;
    bool tutorialSeen = false;
    std::set<std::string> tutorialTaps;  // the controls the tutorials' hand pointed at, tapped
    std::set<std::string> refusedAds;    // ad buttons that once asked for no video
    json last;

  private:
    [[noreturn]] void Fail(const std::string& why, const json& answer) {
        std::string text = answer.dump();
        if (text.size() > 4000) text = text.substr(0, 4000) + "...";
        throw ConsoleFailure(why + " (at " + std::to_string(int(played_)) +
                             " s of play)\nanswer: " + text);
    }

    // --- looking

    // The state, with the invariants checked and the time played brought up to date.
    json Look() {
        json s = c_.Query("state");
        long frame = s.value("frame", 0L);
        played_ += double(frame >= lastFrame_ ? frame - lastFrame_ : frame) / 60.0;
        lastFrame_ = frame;
        CheckInvariants(s);
        last = s;
        return s;
    }

    void CheckInvariants(const json& s) {
        const json& p = s["player"];
        if (p.is_null()) return;  // not loaded yet (the entry scene)
        if (p["Money"].get<double>() < 0) Fail("money below 0", p["Money"]);
        if (p["KeyNum"].get<int>() < 0) Fail("keys below 0", p["KeyNum"]);
        for (const auto& [field, range] : limits_) {
            int v = p[field].get<int>();
            if (v < range.first || v > range.second)
                Fail(field + " outside " + std::to_string(range.first) + ".." +
                         std::to_string(range.second),
                     p[field]);
        }
        const json& w = s["world"];
        int current = w["CurrentItemIndex"].get<int>(), unlocked = w["ItemIndex"].get<int>();
        if (current < 0 || current > unlocked || unlocked > 50)
            Fail("item indices out of order", w);
        itemIndex = std::max(itemIndex, unlocked);
    }

    static const json* Button(const json& s, const std::string& path) {
        for (const auto& b : s["buttons"])
            if (b["path"] == path) return &b;
        return nullptr;
    }
    static bool Usable(const json& s, const std::string& path) {
        const json* b = Button(s, path);
        return b && (*b)["interactable"].get<bool>();
    }
    // The first shown, usable button whose path starts with `prefix` and ends with `name`.
    static const json* FindButton(const json& s, const std::string& prefix,
                                  const std::string& name) {
        for (const auto& b : s["buttons"]) {
            std::string path = b["path"];
            if (path.rfind(prefix, 0) == 0 && path.size() >= name.size() &&
                path.compare(path.size() - name.size(), name.size(), name) == 0 &&
                b["interactable"].get<bool>())
                return &b;
        }
        return nullptr;
    }
    static bool Open(const json& s, const std::string& panel) {
        for (const auto& p : s["panels"])
            if (p == panel) return true;
        return false;
    }
    static std::string TopPanel(const json& s) {
        const json& panels = s["panels"];
        return panels.empty() ? "" : panels.back().get<std::string>();
    }

    // --- acting

    // Presses a shown button the way a player does: a tap on it (`click` by path where the path
    // can be spelled).
    void Press(const json& button) {
        std::string path = button["path"];
        if (path.find(' ') == std::string::npos) {
            c_.Send("click " + path);
        } else {
            c_.Send("tap " + std::to_string(button["x"].get<long>()) + " " +
                    std::to_string(button["y"].get<long>()));
        }
        stuck_ = 0;
    }
    // Presses an ad button and watches the video to its end when one was asked for. False when
    // the press asked for no video (the SDK's cool-down between videos); the bot then waits a
    // moment, as a player would.
    bool PressAd(const json& button) {
        c_.Query("calls");  // forget the calls made so far
        Press(button);
        const json calls = c_.Query("calls");
        for (const auto& call : calls["calls"])
            if (call["method"] == "showRewardAd") {
                c_.Send("reward");
                ++videos;
                return true;
            }
        refusedAds.insert(button["path"].get<std::string>());
        c_.Send("wait 0.5");
        return false;
    }
    // Taps the table `count` times, one tap every 0.2 s (each tap keeps the player eating fast
    // for 0.25 s).
    void Eat(int count) {
        for (int i = 0; i < count; ++i) c_.Send("tap 360 700\nwait 0.18");
        stuck_ = 0;
    }

    void Boot(bool firstLaunch) {
        if (firstLaunch) {
            c_.Send("wait 1.1");
            json s = Look();
            if (const json* accept = Button(s, "UserInfo/UserPanel/Accept")) Press(*accept);
        }
        c_.Send("wait_panel MainPanel 30");
        Look();
    }

    // Follows the tutorial's hand: taps what it points at, eats while it points at the player.
    // False when the step leaves the screen free.
    bool FollowTutorial(const json& s) {
        const json& t = s["tutorialTarget"];
        if (!t.is_object()) return false;
        tutorialSeen = true;
        std::string kind = t.value("kind", "");
        if ((kind == "tap" || kind == "info") && t["path"].is_string()) {
            if (kind == "tap" && !t.value("active", false)) {
                c_.Send("wait 0.3");
            } else {
                c_.Send("click " + t["path"].get<std::string>());
                tutorialTaps.insert(t["path"].get<std::string>());
            }
            stuck_ = 0;
            return true;
        }
        if (kind == "world") {
            Eat(10);
            return true;
        }
        if (kind == "camera") {
            c_.Send("drag 200 700 520 700 0.5");
            c_.Send("wait 0.5");
            stuck_ = 0;
            return true;
        }
        return false;  // "wait" and "condition": play on
    }

    void Act(const json& s) {
        if (FollowTutorial(s)) return;
        if (s["scene"] == "Home") return OnHome(s);
        std::string top = TopPanel(s);
        // After a cold start the offline panel opens before the main panel and is drawn above it
        // while it comes second in the list of open panels.
        if (Open(s, "OfflinePanel")) return OnOfflinePanel(s);
        if (top == "UnlockSkinPanel") return (void)c_.Send("wait 0.5");  // the carousel turns
        if (top == "MainPanel") return OnMainPanel(s);
        if (top == "BattleJoinPanel") return OnBattleJoin(s);
        if (top == "BattlePanel") return OnBattle(s);
        if (top == "BuffPanel") return OnBuffOffer(s);
        if (top.empty()) {
            c_.Send("wait 0.5");  // between scenes
            return;
        }
        return OnOtherPanel(s, top);
    }

    // The tutorials are over (the first battle plays the battle tutorial, the skin tutorial
    // follows it): the bot's own errands may open panels without getting in their way.
    bool TutorialsOver(const json& s) const {
        return battlesWon + battlesLost >= 2 && !s.value("tutorial", true);
    }

    void OnMainPanel(const json& s) {
        if (played_ >= nextRestartCheck_) {
            nextRestartCheck_ += 0.3 * session_;
            // The first restart after the break is a cold start after half an hour away.
            bool away = offlinePaidAfterBreak > 0 && offlinePaidAfterColdStart == 0;
            return RestartAndCompare(away ? 30 : 0);
        }
        if (!offlinePaidAfterBreak && played_ >= 0.4 * session_) return SessionBreak();
        if (TutorialsOver(s)) {
            if (!hatWon && played_ >= 0.25 * session_ && Usable(s, "MainPanel/Buttom/SkinBtn"))
                return WinHat();
            // Saving up for a decoration: once its price is known, no food and no upgrades
            // until it can be paid.
            bool saving = homeLevelsBought == 0 && played_ >= 0.3 * session_;
            double money = s["player"]["Money"].get<double>();
            if (saving && (homePrice_ < 0 || money >= homePrice_) &&
                Usable(s, "MainPanel/Buttom/HomeBtn"))
                return Press(*Button(s, "MainPanel/Buttom/HomeBtn"));
            if (saving && homePrice_ >= 0) return SellAndEat(s);
            if (played_ >= nextUpgradeVisit_ && Usable(s, "MainPanel/Buttom/HighBtn")) {
                nextUpgradeVisit_ = played_ + 0.04 * session_;
                return VisitUpgrades();
            }
        }
        if (const json* buy = Button(s, "MainPanel/Buttom/NextItem/Buy");
            buy && (*buy)["interactable"].get<bool>())
            return Press(*buy);
        if (played_ - lastBattle_ >= 30 && Usable(s, "MainPanel/Buttom/Battle") &&
            battlesWon + battlesLost < 14) {
            lastBattle_ = played_;
            return Press(*Button(s, "MainPanel/Buttom/Battle"));
        }
        SellAndEat(s);
    }

    void SellAndEat(const json& s) {
        if (s["weight"].is_number() && s["weight"].get<double>() >= 20 &&
            Usable(s, "MainPanel/Buttom/Sell"))
            Press(*Button(s, "MainPanel/Buttom/Sell"));
        Eat(60);
    }

    // The value of a record field after the last look.
    double Field(const std::string& name) const { return last["player"][name].get<double>(); }

    // Presses `button` of a row and checks that the level field `level` rose by one and that the
    // money fell by the price the button shows (its "Consume" text), or not at all for a video.
    // True when it did; false when the press was a video the SDK did not offer.
    bool BuyLevel(const json& button, const std::string& level, bool video) {
        const std::string path = button["path"];
        const double before = Field(level), money = Field("Money");
        std::optional<ShownNumber> price = ShownNumber{};
        if (video) {
            if (!PressAd(button)) return false;
            c_.Send("frames 2");
        } else {
            price = ParseShown(c_.Query("get " + path + "/Consume").value("text", ""));
            if (!price)
                Fail("a level for sale shows no price", c_.Query("get " + path + "/Consume"));
            Press(button);
        }
        Look();
        if (Field(level) != before + 1)
            Fail(level + " did not rise by one when " + path + " was pressed",
                 last["player"][level]);
        if (std::abs(money - Field("Money") - price->value) > price->tolerance + 1e-6 * money)
            Fail(path + " took " + std::to_string(money - Field("Money")) + " money for a level " +
                     (video ? "granted by a video" : "priced " + std::to_string(price->value)),
                 last["player"]["Money"]);
        return true;
    }

    // The upgrade panel: a level of each track when the money is there, else its video level
    // when the row offers one (every other time), then the panel is closed.
    void VisitUpgrades() {
        c_.Send("click MainPanel/Buttom/HighBtn");
        c_.Send("wait_panel HighItemPanel 2");
        json s = Look();
        for (const auto& [row, level, bought] :
             {std::tuple{"Machine", "MachineItemLV", &machineLevelsBought},
              std::tuple{"Power", "UpPowerItemLV", &powerLevelsBought}}) {
            std::string base = std::string("HighItemPanel/Root/") + row + "/List/";
            if (const json* up = Button(s, base + "UP"); up && (*up)["interactable"].get<bool>()) {
                BuyLevel(*up, level, false);
                ++*bought;
            } else if (const json* ad = Button(s, base + "ADButton");
                       ad && (*ad)["interactable"].get<bool>() && upgradeVideos_++ % 2 == 0) {
                if (BuyLevel(*ad, level, true)) ++*bought;
            }
            s = Look();
        }
        c_.Send("click HighItemPanel/Root/Close");
        c_.Send("frames 2");
        if (Open(Look(), "HighItemPanel")) Fail("the upgrade panel did not close", last["panels"]);
        stuck_ = 0;
    }

    // The home scene: the prices of its decorations are read; one that can be paid is bought
    // (its level rises by one, on the row and in the record, and the money falls by its price);
    // then back to the world.
    void OnHome(const json& s) {
        double cheapest = -1;
        for (const auto& b : s["buttons"]) {
            std::string path = b["path"];
            if (path.rfind("HomeCanvas/Items/", 0) != 0) continue;
            auto price = ParseShown(c_.Query("get " + path + "/Consume").value("text", ""));
            if (!price) continue;  // at its top level ("MAX")
            if (cheapest < 0 || price->value < cheapest) cheapest = price->value;
            if (!b["interactable"].get<bool>() || homeLevelsBought > 0) continue;
            std::string lvBefore = c_.Query("get " + path + "/Lv").value("text", "");
            double money = s["player"]["Money"].get<double>();
            auto levels = [this] {
                return Field("WallsLV") + Field("FloorsLV") + Field("FurnituresLV");
            };
            double levelsBefore = levels();
            Press(b);
            Look();
            std::string lvAfter = c_.Query("get " + path + "/Lv").value("text", "");
            if (levels() != levelsBefore + 1 || lvAfter == lvBefore)
                Fail("a decoration bought did not rise by one level (row " + lvBefore + " -> " +
                         lvAfter + ")",
                     last["player"]);
            if (std::abs(money - Field("Money") - price->value) > price->tolerance + 1e-6 * money)
                Fail(
                    "a decoration bought took other than its price " + std::to_string(price->value),
                    last["player"]["Money"]);
            ++homeLevelsBought;
        }
        homePrice_ = cheapest;
        c_.Send("click HomeCanvas/Back");
        c_.Send("wait 3");
        if (Look()["scene"] != "S1") Fail("the home scene's back button did not lead home", last);
        stuck_ = 0;
    }

    // The skin panel from the main screen: the hat tab, the key video until ten keys are held,
    // the carousel; the hat it wins is owned and worn afterwards.
    void WinHat() {
        c_.Send("click MainPanel/Buttom/SkinBtn");
        c_.Send("wait_panel SkinPanel 2");
        c_.Send("click SkinPanel/Root/Hat");
        auto owned = [this] {
            int n = 0;
            for (const auto& state : last["player"]["Hat"]["SkinStates"]) n += state.get<bool>();
            return n;
        };
        json s = Look();
        const int hatsBefore = owned();
        for (int tries = 0; Field("KeyNum") < 10 && tries < 8; ++tries) {
            const json* ad = Button(s, "SkinPanel/Root/ADButton");
            if (!ad) Fail("the skin panel shows no key video", s["buttons"]);
            double keys = Field("KeyNum");
            if (PressAd(*ad)) {
                s = Look();
                if (Field("KeyNum") != keys + 5)
                    Fail("a key video did not give 5 keys", s["player"]["KeyNum"]);
            }
            c_.Send("wait 2.1");  // the SDK takes one video request every 2 s
            s = Look();
        }
        const json* open = Button(s, "SkinPanel/Root/Open");
        if (!open || !(*open)["interactable"].get<bool>())
            Fail("ten keys and a locked hat, but the unlock button takes no press", s["buttons"]);
        double keys = Field("KeyNum");
        Press(*open);
        s = Look();
        if (Field("KeyNum") != keys - 10)
            Fail("the carousel did not cost 10 keys", s["player"]["KeyNum"]);
        for (int i = 0; i < 30 && Open(s, "UnlockSkinPanel"); ++i) {
            c_.Send("wait 0.5");
            s = Look();
        }
        int worn = s["player"]["Hat"]["CurrentSkinIndex"].get<int>();
        if (owned() != hatsBefore + 1 || worn < 0 ||
            !s["player"]["Hat"]["SkinStates"][size_t(worn)].get<bool>() ||
            s["skins"]["player"]["hat"] != worn)
            Fail("the carousel won no hat that is owned and worn", s["player"]["Hat"]);
        hatWon = true;
        c_.Send("click SkinPanel/Root/Close");
        c_.Send("frames 2");
        stuck_ = 0;
    }

    // The offline panel: the amount it shows is the earnings rule's for the time away, and
    // closing it pays exactly that amount.
    void OnOfflinePanel(const json& s) {
        if (awayMinutes_ <= 0) Fail("an offline panel opened without an absence", s["panels"]);
        auto shown = ParseShown(c_.Query("get OfflinePanel/Root/Money/Num").value("text", ""));
        if (!shown)
            Fail("the offline panel shows no amount", c_.Query("get OfflinePanel/Root/Money/Num"));
        const json& w = s["world"];
        size_t item = size_t(w["CurrentItemIndex"].get<int>());
        size_t offlineLv = size_t(s["player"]["OffineItemLV"].get<int>());
        double expected = std::min(awayMinutes_, 120.0) * 60 * itemValues_.at(item) *
                          offlineValues_.at(offlineLv - 1);
        // The boot and the frames around the break add a few seconds to the time away.
        if (std::abs(shown->value - expected) > shown->tolerance + 0.01 * expected)
            Fail("the offline panel shows " + std::to_string(shown->value) + " for " +
                     std::to_string(awayMinutes_) + " minutes away; the rule gives " +
                     std::to_string(expected),
                 s["player"]);
        double before = s["player"]["Money"].get<double>();
        c_.Send("click OfflinePanel/Close");
        c_.Send("frames 2");
        json after = Look();
        double paid = after["player"]["Money"].get<double>() - before;
        if (std::abs(paid - shown->value) > shown->tolerance + 1e-6 * before)
            Fail("closing the offline panel paid " + std::to_string(paid) + ", it showed " +
                     std::to_string(shown->value),
                 after["player"]["Money"]);
        if (Open(after, "OfflinePanel")) Fail("the offline panel did not close", after["panels"]);
        (coldStartAway_ ? offlinePaidAfterColdStart : offlinePaidAfterBreak)++;
        awayMinutes_ = 0;
        stuck_ = 0;
    }

    void OnBattleJoin(const json& s) {
        if (const json* fight = FindButton(s, "BattleJoinPanel/", "/Fight")) return Press(*fight);
        c_.Send("wait 0.3");
        stuck_ = 0;
    }

    void OnBattle(const json& s) {
        const json& b = s["battle"];
        if (b.is_null()) return (void)c_.Send("wait 0.3");
        // The result screen's buttons: the reward doubled by a video, or taken as it is.
        const json* plain = nullptr;
        const json* ad = nullptr;
        for (const auto& btn : s["buttons"]) {
            std::string path = btn["path"];
            if (path.rfind("BattlePanel/FinishRoot/", 0) != 0 || !btn["interactable"].get<bool>())
                continue;
            (path.find("AD") != std::string::npos ? ad : plain) = &btn;
        }
        if (!ad && !plain) return Race(s, b);
        if (!resultCounted_) {
            resultCounted_ = true;
            (b["IsWin"].get<bool>() ? battlesWon : battlesLost)++;
        }
        // Every other reward is doubled by a video.
        bool doubled = ad && (!plain || (battlesWon + battlesLost) % 2 == 0) && PressAd(*ad);
        if (!doubled && plain) Press(*plain);
    }

    void Race(const json& s, const json& b) {
        resultCounted_ = false;
        // Before the race: a buff for a video now and then (the video starts the race), else
        // the start button.
        if (const json* start = Button(s, "BattlePanel/Root/AD/Start")) {
            static const char* const kBuffs[] = {"Click", "Double", "Both"};
            int battle = battlesWon + battlesLost;
            if (battle % 2 == 1)
                if (const json* buff =
                        Button(s, std::string("BattlePanel/Root/AD/") + kBuffs[battle / 2 % 3]))
                    if (PressAd(*buff)) return;
            return Press(*start);
        }
        // The first battle offers its buffs for free instead (taking one starts the race).
        if (const json* free = FindButton(s, "BattlePanel/Root/AD/", "/Free")) return Press(*free);
        if (!restartedInBattle && battlesWon + battlesLost >= 2 && b["Time"].get<double>() < 20) {
            restartedInBattle = true;
            return RestartAndCompare();
        }
        // Win and lose in turns: the bot tries to win whichever it has fewer of; a player who
        // does not tap is outeaten.
        if (battlesWon <= battlesLost) {
            Eat(25);
        } else {
            c_.Send("wait 5");
            stuck_ = 0;
        }
    }

    void OnBuffOffer(const json& s) {
        // Every other offer is taken with a video, the rest declined.
        const json* ad = FindButton(s, "BuffPanel/", "AD");
        if (!ad) ad = FindButton(s, "BuffPanel/", "ADButton");
        if (ad && (buffOffers_++ % 2 == 0) && PressAd(*ad)) return;
        if (const json* close = FindButton(s, "BuffPanel/", "/Close")) return Press(*close);
        c_.Send("back");
    }

    void OnOtherPanel(const json& s, const std::string& top) {
        for (const char* name : {"/Close", "/Back", "/Exit", "/Cancel", "/OK", "/Ok"})
            if (const json* b = FindButton(s, top + "/", name)) return Press(*b);
        c_.Send("back");
        c_.Send("wait 0.3");
    }

    // A break in play: the game loses focus, the device clock moves on 40 minutes, frames run for
    // a second (the once-a-second tick among them) before the focus comes back, as they may on a
    // return from the background. The offline panel must open; the main loop then checks and
    // closes it.
    void SessionBreak() {
        c_.Send("focus off");
        c_.Send("frames 2");
        c_.Send("clock +40m");
        c_.Send("wait 1.1");
        c_.Send("focus on");
        c_.Send("frames 2");
        awayMinutes_ = 40;
        coldStartAway_ = false;
        if (!Open(Look(), "OfflinePanel"))
            Fail("no offline panel after 40 minutes away", last["panels"]);
        stuck_ = 0;
    }

    // Restarts the game and checks that what it had when it quit is what it loads again. With
    // `minutesAway`, the device clock moves on that long before the game starts again, and the
    // offline panel must open.
    void RestartAndCompare(int minutesAway = 0) {
        json before = c_.Query("state")["player"];
        if (minutesAway > 0) c_.Send("clock +" + std::to_string(minutesAway) + "m");
        c_.Send("restart");
        lastFrame_ = 0;
        // The record is loaded by the boot scene; the first look that shows it is compared,
        // before play goes on.
        json after;
        for (int i = 0; i < 600 && after.is_null(); ++i) {
            c_.Send("frames 1");
            after = c_.Query("state")["player"];
        }
        if (after.is_null()) Fail("the record was not loaded after a restart", after);
        json a = after, b = before;
        for (const auto& f : kMovingFields) {
            a.erase(f);
            b.erase(f);
        }
        if (a != b) {
            json diff = json::object();
            for (auto it = b.begin(); it != b.end(); ++it)
                if (a[it.key()] != it.value())
                    diff[it.key()] = {{"before", it.value()}, {"after", a[it.key()]}};
            Fail("the record loaded after a restart differs from the one the game quit with", diff);
        }
        ++restartChecks;
        c_.Send("wait_panel MainPanel 30");
        stuck_ = 0;
        if (minutesAway > 0) {
            awayMinutes_ = minutesAway;
            coldStartAway_ = true;
            c_.Send("frames 2");
            if (!Open(Look(), "OfflinePanel"))
                Fail("no offline panel after a cold start " + std::to_string(minutesAway) +
                         " minutes later",
                     last["panels"]);
        }
    }

    ConsoleDriver& c_;
    std::map<std::string, std::pair<int, int>> limits_;
    double played_ = 0;
    long lastFrame_ = 0;
    int stuck_ = 0;
    double lastBattle_ = -60;
    bool resultCounted_ = false;
    int buffOffers_ = 0;
    std::vector<double> itemValues_, offlineValues_;
    double awayMinutes_ = 0;  // the absence the next offline panel pays
    bool coldStartAway_ = false;
    double homePrice_ = -1;  // the cheapest decoration's price, once seen
    double nextUpgradeVisit_ = 0;
    int upgradeVideos_ = 0;
    double nextRestartCheck_ = 0;
    double session_ = 0;
};

TEST(Playthrough, FromAFreshStart) {
    test::TempDir dir;
    ConsoleDriver console(dir / "data", dir.path());
    Bot bot(console);
    try {
        console.Start(20261223);
        bot.Play(kSessionSeconds);
        EXPECT_EQ(console.Quit(), 0);
    } catch (const ConsoleFailure& e) {
        ADD_FAILURE() << e.what();
    }
    std::cout << "[ playthrough ] " << kSessionSeconds / 60 << " minutes: items unlocked "
              << bot.itemIndex << ", battles won " << bot.battlesWon << " and lost "
              << bot.battlesLost << ", videos " << bot.videos << ", restart checks "
              << bot.restartChecks << ", upgrade levels " << bot.machineLevelsBought << " + "
              << bot.powerLevelsBought << ", decorations " << bot.homeLevelsBought << ", hat won "
              << bot.hatWon << ", offline payments " << bot.offlinePaidAfterBreak << " + "
              << bot.offlinePaidAfterColdStart << ", commands " << console.commandsSent() << "\n";
    for (const auto& path : bot.refusedAds)
        std::cout << "[ playthrough ] an ad button asked for no video once: " << path << "\n";
    EXPECT_GE(bot.itemIndex, 10) << "food items unlocked";
    EXPECT_GE(bot.battlesWon, 5);
    EXPECT_GE(bot.battlesLost, 5);
    EXPECT_TRUE(bot.restartedInBattle);
    EXPECT_GE(bot.restartChecks, 3);
    EXPECT_EQ(bot.offlinePaidAfterBreak, 1) << "offline earnings after a break";
    EXPECT_EQ(bot.offlinePaidAfterColdStart, 1) << "offline earnings after a cold start";
    EXPECT_GE(bot.machineLevelsBought, 1) << "machine levels raised after the tutorials";
    EXPECT_GE(bot.powerLevelsBought, 1) << "power levels raised after the tutorials";
    EXPECT_GE(bot.homeLevelsBought, 1) << "home decorations bought";
    EXPECT_TRUE(bot.hatWon) << "a hat won on the carousel";
    EXPECT_TRUE(bot.tutorialSeen);
    // Each tutorial was played to its last tap: the first start's to the first upgrade, the
    // battle tutorial's to the Fight button, the skin tutorial's to the colour tab.
    for (const auto& [tutorial, prefix, suffix] :
         {std::tuple{"first start", "HighItemPanel/", "/List/UP"},
          std::tuple{"battle", "BattleJoinPanel/", "/Fight"},
          std::tuple{"skin", "SkinPanel/", "/Color"}}) {
        bool tapped = false;
        for (const std::string& path : bot.tutorialTaps)
            tapped = tapped || (path.rfind(prefix, 0) == 0 && path.size() > std::strlen(suffix) &&
                                path.compare(path.size() - std::strlen(suffix), std::string::npos,
                                             suffix) == 0);
        EXPECT_TRUE(tapped) << "the " << tutorial
                            << " tutorial's last tap; tapped: " << json(bot.tutorialTaps).dump();
    }
    EXPECT_EQ(bot.last.value("tutorial", true), false) << "a tutorial is still shown at the end";
    if (::testing::Test::HasFailure()) {
        // The run's folder outlives the test, for a replay of its command log.
        auto keep = std::filesystem::temp_directory_path() / "munchora-playthrough";
        std::error_code ec;
        std::filesystem::remove_all(keep, ec);
        std::filesystem::copy(dir.path(), keep, std::filesystem::copy_options::recursive, ec);
        std::string panels = bot.last.is_object() ? bot.last["panels"].dump() : "?";
        ADD_FAILURE() << "open panels at the end: " << panels << "\nlast commands:\n"
                      << console.Tail() << "command log: " << (keep / "commands.txt").string()
                      << "\ngame log: " << (keep / "stderr.txt").string();
    }
}

}  // namespace
