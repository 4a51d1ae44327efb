/*
 * Shows banner ads and toasts in the window by watching what the game asks of a
 * RecordingJavaBridge. Install resets the state for an engine and loads the looks; the two update
 * methods then compare the bridge's recorded lists with the counts already seen and pass changes
 * to the renderer. With another kind of bridge they do nothing.
 */
#include "engine/window/StandIns.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/platform/JavaBridge.h"
#include "engine/scene/Localization.h"
#include "engine/scene/Resources.h"
#include "engine/window/GlRenderer.h"

namespace eng {

// A 720 x 1280 window gets 100 pixels; at 1280 x 360 the 178 from the width is cut to a fifth of
// the height, 72.
int StandIns::BannerHeight(int width, int height) {
    return std::max(0, std::min(int(std::lround(width * 50.0 / 360.0)), height / 5));
}

void StandIns::Install(Engine& e, int bannerPx, BannerInk ink) {
    // Forgetting both bridges makes the next updates start their counts afresh.
    toastBridge_ = nullptr;
    callsBridge_ = nullptr;
    toastText_.clear();
    bannerShown_ = false;
    bannerPx_ = bannerPx;
    renderer_.SetToast("", 0);
    renderer_.SetBanner(bannerPx_, false);
    renderer_.SetToastSprite(e.resources().LoadSprite("Ads/Toast"));
    renderer_.SetBannerLook({.card = e.resources().LoadSprite("Ads/Banner"),
                             .text = e.localization().Get("广告 · 横幅广告位"),
                             .corner = "AD",
                             .textColor = ink.text,
                             .cornerColor = ink.corner});
}

void StandIns::SetBannerHeight(int bannerPx) {
    bannerPx_ = bannerPx;
    renderer_.SetBanner(bannerPx_, bannerShown_);
}

void StandIns::UpdateBanner(Engine& e) {
    auto* bridge = dynamic_cast<RecordingJavaBridge*>(&e.javaBridge());
    if (!bridge || !bannerPx_) return;
    const auto& calls = bridge->calls();
    // The console's "calls" takes the recorded calls: then the list starts again.
    if (callsBridge_ != bridge || calls.size() < callsSeen_) {
        callsBridge_ = bridge;
        callsSeen_ = 0;
    }
    // Replayed in order, so the latest show or close wins.
    for (; callsSeen_ < calls.size(); ++callsSeen_) {
        const std::string& m = calls[callsSeen_].method;
        if (m == "showBannerAd" || m == "loadBannerAd") bannerShown_ = true;
        if (m == "closeBannerAd") bannerShown_ = false;
    }
    renderer_.SetBanner(bannerPx_, bannerShown_);
}

void StandIns::UpdateToast(Engine& e, double now) {
    auto* bridge = dynamic_cast<RecordingJavaBridge*>(&e.javaBridge());
    if (!bridge) return;
    const auto& toasts = bridge->toasts();
    if (toastBridge_ != bridge) {  // the first look at a new engine's bridge
        toastBridge_ = bridge;
        // Toasts recorded before this first look are skipped, unlike banner calls, which are
        // replayed from the start.
        toastsSeen_ = toasts.size();
    }
    if (toasts.size() > toastsSeen_) {
        toastsSeen_ = toasts.size();
        toastText_ = toasts.back();
        toastStart_ = now;
    }
    if (toastText_.empty()) return;
    const double t = now - toastStart_;
    constexpr double kLong = 3.5;
    if (t >= kLong) {
        toastText_.clear();
        renderer_.SetToast("", 0);
        return;
    }
    // Fades in over 0.15 s and out over the last 0.3 s: t = 3.35 gives 0.5.
    renderer_.SetToast(toastText_, float(std::min({1.0, t / 0.15, (kLong - t) / 0.3})));
}

}  // namespace eng
