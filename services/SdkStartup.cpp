/*
 * Brings up the analytics and crash-report SDKs through the Java bridge, independently of each
 * other, so that either may be absent. Start keeps the activity handle because the closing
 * analytics call in OnDestroy needs it again. The flag analyticsStarted_ links the two methods:
 * without a start there is no end call.
 */
#include "services/SdkStartup.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "services/Constants.h"

ENG_REGISTER_COMPONENT(SdkStartup);

namespace {

// A Java answer that holds no string becomes an empty text, so the calls below go on with "" and
// do not fail.
std::string AsString(const eng::JavaValue& v) {
    const std::string* s = std::get_if<std::string>(&v);
    return s ? *s : std::string();
}

}  // namespace

void SdkStartup::Start() {
    eng::JavaBridge& bridge = eng::Engine::Current().javaBridge();
    activity_ = bridge.GetStaticObject(Constants::PlayerClass, Constants::CurrentActivityField);

    // Both classes are required, because the app id and channel that the analytics init takes come
    // from the tools class.
    if (bridge.HasClass(Constants::ToolsClass) && bridge.HasClass(Constants::AnalyticsClass)) {
        std::string appId =
            AsString(bridge.CallStatic(Constants::ToolsClass, "getTdid", {activity_}));
        std::string channel =
            AsString(bridge.CallStatic(Constants::ToolsClass, "getTdChannel", {activity_}));
        bridge.CallStatic(Constants::AnalyticsClass, "init", {activity_, appId, channel});
        // Asked after init, and the result is used as the account name.
        std::string device =
            AsString(bridge.CallStatic(Constants::AnalyticsClass, "getDeviceId", {activity_}));
        bridge.CallStatic(Constants::AnalyticsClass, "setAccount", {device});
        // Set only on this path. With the analytics class present but the tools class absent it
        // stays false, and OnDestroy makes no Java call.
        analyticsStarted_ = true;
        eng::Log::Debug("SdkStartup: analytics started (channel ", channel, ")");
    } else {
        eng::Log::Debug("SdkStartup: no analytics SDK");
    }

    if (bridge.HasClass(Constants::CrashReportClass)) {
        const char* cls = Constants::CrashReportClass;
        bridge.CallStatic(cls, "log", {std::string("SdkStartup: starting the crash report")});
        bridge.CallStatic(cls, "setDebug", {true});
        bridge.CallStatic(cls, "init", {activity_, Constants::CrashReportAppId()});
        bridge.CallStatic(cls, "enableExceptionHandler");
        bridge.CallStatic(cls, "log", {std::string("SdkStartup: crash report initialised")});
    } else {
        eng::Log::Debug("SdkStartup: no crash-report SDK");
    }
}

void SdkStartup::OnDestroy() {
    if (analyticsStarted_) {
        eng::JavaBridge& bridge = eng::Engine::Current().javaBridge();
        bridge.CallStatic(Constants::AnalyticsClass, "onEnd", {activity_});
    }
    eng::Log::Debug("onDestroy");
}
