/*
 * Queues messages for scene objects until Pump delivers them, and answers Java calls from a table
 * of handlers while recording them. SendMessage and Pump share the queue under a mutex, so
 * messages may come from another thread than the one that pumps. In RecordingJavaBridge, Call and
 * CallStatic both end in Dispatch, which records the call and then looks up its class and method.
 * Objects are ids mapped to class names, so a call on an object is looked up like a static one.
 */
#include "engine/platform/JavaBridge.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

Json ToJson(const JavaArg& arg) {
    return std::visit(
        [](const auto& v) -> Json {
            using T = std::decay_t<decltype(v)>;
            // An object is written as {"object": id}, which keeps it distinct from a plain number.
            if constexpr (std::is_same_v<T, JavaObject>) {
                return Json{{"object", v.id}};
            } else {
                return Json(v);
            }
        },
        arg);
}

Json ToJson(const JavaValue& value) {
    return std::visit(
        [](const auto& v) -> Json {
            using T = std::decay_t<decltype(v)>;
            // A call that returned nothing becomes JSON null.
            if constexpr (std::is_same_v<T, std::monostate>) {
                return Json(nullptr);
            } else {
                return Json(v);
            }
        },
        value);
}

// Arguments keep their order. The object that an instance call was made on is not written; only
// its class name is.
Json ToJson(const JavaCall& call) {
    Json args = Json::array();
    for (const JavaArg& a : call.args) args.push_back(ToJson(a));
    return {{"class", call.className}, {"method", call.method}, {"args", std::move(args)}};
}

// ------------------------------------------------------------------ JavaBridge

JavaBridge::~JavaBridge() = default;

void JavaBridge::SendMessage(const std::string& objectName, const std::string& method,
                             const std::string& message) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back({objectName, method, message});
}

size_t JavaBridge::pendingMessages() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

void JavaBridge::Pump() {
    std::vector<Message> batch;
    {
        // The lock covers just the swap. A message's receiver can therefore call SendMessage
        // without a deadlock, and what it queues waits for the next Pump.
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(queue_);
    }
    Engine* engine = Engine::TryCurrent();
    // The batch has already left the queue, so without a current engine its messages are
    // discarded.
    if (!engine) return;
    for (const Message& m : batch) {
        // Looked up per message: an earlier message may have destroyed or created the target.
        GameObject* target = engine->FindRootObject(m.objectName);
        if (!target) {
            Log::Error("Java bridge: no scene object \"", m.objectName, "\" for message ", m.method,
                       "; dropped");
            continue;
        }
        target->SendMessage(m.method, m.text);
    }
}

// ------------------------------------------------------------------ RecordingJavaBridge

void RecordingJavaBridge::AddClass(const std::string& className) {
    // Indexing creates an empty method table for a new class and leaves the handlers of a known
    // one alone.
    classes_[className];
}

void RecordingJavaBridge::SetHandler(const std::string& className, const std::string& method,
                                     Handler handler) {
    // Adds the class too if it is new, and replaces an earlier handler of the same method.
    classes_[className][method] = std::move(handler);
}

JavaObject RecordingJavaBridge::AddStaticObject(const std::string& className,
                                                const std::string& field,
                                                const std::string& objectClass) {
    AddClass(className);
    AddClass(objectClass);
    // Each call hands out a fresh id. Setting the same field again replaces the object found
    // there, while the older id keeps its class and can still be called.
    JavaObject obj{nextObject_++};
    staticObjects_[{className, field}] = obj;
    objectClasses_[obj.id] = objectClass;
    return obj;
}

std::string RecordingJavaBridge::ClassOf(JavaObject object) const {
    auto it = objectClasses_.find(object.id);
    // An unknown id gives an empty class name, which Dispatch reports as a null or unknown object.
    return it == objectClasses_.end() ? std::string() : it->second;
}

bool RecordingJavaBridge::HasClass(const std::string& className) {
    return classes_.contains(className);
}

JavaValue RecordingJavaBridge::Dispatch(JavaCall call) {
    // Recorded before any lookup, so calls that fail below appear in the record too; a copy,
    // because the handler still needs `call`.
    calls_.push_back(call);
    auto cls = classes_.find(call.className);
    if (cls == classes_.end()) {
        if (call.className.empty())
            Log::Error("Java bridge: ", call.method, " called on a null or unknown object");
        else
            Log::Error("Java bridge: class ", call.className, " not found (calling ", call.method,
                       ")");
        return {};
    }
    auto m = cls->second.find(call.method);
    // A known class without a handler for the method returns a default value and logs nothing, so
    // AddClass alone is enough to accept calls.
    if (m == cls->second.end() || !m->second) return {};
    Handler handler = m->second;  // a copy: the handler may replace itself
    return handler(call);
}

JavaValue RecordingJavaBridge::CallStatic(const std::string& className, const std::string& method,
                                          std::vector<JavaArg> args) {
    return Dispatch({className, method, std::move(args), {}});
}

JavaValue RecordingJavaBridge::Call(JavaObject object, const std::string& method,
                                    std::vector<JavaArg> args) {
    return Dispatch({ClassOf(object), method, std::move(args), object});
}

JavaObject RecordingJavaBridge::GetStaticObject(const std::string& className,
                                                const std::string& field) {
    auto it = staticObjects_.find({className, field});
    // A field that was never set gives a default JavaObject, without a log line.
    return it == staticObjects_.end() ? JavaObject{} : it->second;
}

void RecordingJavaBridge::ShowToast(const std::string& text) {
    toasts_.push_back(text);
    // Added to the record directly, not through Dispatch: the toast class needs no registration,
    // and no handler runs for it.
    calls_.push_back({kToastClass, "makeText", {text, 1}, {}});
    Log::Debug("Toast: ", text);
}

std::vector<JavaCall> RecordingJavaBridge::TakeCalls() {
    std::vector<JavaCall> out;
    // The swap empties the record, so the next TakeCalls returns only later calls.
    out.swap(calls_);
    return out;
}

}  // namespace eng
