// Lifecycle order across frames, deferred destruction and components that throw.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/SceneGraph.h"
#include "platform/engine/SceneObject.h"
#include "support/EngineFixture.h"
#include "support/RecordingComponent.h"

namespace town::platform {
namespace {

using test::RecordingComponent;
using Log = std::vector<std::string>;

// The recorders made here all write "name.Hook" entries into the one log, so the order of entries
// across objects is the order in which the hooks ran. The objects list keeps a reference to each
// made object until the test ends.
class SceneLifecycleTest : public test::EngineFixture {
  protected:
    // An object with a recorder, optionally under a parent.
    std::shared_ptr<RecordingComponent> Make(const std::string& name, SceneObject* parent = nullptr,
                                             bool active = true) {
        auto object = SceneObject::Create(name);
        if (parent) object->SetParent(parent);
        // This must come before AddComponent: a component added to an active object wakes at once,
        // and its Awake and OnEnable would already be in the log.
        if (!active) object->SetActive(false);
        objects.push_back(object);
        return object->AddComponent<RecordingComponent>(log);
    }
    // Empties the log as it returns it, so each comparison covers just the hooks since the
    // previous call.
    Log Take() { return std::exchange(log, {}); }

    Log log;
    std::vector<SceneObjectPtr> objects;
};

// P with child C, and an inactive I with child J. Each row acts before a frame (and may plant
// an action inside an Update), then runs the frame and compares everything recorded.
TEST_F(SceneLifecycleTest, HooksFollowTheFramesWithNestedObjectsAndMidFrameChanges) {
    // The order of creation matters, because the rows below expect components to update in the
    // order they became live.
    auto p = Make("P");
    auto c = Make("C", p->sceneObject());
    auto i = Make("I", nullptr, false);
    auto j = Make("J", i->sceneObject());
    // J is active itself but sits under the inactive I, so neither of them wakes. P and C get
    // Awake and OnEnable while being added, before any frame runs.
    EXPECT_EQ(Take(), (Log{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));

    // Hooks that run inside `before` count towards `expected` too, since the log is taken once,
    // after the frame.
    struct Row {
        const char* what;
        std::function<void()> before;
        Log expected;
    };
    // Raw pointers are enough here: the objects list still owns P after its destruction, so po can
    // be read at the end, when c->sceneObject() has become null.
    SceneObject* po = p->sceneObject();
    SceneObject* io = i->sceneObject();
    // The rows are one continuing story, each starting from the state the row before it left, so
    // they can't be reordered or run alone. An action planted in duringUpdate fires once: P,
    // reactivated in the fifth row, updates without being deactivated again.
    const Row rows[] = {
        {"first frame starts, then updates, then late updates",
         [] {},
         {"P.Start", "C.Start", "P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate"}},
        {"activating I inside P.Update wakes I and J at once; they start next frame",
         [&] { p->duringUpdate = [&] { io->SetActive(true); }; },
         {"P.Update", "I.Awake", "I.OnEnable", "J.Awake", "J.OnEnable", "C.Update", "P.LateUpdate",
          "C.LateUpdate"}},
        {"I and J start before any update of the frame",
         [] {},
         {"I.Start", "J.Start", "P.Update", "C.Update", "I.Update", "J.Update", "P.LateUpdate",
          "C.LateUpdate", "I.LateUpdate", "J.LateUpdate"}},
        {"deactivating P inside its Update disables C before C updates",
         [&] { p->duringUpdate = [&] { po->SetActive(false); }; },
         {"P.Update", "P.OnDisable", "C.OnDisable", "I.Update", "J.Update", "I.LateUpdate",
          "J.LateUpdate"}},
        {"reactivating P enables again without Awake or Start; it updates after I and J",
         [&] { po->SetActive(true); },
         {"P.OnEnable", "C.OnEnable", "I.Update", "J.Update", "P.Update", "C.Update",
          "I.LateUpdate", "J.LateUpdate", "P.LateUpdate", "C.LateUpdate"}},
        {"disabling one component skips only it",
         [&] { c->SetEnabled(false); },
         {"C.OnDisable", "I.Update", "J.Update", "P.Update", "I.LateUpdate", "J.LateUpdate",
          "P.LateUpdate"}},
        {"destroying P inside I.Update waits for the end of the frame",
         [&] {
             // The row before disabled C. Enabling it again gives it an OnDisable to record when
             // its parent is destroyed; a component that is already disabled gets OnDestroy alone.
             c->SetEnabled(true);
             // P and C still finish their Update and LateUpdate. The destruction then goes object
             // by object, parent first, with OnDisable ahead of OnDestroy for each.
             i->duringUpdate = [&] { SceneObject::Destroy(po); };
         },
         {"C.OnEnable", "I.Update", "J.Update", "P.Update", "C.Update", "I.LateUpdate",
          "J.LateUpdate", "P.LateUpdate", "C.LateUpdate", "P.OnDisable", "P.OnDestroy",
          "C.OnDisable", "C.OnDestroy"}},
        {"after destruction only I and J run",
         [] {},
         {"I.Update", "J.Update", "I.LateUpdate", "J.LateUpdate"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.before();
        engine().RunFrame();
        EXPECT_EQ(Take(), row.expected);
    }
    EXPECT_TRUE(po->IsDestroyed());
    // Only P was passed to Destroy; C went with it as a child and lost its link to its object.
    EXPECT_TRUE(c->IsDestroyed());
    EXPECT_EQ(c->sceneObject(), nullptr);
    EXPECT_EQ(scene().objectCount(), 2);
}

TEST_F(SceneLifecycleTest, ComponentOnAnInactiveObjectWakesOnlyWhenActivated) {
    auto hidden = Make("H", nullptr, false);
    // A whole frame passes over the hidden component without waking it, so Awake depends on
    // activation and not on frames.
    engine().RunFrame();
    EXPECT_TRUE(Take().empty());
    // Awake runs for a disabled component too; OnEnable waits for it to be enabled.
    hidden->SetEnabled(false);
    hidden->sceneObject()->SetActive(true);
    EXPECT_EQ(Take(), (Log{"H.Awake"}));
    // Awake has already run and isn't repeated. Start was still owed and comes in the next frame,
    // ahead of the first Update.
    hidden->SetEnabled(true);
    engine().RunFrame();
    EXPECT_EQ(Take(), (Log{"H.OnEnable", "H.Start", "H.Update", "H.LateUpdate"}));
}

TEST_F(SceneLifecycleTest, DestroyingInsideOwnUpdateIsDeferredAndSafe) {
    auto self = Make("Self");
    auto child = Make("Child", self->sceneObject());
    // One frame runs first so that Awake, OnEnable and Start are out of the log before the frame
    // under test.
    engine().RunFrame();
    Take();
    // An owning pointer, so that the object's flags can still be read after the scene has let go
    // of it.
    SceneObjectPtr held = self->sceneObject()->shared_from_this();
    self->duringUpdate = [&] {
        SceneObject::Destroy(self->sceneObject());
        SceneObject::Destroy(self->sceneObject());  // twice is once
        // Still there for the rest of the frame.
        EXPECT_TRUE(scene().Find("Self"));
        EXPECT_TRUE(held->IsDestroyPending());
        EXPECT_FALSE(held->IsDestroyed());
    };
    // A list of its own for steps that are not component hooks. It shows that a child of a dying
    // parent still updates, and that end-of-frame actions run after the updates and before the
    // render stage.
    std::vector<std::string> order;
    engine().SetRenderStage([&](SceneGraph&) { order.push_back("render"); });
    engine().InvokeAtEndOfFrame([&] { order.push_back("end of frame"); });
    child->everyUpdate = [&] { order.push_back("child update"); };
    engine().RunFrame();
    EXPECT_EQ(Take(),
              (Log{"Self.Update", "Child.Update", "Self.LateUpdate", "Child.LateUpdate",
                   "Self.OnDisable", "Self.OnDestroy", "Child.OnDisable", "Child.OnDestroy"}));
    EXPECT_EQ(order, (std::vector<std::string>{"child update", "end of frame", "render"}));
    // The kept pointer is still readable and tells it is gone.
    EXPECT_TRUE(held->IsDestroyed());
    EXPECT_FALSE(held->activeInHierarchy());
    // Destruction also empties the child list, so a kept pointer doesn't lead to the destroyed
    // children.
    EXPECT_EQ(held->childCount(), 0);
    EXPECT_FALSE(scene().Find("Self"));
    EXPECT_EQ(scene().objectCount(), 0);
    // Acting on a destroyed object does nothing.
    held->SetActive(false);
    EXPECT_FALSE(held->SetParent(nullptr));
    // The result is null here, so code that adds a component to an object that may be gone has to
    // check it.
    EXPECT_EQ(held->AddComponent<RecordingComponent>(log), nullptr);
}

TEST_F(SceneLifecycleTest, DestructionHooksMayDestroyAndCreateMore) {
    auto a = Make("A");
    auto b = Make("B");
    engine().RunFrame();
    Take();
    // Changes the scene from within the destruction pass: it queues another object and creates a
    // new one while the pass is still running.
    struct Chain : Component {
        SceneObject* next = nullptr;
        void OnDestroy() override {
            SceneObject::Destroy(next);
            SceneObject::Create("MadeWhileDying");
        }
    };
    a->sceneObject()->AddComponent<Chain>()->next = b->sceneObject();
    // Only A is queued here. B is queued later, by A's Chain, when A's OnDestroy runs.
    SceneObject::Destroy(a->sceneObject());
    engine().RunFrame();
    Log got = Take();
    // Only the last four entries are compared, because the frame's ordinary updates come first. B
    // was queued in the middle of the pass and is still destroyed in the same frame, after A.
    EXPECT_EQ(std::vector<std::string>(got.end() - 4, got.end()),
              (Log{"A.OnDisable", "A.OnDestroy", "B.OnDisable", "B.OnDestroy"}));
    EXPECT_TRUE(b->IsDestroyed());
    // An object created during the pass is not swept away with the ones being destroyed.
    EXPECT_TRUE(scene().Find("MadeWhileDying"));
}

TEST_F(SceneLifecycleTest, DestroyingOneComponentKeepsTheObject) {
    auto first = Make("O");
    // Both recorders sit on the object O and write identical entries, so the checks below tell
    // them apart by count: two of an entry means both ran.
    auto second = first->sceneObject()->AddComponent<RecordingComponent>(log);
    engine().RunFrame();
    Take();
    Component::Destroy(first.get());
    engine().RunFrame();
    // The component waiting for destruction still gets this frame's Update and LateUpdate. A
    // single OnDisable and OnDestroy follow, so its sibling was left alone.
    EXPECT_EQ(Take(), (Log{"O.Update", "O.Update", "O.LateUpdate", "O.LateUpdate", "O.OnDisable",
                           "O.OnDestroy"}));
    // The shared pointer in first keeps the component readable; only its link to the object is
    // cleared.
    EXPECT_EQ(first->sceneObject(), nullptr);
    EXPECT_EQ(second->sceneObject()->components().size(), 1u);
    engine().RunFrame();
    EXPECT_EQ(Take(), (Log{"O.Update", "O.LateUpdate"}));
}

TEST_F(SceneLifecycleTest, ThrowingComponentIsLoggedAndStoppedWhileTheFrameGoesOn) {
    struct Case {
        const char* what;
        bool inStart;
        const char* hook;
    };
    for (const Case& c : {Case{"update", false, "Update"}, Case{"start", true, "Start"}}) {
        SCOPED_TRACE(c.what);
        logs().ClearLines();
        auto bad = Make(std::string("Bad") + c.hook);
        auto good = Make(std::string("Good") + c.hook);
        // Exactly one of the two hooks throws in each case.
        bad->throwInStart = c.inStart;
        bad->throwInUpdate = !c.inStart;
        // Two frames, so that a hook called again after its fault would show up as a second entry
        // and a second error.
        engine().RunFrame();
        engine().RunFrame();
        Log got = Take();
        // Counts exact entries instead of comparing the whole log, since the point is how often
        // each hook ran and not the order.
        auto count = [&](const std::string& entry) {
            return std::count(got.begin(), got.end(), entry);
        };
        const std::string badName = std::string("Bad") + c.hook;
        const std::string goodName = std::string("Good") + c.hook;
        // The recorder logs the hook before it throws, so one entry over two frames means the hook
        // wasn't called a second time.
        EXPECT_EQ(count(badName + "." + c.hook), 1);
        EXPECT_EQ(count(badName + ".OnDisable"), 1);
        EXPECT_EQ(count(goodName + ".Update"), 2);
        EXPECT_EQ(count(goodName + ".LateUpdate"), 2);
        // The fault disables the component, which is also where its single OnDisable comes from.
        // The good component, made after it, misses none of its updates.
        EXPECT_FALSE(bad->enabled());
        auto errors = logs().Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        // The error names the object, then the hook, then the text of the exception, as in
        // "BadUpdate: ", ".Update threw" and "update failed".
        EXPECT_NE(errors[0].find(badName + ": "), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(std::string(".") + c.hook + " threw"), std::string::npos)
            << errors[0];
        EXPECT_NE(errors[0].find(c.inStart ? "start failed" : "update failed"), std::string::npos);
        // Both are destroyed and the log emptied, so the next case starts without their hooks.
        SceneObject::Destroy(bad->sceneObject());
        SceneObject::Destroy(good->sceneObject());
        engine().RunFrame();
        Take();
    }
}

// One that keeps running after faults is reported each time and called again next frame.
TEST_F(SceneLifecycleTest, ThrowingComponentThatKeepsRunningIsReportedAndCalledAgain) {
    auto bad = Make("Sturdy");
    bad->KeepRunningAfterFault(true);
    bad->throwInUpdate = true;
    engine().RunFrame();
    engine().RunFrame();
    Log got = Take();
    EXPECT_EQ(std::count(got.begin(), got.end(), "Sturdy.Update"), 2);
    EXPECT_EQ(std::count(got.begin(), got.end(), "Sturdy.OnDisable"), 0);
    EXPECT_TRUE(bad->enabled());
    auto errors = logs().Texts(LogLevel::Error);
    // One report for each of the two frames. The second is examined below, to show that a repeated
    // fault is still reported in full.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("Sturdy: "), std::string::npos) << errors[1];
    EXPECT_NE(errors[1].find(".Update threw: update failed"), std::string::npos) << errors[1];
    SceneObject::Destroy(bad->sceneObject());
    engine().RunFrame();
    Take();
}

TEST_F(SceneLifecycleTest, VisibilityAndShutdownReachLiveComponents) {
    auto seen = Make("Seen");
    auto off = Make("Off");
    off->SetEnabled(false);
    Take();
    seen->sceneObject()->NotifyVisibility(true);
    // The recorder of Off is disabled, so this call leaves no entry, while Seen hears of both
    // changes.
    off->sceneObject()->NotifyVisibility(true);
    seen->sceneObject()->NotifyVisibility(false);
    EXPECT_EQ(Take(), (Log{"Seen.OnBecameVisible", "Seen.OnBecameInvisible"}));
    engine().Shutdown();
    // Quit comes before any destruction and reaches only the enabled component. Off was disabled
    // earlier and so has no OnDisable left to run.
    EXPECT_EQ(Take(), (Log{"Seen.Quit", "Seen.OnDisable", "Seen.OnDestroy", "Off.OnDestroy"}));
    // After Shutdown, RunFrame reports false and runs no frame.
    EXPECT_FALSE(engine().RunFrame());
}

// Updates in the order the components became live, by number.
class Numbered : public Component {
  public:
    // Keeps a pointer to the caller's list, which must therefore outlive every update of this
    // component.
    Numbered(int number, std::vector<int>& updates) : number_(number), updates_(&updates) {}
    void Update() override { updates_->push_back(number_); }

  private:
    int number_;
    std::vector<int>* updates_;
};

// A load that hides most of its sprites, one by one and outside the frame's passes, leaves
// holes in the list of live components; compacting it on every disable walked the whole list
// each time (n * n / 2 slots). Holes now wait, and the updates keep their order.
TEST_F(SceneLifecycleTest, DisablingManyComponentsCompactsTheLiveListInLinearWork) {
    struct Case {
        int components;
        // Two slots per component, so the limit grows in step with the count. With 1600
        // components, 1200 are disabled; walking the shrinking list at each of those would come to
        // over a million slots, against the 3200 allowed.
        uint64_t mostSlotsWalked;
    };
    const Case cases[] = {
        {400, 800},
        {1600, 3200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.components);
        std::vector<int> updates;
        std::vector<std::shared_ptr<Numbered>> made;
        for (int i = 0; i < c.components; ++i) {
            auto object = SceneObject::Create("N" + std::to_string(i));
            objects.push_back(object);
            made.push_back(object->AddComponent<Numbered>(i, updates));
        }
        RunFrames(1);
        // The counter is cumulative, so the work done before the disabling is subtracted below.
        const uint64_t before = scene().liveSlotsCompacted();
        for (int i = 0; i < c.components; ++i) {
            // Every fourth component stays: of 400, numbers 0, 4, 8 up to 396 remain and 300 leave
            // holes.
            if (i % 4 != 0) made[i]->SetEnabled(false);
        }
        // The holes wait for a frame, so one has to run before the counter is read; otherwise the
        // compaction would go unmeasured.
        RunFrames(1);
        EXPECT_LE(scene().liveSlotsCompacted() - before, c.mostSlotsWalked);
        updates.clear();
        RunFrames(1);
        ASSERT_EQ(updates.size(), static_cast<size_t>(c.components / 4));
        // The survivor at place k must be number 4 * k. A compaction that filled holes by moving
        // later entries forward out of turn would fail here.
        for (size_t k = 0; k < updates.size(); ++k) EXPECT_EQ(updates[k], static_cast<int>(4 * k));
        // The objects list keeps these components alive into the next case, but `updates` ends
        // with this one. Disabled, they no longer write through their pointer to it.
        for (auto& n : made) n->SetEnabled(false);
    }
}

}  // namespace
}  // namespace town::platform
