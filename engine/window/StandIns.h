// StandIns: what a phone's system would draw over the game, drawn by the front end's renderer
// instead: the Android toasts the game asks for and the publisher SDK's banner, read from the
// recording Java bridge (the simulated SDK). The desktop window and the browser page share it.
//
//   toast   the newest toast, shown 3.5 s like a long toast, fading in and out
//   banner  a strip below the game's screen (about a phone banner's height for the width: 50 of
//           360, at most a fifth of the height) shows the stand-in banner between the calls that
//           show (or reload) a banner and the one that closes it
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Math.h"

namespace eng {

class Engine;
class GlRenderer;
class RecordingJavaBridge;

class StandIns {
  public:
    // The banner strip's height in pixels for a drawable of `width` x `height` pixels.
    static int BannerHeight(int width, int height);

    explicit StandIns(GlRenderer& renderer) : renderer_(renderer) {}

    // The colours of the banner's line of text and of its corner label (the game's).
    struct BannerInk {
        Color text, corner;
    };
    // A new engine: its bridge's toasts and calls start from none, the looks come from its
    // content and `ink`. `bannerPx` is the strip's height (0: no strip).
    void Install(Engine& e, int bannerPx, BannerInk ink);
    // The strip's height changed (the drawable did).
    void SetBannerHeight(int bannerPx);
    // Before a frame: the toast at `now` seconds of a steady clock.
    void UpdateToast(Engine& e, double now);
    // After a frame, before the console can take the recorded calls: the banner.
    void UpdateBanner(Engine& e);

    bool bannerShown() const { return bannerShown_; }

  private:
    GlRenderer& renderer_;
    int bannerPx_ = 0;
    bool bannerShown_ = false;
    const RecordingJavaBridge* callsBridge_ = nullptr;
    size_t callsSeen_ = 0;
    const RecordingJavaBridge* toastBridge_ = nullptr;
    size_t toastsSeen_ = 0;
    std::string toastText_;
    double toastStart_ = 0;
};

}  // namespace eng
