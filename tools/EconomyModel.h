// A numerical model of the game's economy, for tuning the designer tables and for checking that
// the shipped tables keep their pacing. It plays the game's rules in fixed steps of play time:
//
//   - bites: the player pauses between bites for the machine track's value (or 0.01 s while a
//     tap is recent), then bites for `biteSeconds`; a share `tapShare` of the time is spent
//     tapping, the rest idle;
//   - a bite gives the current item's Value times the power track's value (no buffs, no battles);
//   - selling turns the whole weight into money one to one;
//   - the player sells and buys as soon as weight plus money pay for the cheapest of: the next
//     food item, the next machine level, the next power level (and the extras when asked);
//   - height: the best Hight reached, from the unsold weight through the body's height
//     accumulator (damped beyond 10000) and the model scale 1 + 1999 * Y, Hight 8 at rest;
//   - rivals: a rival's score after t seconds of play is BaseValue * e^(0.005 * RunTime) with
//     RunTime = 1 + t / 30 (one advance at start, then about one unit per 30 s).
//
// It is a model, not the game: fractional bites, no animation timing, no ads. Its numbers are
// the ones recorded in content/README.md.
#pragma once

#include <string>
#include <vector>

class GameConfigurations;

struct PlayStyle {
    double tapShare = 0.5;     // share of play time with a recent tap (0: idle, 1: always)
    double biteSeconds = 0.5;  // length of the bite clip at EatSpeed 1
    double tapPause = 0.01;    // pause between bites while tapping
    double stepSeconds = 1.0;
    double limitSeconds = 48 * 3600.0;  // give up after this much play
    // Also buy every offline level, and these one-off prices (e.g. the home decorations), when
    // they are the cheapest thing on offer.
    bool buyOffline = false;
    std::vector<float> extraPrices;
};

enum class PurchaseKind { Item, Machine, Power, Offline, Extra };

struct Purchase {
    double seconds = 0;  // play time at the purchase
    PurchaseKind kind = PurchaseKind::Item;
    int index = 0;  // item index unlocked, new track level, or extra's position
    float price = 0;
    double bestWeight = 0;
    double bestHight = 0;
};

struct EconomyRun {
    std::vector<Purchase> purchases;
    double allItemsSeconds = -1;  // when the last food item was unlocked; -1: not within limit

    // Play time at which the best height first reached `hight`, or -1.
    double SecondsToHight(double hight) const;
    // Best height after `seconds` of play (8 before the first purchase).
    double BestHightAt(double seconds) const;
    // Play time at which item `index` was unlocked (0 for item 0), or -1.
    double ItemSeconds(int index) const;
};

class EconomyModel {
  public:
    // Keeps a reference: `config` must outlive the model.
    explicit EconomyModel(const GameConfigurations& config) : config_(config) {}

    EconomyRun Simulate(const PlayStyle& style) const;

    // The player character's Hight for an unsold weight gathered from zero.
    static double HightForWeight(double weight);

    // The player's rank (1 = first) with `score` after `seconds` of play: 1 + the rivals whose
    // average score then is strictly higher.
    int RankAt(double score, double seconds) const;

  private:
    const GameConfigurations& config_;
};

const char* PurchaseKindName(PurchaseKind kind);
