/*
 * Supplies a small demo game for the console: a component that reacts to messages, and the hooks
 * that start and drive it. CreateDemoHooks returns callbacks that load the scene, name its panels
 * and send publisher-SDK messages to the object DemoSdk. A DemoCounter that receives such a
 * message records it in the shared list seen(), which takeEvents returns and empties.
 * RegisterDemoComponents has to run before a scene that uses DemoCounter is loaded, since data
 * files create it by name.
 */
#include "app/DemoScene.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Serialization.h"
#include "engine/platform/JavaBridge.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

// Counts "Clicked" messages (sent by a button's data-file onClick) into its text, and shows the
// last publisher-SDK message it received.
class DemoCounter : public eng::Behaviour {
  public:
    void Deserialize(eng::FieldReader& r) override {
        r.ReadRef("countText", countText_);
        r.ReadRef("messageText", messageText_);
        r.ReadRef("panel", panel_);
        r.Read("panelDelay", panelDelay_);
    }
    void Start() override { StartCoroutine(OpenPanelLater()); }
    // The demo's "panel" opens a while after the start, for the console's wait_panel.
    eng::Routine OpenPanelLater() {
        co_await eng::WaitForSeconds(panelDelay_);
        if (panel_) panel_->SetActive(true);
    }
    void OnMessage(const std::string& method, const std::string& argument) override {
        if (method == "Clicked") {
            ++count_;
            if (countText_) countText_->SetText("Clicks: " + std::to_string(count_));
            eng::Engine::Current().javaBridge().CallStatic("demo.Counter", "clicked",
                                                           {eng::JavaArg(count_)});
        } else if (method == "AndroidCallGame") {
            if (messageText_) messageText_->SetText(argument);
            eng::Json m = eng::Json::parse(argument, nullptr, false);
            // A message that is not a JSON object, or has no function member, is still recorded,
            // with a null name.
            seen().push_back(
                {{"name", m.is_object() && m.contains("function") ? m["function"] : eng::Json()},
                 {"params", eng::Json::object()}});
        }
    }
    static eng::Json& seen() {
        // Static, so the list outlasts a component or a scene; boot empties it so that a new start
        // begins without old events.
        static eng::Json s = eng::Json::array();
        return s;
    }

  private:
    eng::Ref<eng::Text> countText_;
    eng::Ref<eng::Text> messageText_;
    eng::Ref<eng::GameObject> panel_;
    float panelDelay_ = 2;
    int count_ = 0;
};

}  // namespace

void RegisterDemoComponents() {
    eng::ComponentRegistry::Register("DemoCounter", [] { return std::make_shared<DemoCounter>(); });
}

GameHooks CreateDemoHooks(const std::string& sceneName) {
    GameHooks h;
    h.boot = [sceneName](eng::Engine& e) {
        DemoCounter::seen() = eng::Json::array();
        if (auto* rec = dynamic_cast<eng::RecordingJavaBridge*>(&e.javaBridge()))
            rec->AddClass("demo.Counter");
        e.scenes().LoadSceneNow(sceneName);
    };
    // The demo's panels are the active children of its canvas named "...Panel".
    auto canvas = [] {
        // Looked up on each call, so the hooks hold no pointer into a scene that may be replaced.
        eng::GameObject* c = eng::Engine::Current().FindRootObject("Canvas");
        return c ? c->transform() : nullptr;
    };
    h.openPanels = [canvas] {
        std::vector<std::string> out;
        if (eng::Transform* c = canvas())
            for (int i = 0; i < c->childCount(); ++i) {
                eng::GameObject* go = c->GetChild(i)->gameObject();
                const std::string& n = go->name();
                // Needs more than the suffix: 'ShopPanel' counts, a child named just 'Panel' does
                // not.
                if (go->activeSelf() && n.size() > 5 && n.compare(n.size() - 5, 5, "Panel") == 0)
                    out.push_back(n);
            }
        return out;
    };
    h.findPanel = [canvas](const std::string& name) -> eng::Transform* {
        eng::Transform* c = canvas();
        // Answers only for an active object, so for an inactive one the console goes on to try
        // root objects. The Panel suffix is not asked for here.
        eng::Transform* p = c ? c->Find(name) : nullptr;
        return p && p->gameObject()->activeSelf() ? p : nullptr;
    };
    h.sdkMessage = [](const std::string& msg) {
        eng::Engine::Current().javaBridge().SendMessage("DemoSdk", "AndroidCallGame", msg);
        // True means only that the message was sent, not that an object took it.
        return true;
    };
    h.grantReward = [] {
        eng::Engine::Current().javaBridge().SendMessage("DemoSdk", "AndroidCallGame",
                                                        R"({"function":"onReward"})");
        return true;
    };
    h.takeEvents = [] {
        eng::Json out = DemoCounter::seen();
        DemoCounter::seen() = eng::Json::array();
        return out;
    };
    return h;
}

}  // namespace app
