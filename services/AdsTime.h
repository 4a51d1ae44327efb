// AdsTime: the remote ad-timing file, JSON with exact, case-sensitive keys. A new record holds
// the defaults the game uses when the file cannot be had.
#pragma once

#include <optional>
#include <string>

struct AdsTime {
    std::string status;            // not acted on
    int ivTime = 20;               // interstitial cool-down, seconds
    bool ivTag = true;             // interstitials on
    bool bannerTag = true;         // banners on
    int bannerTime = 20;           // logged only
    bool FullAdTag = true;         // logged only
    int FullAdTime = 40;           // logged only
    bool messageAdTag = false;     // logged only
    int messageTime = 0;           // logged only
    bool nativeBannerTag = false;  // logged only
    int nativeBannerTime = 30;     // logged only
    int touchMiss = 0;             // not acted on
    bool FeedAd = false;           // native-ad placements on (they swap the banner)
    float FeedAdTime = 0;          // not acted on
    bool loadIconAd = false;       // not acted on
    float isMissTouch = 0;         // logged only

    // Reads the file's text. A key that is absent keeps its default. Null, with `error` naming
    // the problem, when the text is not a JSON object or a key has the wrong type (the caller
    // then uses the defaults whole: a file half read is not trusted).
    static std::optional<AdsTime> Parse(const std::string& text, std::string& error);
};
