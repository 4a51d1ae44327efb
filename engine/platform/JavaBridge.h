// JavaBridge: the game's door to Java code on Android (the publisher SDK, the activity, toasts).
//
// Calls go from the game to Java by class and method name: static calls, instance calls on an
// object handle, and reads of static object fields (e.g. the player's current activity). The
// Java side answers by sending string messages to a named scene object: SendMessage may be
// called from any thread; the message is queued and delivered in stage 2 of the next frame
// (Pump) to the root object of that name in the active or the persistent scene, through
// GameObject::SendMessage. A message for an object that does not exist is dropped with one log
// line. Messages sent while Pump delivers wait for the next frame.
//
// RecordingJavaBridge is the desktop implementation the engine installs by default: it records
// every call, answers HasClass from the classes registered with it, and runs handlers registered
// per class and method (tests and the simulated publisher SDK use them to return values and send
// messages back). An Android build would implement JavaBridge with JNI.
// Calls (everything except SendMessage) come from the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

using Json = nlohmann::json;

// A handle to a Java object held by the bridge; the default handle is Java's null.
struct JavaObject {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const JavaObject&) const = default;
};

// An argument of a Java call, and what a call returns (none for void methods and failures).
using JavaArg = std::variant<std::string, int, bool, float, JavaObject>;
using JavaValue = std::variant<std::monostate, std::string, int, bool>;

struct JavaCall {
    std::string className;  // the class called, or the class of the object for instance calls
    std::string method;
    std::vector<JavaArg> args;
    JavaObject target;  // the object of an instance call; null for static calls
};

// {"class", "method", "args"}; object handles appear as {"object": id}.
Json ToJson(const JavaCall& call);
Json ToJson(const JavaArg& arg);
Json ToJson(const JavaValue& value);

class JavaBridge {
  public:
    virtual ~JavaBridge();

    virtual bool HasClass(const std::string& className) = 0;
    virtual JavaValue CallStatic(const std::string& className, const std::string& method,
                                 std::vector<JavaArg> args = {}) = 0;
    virtual JavaValue Call(JavaObject object, const std::string& method,
                           std::vector<JavaArg> args = {}) = 0;
    // The object in a static field (a null handle when the class or field does not exist).
    virtual JavaObject GetStaticObject(const std::string& className, const std::string& field) = 0;
    // Shows `text` as a long Android toast. On Android the toast is made and shown on the
    // activity's UI thread (runOnUiThread); the call returns at once.
    virtual void ShowToast(const std::string& text) = 0;

    // From the Java side, any thread: queues a message for the scene object `objectName`.
    void SendMessage(const std::string& objectName, const std::string& method,
                     const std::string& message);
    // Stage 2 of the frame: delivers the messages queued before this call, in order.
    void Pump();
    size_t pendingMessages() const;

  private:
    struct Message {
        std::string objectName, method, text;
    };
    mutable std::mutex mutex_;
    std::vector<Message> queue_;
};

class RecordingJavaBridge : public JavaBridge {
  public:
    using Handler = std::function<JavaValue(const JavaCall&)>;

    // Makes `className` present: HasClass answers true and calls on it reach its handlers.
    void AddClass(const std::string& className);
    // Runs `handler` for calls of `method` on `className`: static calls on the class and
    // instance calls on its objects. The handler's value is the call's result.
    void SetHandler(const std::string& className, const std::string& method, Handler handler);
    // Creates the object held in a static field of `className` (added if needed); its own class
    // is `objectClass`, whose handlers answer the instance calls on it.
    JavaObject AddStaticObject(const std::string& className, const std::string& field,
                               const std::string& objectClass);
    // The class of an object handle ("" for null or unknown handles).
    std::string ClassOf(JavaObject object) const;

    bool HasClass(const std::string& className) override;
    JavaValue CallStatic(const std::string& className, const std::string& method,
                         std::vector<JavaArg> args = {}) override;
    JavaValue Call(JavaObject object, const std::string& method,
                   std::vector<JavaArg> args = {}) override;
    JavaObject GetStaticObject(const std::string& className, const std::string& field) override;
    // Recorded as the call "android.widget.Toast".makeText(text, 1 = LENGTH_LONG).
    void ShowToast(const std::string& text) override;

    // Every call made so far, in order (toasts included).
    const std::vector<JavaCall>& calls() const { return calls_; }
    // The calls made so far; the record starts empty again.
    std::vector<JavaCall> TakeCalls();
    const std::vector<std::string>& toasts() const { return toasts_; }

    static constexpr const char* kToastClass = "android.widget.Toast";

  private:
    JavaValue Dispatch(JavaCall call);
    std::map<std::string, std::map<std::string, Handler>> classes_;  // class -> method -> handler
    std::map<std::pair<std::string, std::string>, JavaObject> staticObjects_;
    std::map<uint64_t, std::string> objectClasses_;
    uint64_t nextObject_ = 1;
    std::vector<JavaCall> calls_;
    std::vector<std::string> toasts_;
};

}  // namespace eng
