/*
 * Looks up each deployment identifier in the running engine's settings through one helper. Nothing
 * is cached here, so each call asks the settings again and returns its own string.
 */
#include "services/Constants.h"

#include "engine/core/Engine.h"

namespace {
std::string Setting(const char* key, const char* def = "") {
    // TryCurrent gives null when no engine runs, so a getter called then yields its default
    // instead of failing.
    eng::Engine* e = eng::Engine::TryCurrent();
    return e ? e->settings().GetString(key, def) : std::string(def);
}
}  // namespace

std::string Constants::SdkClass() {
    // The one getter with a fallback of its own, used both without an engine and without the
    // setting.
    return Setting(kSdkClassKey, kDefaultSdkClass);
}

std::string Constants::BannerId() {
    return Setting("sdk.banner_id");
}
std::string Constants::InterstitialSoundId() {
    return Setting("sdk.interstitial_sound_id");
}
std::string Constants::InterstitialHomeId() {
    return Setting("sdk.interstitial_home_id");
}
std::string Constants::InterstitialAgainId() {
    return Setting("sdk.interstitial_again_id");
}
std::string Constants::FullScreenPauseId() {
    return Setting("sdk.full_pause_id");
}
std::string Constants::FullScreenVideoFailedId() {
    return Setting("sdk.full_video_failed_id");
}
std::string Constants::FullScreenVideoSuccessId() {
    return Setting("sdk.full_video_success_id");
}
std::string Constants::RewardNextLevelId() {
    return Setting("sdk.reward_next_level_id");
}
std::string Constants::AnalyticsAppId() {
    return Setting("sdk.analytics_app_id");
}
std::string Constants::AnalyticsChannel() {
    return Setting("sdk.analytics_channel");
}
std::string Constants::CrashReportAppId() {
    return Setting("sdk.crash_app_id");
}
