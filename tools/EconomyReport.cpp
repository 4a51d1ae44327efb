// Prints the economy timeline of a set of tables as Markdown (the tables of content/README.md):
//
//   munchora_economy <tables-dir>
//
// Three play styles: idle (never taps), active (taps half of the time) and tapping (always).
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "data/GameConfigurations.pb.h"
#include "tools/EconomyModel.h"
#include "tools/GameConfigurationsHelper.h"

namespace {

// "1 h 05 min", "12.5 min", "40 s"; "-" when never reached.
std::string Duration(double seconds) {
    // Negative times are the model's mark for "not reached", so this test must come before the
    // ranges below, which would print them as seconds.
    if (seconds < 0) return "-";
    char text[32];
    if (seconds < 60) {
        std::snprintf(text, sizeof text, "%.0f s", seconds);
    } else if (seconds < 3600) {
        std::snprintf(text, sizeof text, "%.1f min", seconds / 60);
    } else {
        // Rounding to whole minutes before splitting keeps the minute part below 60: 7190 s is
        // 119.8 minutes, becomes 120 and prints as "2 h 00 min".
        const int minutes = static_cast<int>(std::lround(seconds / 60));
        std::snprintf(text, sizeof text, "%d h %02d min", minutes / 60, minutes % 60);
    }
    return text;
}

// Plain below a million ("8.5", "11300"), then three significant digits ("1.84e+11").
std::string Number(double v) {
    char text[32];
    // Six digits also hide the noise of a float widened to double, so a table value of 0.1 prints
    // as "0.1".
    std::snprintf(text, sizeof text, v < 1e6 ? "%.6g" : "%.3g", v);
    return text;
}

struct Style {
    const char* name;
    PlayStyle style;
};

}  // namespace

// Exit codes: 2 for wrong usage, 1 when the tables do not load, 0 after a full report.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <tables-dir>\n", argc > 0 ? argv[0] : "munchora_economy");
        return 2;
    }
    std::string error;
    const auto config = GameConfigurationsHelper::LoadDirectory(argv[1], error);
    if (!config) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // The model refers to the tables inside `config` and does not own them, so `config` has to
    // stay in scope for every later call on the model.
    const EconomyModel model(*config);

    // The order here fixes the order of `runs`, and with it the columns of the tables below and
    // the meaning of runs[1]. The active style keeps PlayStyle's default tapShare of 0.5.
    std::vector<Style> styles(3);
    styles[0] = {"idle", {}};
    styles[0].style.tapShare = 0;
    styles[1] = {"active", {}};
    styles[2] = {"tapping", {}};
    styles[2].style.tapShare = 1;
    std::vector<EconomyRun> runs;
    for (const Style& s : styles) runs.push_back(model.Simulate(s.style));

    std::printf(
        "| # | item | price | bite | idle | active | tapping |\n|---|---|---|---|---|---|---|\n");
    for (int i = 0; i < config->m_newitemdata_size(); ++i) {
        const NewItemData& row = config->m_newitemdata(i);
        std::printf("| %d | %s | %s | %s |", i, row.id().c_str(), Number(row.unlockcoin()).c_str(),
                    Number(row.value()).c_str());
        // One column per run; an item the run never unlocked comes back as -1 and prints as "-".
        for (const EconomyRun& run : runs)
            std::printf(" %s |", Duration(run.ItemSeconds(i)).c_str());
        std::printf("\n");
    }

    std::printf("\n| level | machine pause | bought (active) | power | bought (active) |\n");
    std::printf("|---|---|---|---|---|\n");
    const EconomyRun& active = runs[1];
    // Level 1 is owned from the start and has no purchase, hence 0. Other levels are searched by
    // kind and new level, and -1 turns into "-" in Duration.
    const auto boughtAt = [&](PurchaseKind kind, int level) {
        if (level == 1) return 0.0;
        for (const Purchase& p : active.purchases) {
            if (p.kind == kind && p.index == level) return p.seconds;
        }
        return -1.0;
    };
    // The two tracks can differ in length. The loop covers the longer one and the shorter one gets
    // blank cells, so later columns stay aligned. Level lv is stored at row lv - 1.
    const int levels = std::max(config->m_conveyordata_size(), config->m_uppowerdata_size());
    for (int lv = 1; lv <= levels; ++lv) {
        std::printf("| %d |", lv);
        if (lv <= config->m_conveyordata_size()) {
            std::printf(" %s | %s |", Number(config->m_conveyordata(lv - 1).value()).c_str(),
                        Duration(boughtAt(PurchaseKind::Machine, lv)).c_str());
        } else {
            std::printf(" | |");
        }
        if (lv <= config->m_uppowerdata_size()) {
            std::printf(" %s | %s |", Number(config->m_uppowerdata(lv - 1).value()).c_str(),
                        Duration(boughtAt(PurchaseKind::Power, lv)).c_str());
        } else {
            std::printf(" | |");
        }
        std::printf("\n");
    }

    std::printf(
        "\n| task | height | keys | idle | active | tapping |\n|---|---|---|---|---|---|\n");
    for (const HightTaskData& task : config->m_highttaskdata()) {
        std::printf("| %d | %s | %s |", task.id(), Number(task.targeth()).c_str(),
                    Number(task.rewardvalue()).c_str());
        for (const EconomyRun& run : runs) {
            std::printf(" %s |", Duration(run.SecondsToHight(task.targeth())).c_str());
        }
        std::printf("\n");
    }

    std::printf(
        "\n| play time | best height (active) | rank idle | rank active | rank tapping |\n");
    std::printf("|---|---|---|---|---|\n");
    // Sample times in hours of play. Zero is labelled "start" since Duration would give "0 s";
    // 0.25 becomes 900 s and prints as "15.0 min".
    for (const double hours :
         {0.0, 0.25, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0, 12.0, 14.0}) {
        const double seconds = hours * 3600;
        std::printf("| %s | %s |", hours == 0 ? "start" : Duration(seconds).c_str(),
                    Number(active.BestHightAt(seconds)).c_str());
        for (const EconomyRun& run : runs) {
            // The best height serves as the player's score, and both calls take the same time so
            // that player and rivals are compared at one moment.
            std::printf(" %d |", model.RankAt(run.BestHightAt(seconds), seconds));
        }
        std::printf("\n");
    }

    // A player who also buys every offline level and every home decoration (their prices are
    // fixed in the game code, not in the tables) as soon as it is the cheapest thing on offer.
    PlayStyle everything = styles[1].style;
    everything.buyOffline = true;
    everything.extraPrices = {800, 40000, 200000, 2000, 100000, 800000, 1500, 14000, 550000};
    // Kept out of `runs`, because each element there adds a column to the tables.
    const EconomyRun all = model.Simulate(everything);
    std::printf(
        "\nActive, also buying every offline level and home decoration: all items after %s "
        "(instead of %s).\n",
        Duration(all.allItemsSeconds).c_str(), Duration(active.allItemsSeconds).c_str());
    return 0;
}
