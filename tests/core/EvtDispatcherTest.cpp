// The event dispatcher: call order, removal by equality, removal during a walk, failures.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/EvtDispatcher.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

// A plain receiver (not a scene object) that records its calls into a shared trace.
struct Recorder {
    std::string name;
    // Not owned: the vector has to outlive the recorder. Several recorders share one, which makes
    // their relative order visible.
    std::vector<std::string>* trace;
    void OnEvt(const EvtArgs&) { trace->push_back(name); }
    // A second method on the same receiver, for a listener that must not compare equal to the one
    // for OnEvt.
    void Other() { trace->push_back(name + "-other"); }
};

// A receiver that is a component of a scene object, so it can be destroyed while its listener is
// still registered.
struct Listening : eng::Behaviour {
    int calls = 0;
    void OnEvt() { ++calls; }
};

// The dispatcher is used through static functions, so its listeners are shared state. The engine
// member gives each test an empty start, and the recorders write into one trace that tests clear
// between triggers.
class EvtDispatcherTest : public ::testing::Test {
  protected:
    eng::Engine engine{eng::EngineConfig{}};
    std::vector<std::string> trace;
    Recorder a{"A", &trace}, b{"B", &trace}, c{"C", &trace};
    // Builds a new listener on each call. Two built for the same recorder are equal, which is what
    // lets RemoveListener find the one added earlier.
    static EvtListener L(Recorder& r) { return EvtListener::Bind(&r, &Recorder::OnEvt); }
};

// Walks one event through its life: duplicates are called once per registration, removal by value
// takes out all equal ones, and the entry itself goes with the one-argument removal.
TEST_F(EvtDispatcherTest, CallsMostRecentFirstAndRemovesEveryEqualOccurrence) {
    EvtDispatcher::AddListener(Events::OnMoneyChange, L(a));
    EvtDispatcher::AddListener(Events::OnMoneyChange, L(b));
    EvtDispatcher::AddListener(Events::OnMoneyChange, L(a));  // duplicates are kept
    EvtDispatcher::Trigger(Events::OnMoneyChange);
    EXPECT_EQ(trace, (std::vector<std::string>{"A", "B", "A"}));

    // A freshly built callback for the same receiver and method removes both occurrences.
    EvtDispatcher::RemoveListener(Events::OnMoneyChange, L(a));
    trace.clear();
    EvtDispatcher::Trigger(Events::OnMoneyChange);
    EXPECT_EQ(trace, (std::vector<std::string>{"B"}));

    // Same receiver, other method: not equal, so nothing is removed.
    EvtDispatcher::RemoveListener(Events::OnMoneyChange, EvtListener::Bind(&b, &Recorder::Other));
    trace.clear();
    EvtDispatcher::Trigger(Events::OnMoneyChange);
    EXPECT_EQ(trace, (std::vector<std::string>{"B"}));

    // The entry outlives its last listener; only the one-argument removal drops it.
    EvtDispatcher::RemoveListener(Events::OnMoneyChange, L(b));
    // HasEvent tells whether the event has an entry, not whether anybody listens.
    EXPECT_TRUE(EvtDispatcher::HasEvent(Events::OnMoneyChange));
    EvtDispatcher::RemoveListener(Events::OnMoneyChange);
    EXPECT_FALSE(EvtDispatcher::HasEvent(Events::OnMoneyChange));
    EvtDispatcher::RemoveListener(Events::OnMoneyChange);  // a missing entry: no effect

    EvtDispatcher::AddListener(Events::OnKeyChange, L(a));
    EvtDispatcher::RemoveAllListener();
    EXPECT_FALSE(EvtDispatcher::HasEvent(Events::OnKeyChange));
}

// Changes the listener list from inside a callback. The running walk must neither skip a listener
// because of the removal nor reach the one just added.
TEST_F(EvtDispatcherTest, SelfRemovalAndAdditionsDuringAWalk) {
    EvtDispatcher::AddListener(Events::OnTimeChange, L(a));
    EvtDispatcher::AddListener(Events::OnTimeChange, L(b));
    // Its address serves as the identity of the keyed listener; the value is never used.
    static int key;
    // The last listener removes itself and adds a new one; the walk goes on with B and A, and the
    // listener added during the trigger only runs from the next trigger on.
    EvtDispatcher::AddListener(
        Events::OnTimeChange, EvtListener::Keyed(this, &key, [this](const EvtArgs&) {
            trace.push_back("self");
            // A lambda cannot be compared, so owner and key stand for it. The null callback does
            // not matter, because this listener is used for matching and is never called.
            EvtDispatcher::RemoveListener(Events::OnTimeChange,
                                          EvtListener::Keyed(this, &key, nullptr));
            EvtDispatcher::AddListener(Events::OnTimeChange, L(c));
        }));
    // The list is A, B, self and is walked from the back. Self drops out and C is appended, yet B
    // and A still follow.
    EvtDispatcher::Trigger(Events::OnTimeChange);
    EXPECT_EQ(trace, (std::vector<std::string>{"self", "B", "A"}));
    trace.clear();
    // The list is now A, B, C, so C comes first.
    EvtDispatcher::Trigger(Events::OnTimeChange);
    EXPECT_EQ(trace, (std::vector<std::string>{"C", "B", "A"}));
}

// The keyed listener was added last and therefore runs first. It clears the dispatcher, so A,
// which was still to come, is not called.
TEST_F(EvtDispatcherTest, RemovingTheWholeEntryMidWalkIsSafe) {
    static int key;
    EvtDispatcher::AddListener(Events::OnKeyChange, L(a));
    EvtDispatcher::AddListener(
        Events::OnKeyChange,
        EvtListener::Keyed(this, &key, [](const EvtArgs&) { EvtDispatcher::RemoveAllListener(); }));
    EvtDispatcher::Trigger(Events::OnKeyChange);
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(EvtDispatcher::HasEvent(Events::OnKeyChange));
}

// From the back, the walk meets the throwing listener, then the empty one, then A. The first two
// each log an error, and A must still run.
TEST_F(EvtDispatcherTest, ThrowingAndNullListenersAreLoggedAndTheWalkGoesOn) {
    static int key;
    eng::Log::Capture log;
    EvtDispatcher::AddListener(Events::OnMoneyChange, L(a));
    EvtDispatcher::AddListener(Events::OnMoneyChange, EvtListener());
    EvtDispatcher::AddListener(Events::OnMoneyChange,
                               EvtListener::Keyed(this, &key, [](const EvtArgs&) {
                                   throw std::runtime_error("no money");
                               }));
    EXPECT_NO_THROW(EvtDispatcher::Trigger(Events::OnMoneyChange));
    EXPECT_EQ(trace, (std::vector<std::string>{"A"}));
    // The log line joins the event's name and the exception's text.
    EXPECT_TRUE(log.Contains("Event is Trigger:OnMoneyChange:no money"));
    EXPECT_TRUE(log.Contains("evt is NULL!!"));
    EXPECT_EQ(log.errors().size(), 2u);
}

// Triggering or removing on an unknown event must not create an entry for it, and neither logs a
// line.
TEST_F(EvtDispatcherTest, EventsWithoutListenersDoNothing) {
    eng::Log::Capture log;
    EvtDispatcher::Trigger(Events::OnPowerChange);
    EvtDispatcher::RemoveListener(Events::OnPowerChange, L(a));
    EXPECT_FALSE(EvtDispatcher::HasEvent(Events::OnPowerChange));
    EXPECT_TRUE(log.lines().empty());
}

// Triggers are not queued: the inner one calls A before the outer walk goes on to B.
TEST_F(EvtDispatcherTest, NestedTriggersRunToTheEndBeforeTheOuterWalkContinues) {
    static int key;
    EvtDispatcher::AddListener(Events::OnPowerChange, L(a));
    EvtDispatcher::AddListener(Events::OnMoneyChange, L(b));
    EvtDispatcher::AddListener(Events::OnMoneyChange,
                               EvtListener::Keyed(this, &key, [this](const EvtArgs&) {
                                   trace.push_back("outer");
                                   EvtDispatcher::Trigger(Events::OnPowerChange);
                               }));
    EvtDispatcher::Trigger(Events::OnMoneyChange);
    EXPECT_EQ(trace, (std::vector<std::string>{"outer", "A", "B"}));
}

TEST_F(EvtDispatcherTest, ListenersOfDestroyedObjectsAreSkipped) {
    auto* obj = eng::GameObject::Create("Listener");
    auto* l = obj->AddComponent<Listening>();
    EvtDispatcher::AddListener(Events::OnUnlockItem, EvtListener::Bind(l, &Listening::OnEvt));
    EvtDispatcher::Trigger(Events::OnUnlockItem);
    EXPECT_EQ(l->calls, 1);
    eng::GameObject::Destroy(obj);
    // Carries out the pending destruction here, so that the receiver is gone by the next trigger.
    engine.FlushDestroyed();
    EvtDispatcher::Trigger(Events::OnUnlockItem);  // must not touch the dead receiver
    // The counter cannot be read any more, since it went with the object. The entry remains: a
    // dead listener is passed over, and the event stays known.
    EXPECT_TRUE(EvtDispatcher::HasEvent(Events::OnUnlockItem));
}

// Written without the fixture because it needs two engines, one after the other. The inner block
// ends the first before the second is built; the listener it registered must not carry over.
TEST(EvtDispatcherReset, ANewEngineStartsWithoutListeners) {
    std::vector<std::string> trace;
    Recorder r{"R", &trace};
    {
        eng::Engine engine{eng::EngineConfig{}};
        EvtDispatcher::AddListener(Events::OnStartEat, EvtListener::Bind(&r, &Recorder::OnEvt));
    }
    eng::Engine engine{eng::EngineConfig{}};
    EXPECT_FALSE(EvtDispatcher::HasEvent(Events::OnStartEat));
}

// Names are the enumerators' own spelling, letter for letter, because log lines contain them.
TEST(EventsCatalogue, NamesMatchTheEnumerators) {
    EXPECT_EQ(EventName(Events::None), "None");
    EXPECT_EQ(EventName(Events::OnUnlockItem), "OnUnlockItem");
    EXPECT_EQ(EventName(Events::OnComplteHightTask), "OnComplteHightTask");
    EXPECT_EQ(EventName(Events::ChangeLanguage), "ChangeLanguage");
    // A value without an enumerator gives its number as text.
    EXPECT_EQ(EventName(Events(39)), "39");
}

}  // namespace
