/*
 * Plays the game's economy forward in fixed time steps to see how long a given play style takes to
 * buy everything in the item table. Each step adds eaten weight at the current levels, then spends
 * on the cheapest offer for as long as weight plus money can pay for it. Each purchase is logged
 * with its time and the peak weight so far, and the queries on the finished run read that log
 * alone, so they see progress only at moments when something was bought.
 */
#include "tools/EconomyModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/GameConfigurations.pb.h"

namespace {

// The body: height accumulator threshold and damping, the normalisation constant, the model's
// scale range and the resting Hight the scene is built for.
constexpr double kHeightThreshold = 10000;
constexpr double kHeightDamping = 0.1;
constexpr double kHeightHalf = 3000000;
constexpr double kScaleRange = 1999;
constexpr double kRestingHight = 8;

constexpr double kRivalGrowth = 0.005;
constexpr double kRivalAdvanceSeconds = 30;

// Infinity stands for "nothing to buy": it loses every price comparison and ends the buying loop
// through the isfinite check.
struct Offer {
    float price = std::numeric_limits<float>::infinity();
    PurchaseKind kind = PurchaseKind::Item;
    int extra = -1;
};

// Row level - 1 holds the price of leaving that level, so with 3 rows level 3 is final and its own
// price is never read. This also keeps the caller's levels within the table.
template <class Track>
float NextPrice(const google::protobuf::RepeatedPtrField<Track>& track, int level) {
    // `level` counts from 1; the last row has no next level.
    if (level >= track.size()) return std::numeric_limits<float>::infinity();
    return track[level - 1].consume();
}

}  // namespace

// Weight above the threshold counts for a tenth: 110000 becomes 20000, y is 20000 / 3020000, and
// the result is about 113.9. Zero weight gives the resting 8, and the curve approaches 16000.
double EconomyModel::HightForWeight(double weight) {
    const double yw = weight <= kHeightThreshold
                          ? weight
                          : kHeightThreshold + (weight - kHeightThreshold) * kHeightDamping;
    const double y = std::clamp(yw / (yw + kHeightHalf), 0.0, 1.0);
    return kRestingHight * (1 + kScaleRange * y);
}

// Rivals grow exponentially with time: at 600 s the factor is exp(0.005 * 21), about 1.11. A tie
// does not count as above, so the player takes the better rank.
int EconomyModel::RankAt(double score, double seconds) const {
    const double growth = std::exp(kRivalGrowth * (1 + seconds / kRivalAdvanceSeconds));
    int above = 0;
    for (const AIData& rival : config_.m_aidata()) {
        if (rival.basevalue() * growth > score) ++above;
    }
    return above + 1;
}

EconomyRun EconomyModel::Simulate(const PlayStyle& style) const {
    EconomyRun run;
    const auto& items = config_.m_newitemdata();
    const auto& machine = config_.m_conveyordata();
    const auto& power = config_.m_uppowerdata();
    const auto& offline = config_.m_offlinedata();
    // These three tables are indexed on every step; the offline table is only priced, so it may be
    // empty.
    if (items.empty() || machine.empty() || power.empty()) return run;

    int item = 0;
    int machineLv = 1;
    int powerLv = 1;
    int offlineLv = 1;
    std::vector<bool> extraBought(style.extraPrices.size(), false);
    double money = 0;
    double weight = 0;
    double bestWeight = 0;

    const auto cheapestOffer = [&] {
        Offer best;
        const auto consider = [&](float price, PurchaseKind kind, int extra = -1) {
            // Strictly less, so on equal prices the offer considered first wins, starting with the
            // item.
            if (price < best.price) best = {price, kind, extra};
        };
        if (item + 1 < items.size()) consider(items[item + 1].unlockcoin(), PurchaseKind::Item);
        consider(NextPrice(machine, machineLv), PurchaseKind::Machine);
        consider(NextPrice(power, powerLv), PurchaseKind::Power);
        if (style.buyOffline && !offline.empty()) {
            consider(NextPrice(offline, offlineLv), PurchaseKind::Offline);
        }
        for (std::size_t i = 0; i < style.extraPrices.size(); ++i) {
            if (!extraBought[i]) consider(style.extraPrices[i], PurchaseKind::Extra, int(i));
        }
        return best;
    };

    // Time advances only here, so stepSeconds must be positive.
    for (double t = 0; t < style.limitSeconds && item + 1 < items.size();) {
        const double idlePause = machine[machineLv - 1].value();
        // Mixes two bite rates by share of time: tapShare 0.5, pauses of 0.2 and 1.7 s and a 0.3 s
        // bite give 0.5 / 0.5 + 0.5 / 2 = 1.25 bites per second.
        const double bitesPerSecond = style.tapShare / (style.tapPause + style.biteSeconds) +
                                      (1 - style.tapShare) / (idlePause + style.biteSeconds);
        weight +=
            bitesPerSecond * style.stepSeconds * items[item].value() * power[powerLv - 1].value();
        bestWeight = std::max(bestWeight, weight);
        t += style.stepSeconds;

        for (Offer offer = cheapestOffer();
             std::isfinite(offer.price) && money + weight >= offer.price; offer = cheapestOffer()) {
            // A purchase sells the whole weight one for one: money 30 and weight 100 against a
            // price of 110 leave 20. Further purchases in this step draw on that money alone,
            // while bestWeight keeps the peak.
            money += weight - offer.price;
            weight = 0;
            Purchase p{t, offer.kind, 0, offer.price, bestWeight, HightForWeight(bestWeight)};
            // The index is a table row for items, the level reached for upgrades (2 at the first
            // purchase) and a position in extraPrices for extras.
            switch (offer.kind) {
                case PurchaseKind::Item:
                    p.index = ++item;
                    break;
                case PurchaseKind::Machine:
                    p.index = ++machineLv;
                    break;
                case PurchaseKind::Power:
                    p.index = ++powerLv;
                    break;
                case PurchaseKind::Offline:
                    p.index = ++offlineLv;
                    break;
                case PurchaseKind::Extra:
                    extraBought[offer.extra] = true;
                    p.index = offer.extra;
                    break;
            }
            run.purchases.push_back(p);
            // Later purchases in the same step rewrite the same t, since time stands still in this
            // loop.
            if (item + 1 == items.size()) run.allItemsSeconds = t;
        }
    }
    return run;
}

// Returns the time of the first purchase made at or after reaching the height, or -1 if none was.
double EconomyRun::SecondsToHight(double hight) const {
    for (const Purchase& p : purchases) {
        if (p.bestHight >= hight) return p.seconds;
    }
    return -1;
}

double EconomyRun::BestHightAt(double seconds) const {
    double best = EconomyModel::HightForWeight(0);
    for (const Purchase& p : purchases) {
        // Stopping early relies on the log being in time order.
        if (p.seconds > seconds) break;
        best = std::max(best, p.bestHight);
    }
    return best;
}

double EconomyRun::ItemSeconds(int index) const {
    if (index == 0) return 0;
    for (const Purchase& p : purchases) {
        if (p.kind == PurchaseKind::Item && p.index == index) return p.seconds;
    }
    return -1;
}

const char* PurchaseKindName(PurchaseKind kind) {
    switch (kind) {
        case PurchaseKind::Item:
            return "item";
        case PurchaseKind::Machine:
            return "machine";
        case PurchaseKind::Power:
            return "power";
        case PurchaseKind::Offline:
            return "offline";
        case PurchaseKind::Extra:
            return "extra";
    }
    return "?";
}
