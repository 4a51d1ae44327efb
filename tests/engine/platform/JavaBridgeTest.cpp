// The Java bridge: calls recorded and answered by handlers, and messages from the Java side
// delivered to named scene objects in stage 2 of the next frame.
#include "engine/platform/JavaBridge.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

using eng::JavaArg;
using eng::JavaValue;
using eng::RecordingJavaBridge;

// Keeps a record of the messages it receives as "method:argument" and can run a hook for each. The
// entry is added before the hook runs, so a message whose hook throws is still in the record.
struct Receiver : eng::Behaviour {
    std::vector<std::string> got;
    std::function<void(Receiver&, const std::string&)> onMessage;
    void OnMessage(const std::string& method, const std::string& argument) override {
        got.push_back(method + ":" + argument);
        // The hook is copied before the call, so it may replace or clear onMessage without
        // destroying the function that is running.
        if (auto f = onMessage) f(*this, argument);
    }
};

class JavaBridgeTest : public ::testing::Test {
  protected:
    eng::Engine engine{eng::EngineConfig{}};
    RecordingJavaBridge& bridge() {
        return dynamic_cast<RecordingJavaBridge&>(engine.javaBridge());
    }
    // One tick of a sixtieth of a second, in which queued messages are delivered.
    void Frame() { engine.Tick(1.0 / 60.0); }
};

TEST_F(JavaBridgeTest, CallsAreRecordedAndAnsweredByHandlers) {
    const std::string sdk = "com.quorvex.ads.PolyProxy", player = "com.example.Player";
    // A class is unknown until the test adds it.
    EXPECT_FALSE(bridge().HasClass(sdk));
    bridge().AddClass(sdk);
    EXPECT_TRUE(bridge().HasClass(sdk));
    // The handler's return value becomes the result of CallStatic. A missing argument or one of
    // another type makes at() or std::get throw.
    bridge().SetHandler(sdk, "getTdChannel", [](const eng::JavaCall& c) -> JavaValue {
        return "channel-for-" + std::get<std::string>(c.args.at(0));
    });
    // The third argument is the class name under which handlers for this object are found and its
    // calls are recorded.
    eng::JavaObject activity = bridge().AddStaticObject(player, "currentActivity", "Activity");
    int signIns = 0;
    bridge().SetHandler("Activity", "signIn", [&](const eng::JavaCall& c) -> JavaValue {
        EXPECT_EQ(c.target, activity);
        ++signIns;
        return true;
    });

    eng::JavaBridge& b = engine.javaBridge();
    EXPECT_EQ(b.CallStatic(sdk, "getTdChannel", {"x"}), JavaValue("channel-for-x"));
    // A known class without a handler for the method gives the empty JavaValue, and the call is
    // recorded all the same.
    EXPECT_EQ(b.CallStatic(sdk, "showBannerAd", {"", 3, true, 1.5f}), JavaValue());
    EXPECT_EQ(b.GetStaticObject(player, "currentActivity"), activity);
    // A field that was not registered gives an object that tests as false.
    EXPECT_FALSE(b.GetStaticObject(player, "other"));
    EXPECT_EQ(b.Call(activity, "signIn"), JavaValue(true));
    EXPECT_EQ(signIns, 1);
    b.ShowToast("暂无广告！");

    eng::Log::Capture log;
    // An unknown class and a null object behave alike: an empty result, one error line, and a
    // record of the call.
    EXPECT_EQ(b.CallStatic("com.missing.Class", "exitGame"), JavaValue());
    EXPECT_EQ(b.Call(eng::JavaObject{}, "signIn"), JavaValue());
    EXPECT_EQ(log.errors().size(), 2u);

    eng::Json calls = eng::Json::array();
    // The record is compared as an ordered array. Looking up a class or a static object leaves no
    // entry, whereas the toast appears as a makeText call.
    for (const auto& c : bridge().TakeCalls()) calls.push_back(eng::ToJson(c));
    EXPECT_EQ(calls, eng::Json::parse(R"([
        {"class": "com.quorvex.ads.PolyProxy", "method": "getTdChannel", "args": ["x"]},
        {"class": "com.quorvex.ads.PolyProxy", "method": "showBannerAd", "args": ["", 3, true, 1.5]},
        {"class": "Activity", "method": "signIn", "args": []},
        {"class": "android.widget.Toast", "method": "makeText", "args": ["暂无广告！", 1]},
        {"class": "com.missing.Class", "method": "exitGame", "args": []},
        {"class": "", "method": "signIn", "args": []}])"));
    // Taking the calls empties their record but leaves the toasts, which are kept separately.
    EXPECT_TRUE(bridge().calls().empty());
    EXPECT_EQ(bridge().toasts(), std::vector<std::string>{"暂无广告！"});
}

TEST_F(JavaBridgeTest, MessagesReachTheNamedObjectInStageTwoOfTheNextFrame) {
    auto* sdkObject = eng::GameObject::Create("PZSDKManager");
    eng::GameObject::DontDestroyOnLoad(sdkObject);
    auto* sdk = sdkObject->AddComponent<Receiver>();
    auto* other = eng::GameObject::Create("Other")->AddComponent<Receiver>();
    Frame();

    // Sent from a Java thread, in order; nothing is delivered before the frame.
    std::thread java([&] {
        for (int i = 0; i < 3; ++i)
            engine.javaBridge().SendMessage(
                "PZSDKManager", "AndroidCallGame",
                R"({"function":"onReward","n":)" + std::to_string(i) + "}");
    });
    // Joining first makes the order certain: the three messages are queued before the one for
    // Other, and the thread no longer touches the engine when the checks begin.
    java.join();
    engine.javaBridge().SendMessage("Other", "NativeCallGame", "{}");
    // SendMessage only queues, so the receiver has seen nothing yet.
    EXPECT_TRUE(sdk->got.empty());

    // A message sent while the frame delivers waits for the next frame.
    sdk->onMessage = [&](Receiver&, const std::string& arg) {
        // The hook reacts to the third message alone. The text "late" does not match, so it is not
        // sent again on every frame.
        if (arg.find("\"n\":2") != std::string::npos)
            engine.javaBridge().SendMessage("PZSDKManager", "AndroidCallGame", "late");
    };
    Frame();
    // Exactly three entries: "late" was queued during this delivery and must not be among them, or
    // a receiver that answers itself could keep one frame busy without end.
    EXPECT_EQ(sdk->got,
              (std::vector<std::string>{R"(AndroidCallGame:{"function":"onReward","n":0})",
                                        R"(AndroidCallGame:{"function":"onReward","n":1})",
                                        R"(AndroidCallGame:{"function":"onReward","n":2})"}));
    EXPECT_EQ(other->got, std::vector<std::string>{"NativeCallGame:{}"});
    Frame();
    EXPECT_EQ(sdk->got.back(), "AndroidCallGame:late");
}

TEST_F(JavaBridgeTest, MessageForAMissingOrDyingObjectIsDroppedWithOneLine) {
    auto* live = eng::GameObject::Create("Bridge")->AddComponent<Receiver>();
    auto* dying = eng::GameObject::Create("Dying");
    eng::GameObject::Destroy(dying);  // gone at the end of the frame; no longer a target now
    // Sending to a name without an object is accepted; the name is looked up on delivery.
    engine.javaBridge().SendMessage("Nobody", "AndroidCallGame", "{}");
    engine.javaBridge().SendMessage("Dying", "AndroidCallGame", "{}");
    engine.javaBridge().SendMessage("Bridge", "AndroidCallGame", "kept");
    // Capture starts after the sends, so both lines must come from the frame that tries to
    // deliver.
    eng::Log::Capture log;
    Frame();
    ASSERT_EQ(log.errors().size(), 2u);
    EXPECT_NE(log.errors()[0].find("Nobody"), std::string::npos);
    EXPECT_NE(log.errors()[1].find("Dying"), std::string::npos);
    // The two dropped messages were queued ahead of this one and do not hold it back.
    EXPECT_EQ(live->got, std::vector<std::string>{"AndroidCallGame:kept"});
    // Dropped messages leave the queue and are not tried again.
    EXPECT_EQ(engine.javaBridge().pendingMessages(), 0u);
}

// A receiver that throws on a message (say, malformed SDK JSON) is reported; the other
// receivers of that message and the messages after it are still delivered.
TEST_F(JavaBridgeTest, ThrowingReceiverDoesNotLoseTheOtherMessages) {
    // Both receivers sit on one object, so a single message has to reach the two of them.
    auto* go = eng::GameObject::Create("PZSDKManager");
    auto* strict = go->AddComponent<Receiver>();
    auto* second = go->AddComponent<Receiver>();
    strict->onMessage = [](Receiver&, const std::string& arg) {
        // Thrown from inside OnMessage, after the message was recorded, which is why "bad" is
        // expected in this receiver's list as well.
        if (arg == "bad") throw std::runtime_error("malformed message");
    };
    engine.javaBridge().SendMessage("PZSDKManager", "AndroidCallGame", "bad");
    engine.javaBridge().SendMessage("PZSDKManager", "AndroidCallGame", "good");
    eng::Log::Capture log;
    // The exception must stop inside the frame; if it left Tick, "good" would remain undelivered.
    EXPECT_NO_THROW(Frame());
    const std::vector<std::string> both{"AndroidCallGame:bad", "AndroidCallGame:good"};
    EXPECT_EQ(strict->got, both);
    EXPECT_EQ(second->got, both);
    // The log carries the exception's own text, so the cause can be found.
    EXPECT_TRUE(log.Contains("malformed message"));
}

}  // namespace
