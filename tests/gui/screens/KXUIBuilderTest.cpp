// The screen builder's context stack over the GUI screen stack, the disposal of released
// screens, and its screen cache by the memory level of detail.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/CommonUtils.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/Folders.h"
#include "support/LogCapture.h"
#include "support/MainViewFixture.h"
#include "support/QualitySettingsState.h"

namespace town::test {
namespace {

using Context = std::shared_ptr<KXUIBuilder::ScreenContext>;
using Names = std::vector<std::string>;

// Pushes bare named screens through the builder and compares two records of them: the GUI stack,
// read from its top by name, and the layer counts of the linked contexts. Every push adds a stack
// entry and raises the top context's count, and a release must undo both in the context that owns
// the screen. The cache tests instead watch whether a released or repeated screen is the same
// object, is destroyed or is still active. The stack keeps only weak entries, so the fixture or
// the test must own the screens.
class KXUIBuilderTest : public MainViewFixture {
  protected:
    void TearDown() override {
        quality_.Restore();
        MainViewFixture::TearDown();
    }
    // The name is set on the scene object, and the screen's name() reads it back from there. The
    // caller is the only sure owner of the new screen.
    static std::shared_ptr<KXGUIScreen> NewScreen(const std::string& name) {
        std::shared_ptr<KXGUIScreen> screen = KXGUIScreen::Create(nullptr, nullptr);
        screen->sceneObject()->SetName(name);
        return screen;
    }
    // The pushed screen, counted in the top context.
    std::shared_ptr<KXGUIScreen> Push(const std::string& name) {
        // The screen is also stored in screens_, because the stack would not keep it alive once
        // the caller drops the result.
        std::shared_ptr<KXGUIScreen> screen = NewScreen(name);
        KXUIBuilder::PushScreen(screen.get());
        screens_.push_back(screen);
        return screen;
    }
    // The GUI stack from its top, by name.
    static Names Stack() {
        Names names;
        const auto& stack = KXGUI::GetInstance()->GUIScreenStack;
        // The top of the stack is at its back, hence the reverse walk. An entry whose screen no
        // longer exists reads "gone", so a stale entry shows up in a comparison.
        for (auto entry = stack.rbegin(); entry != stack.rend(); ++entry)
            names.push_back(entry->lock() ? entry->lock()->name() : "gone");
        return names;
    }
    // Returns the counts in the order given, which the tests choose to be from the top context
    // down.
    static std::vector<int32_t> Layers(const std::vector<Context>& contexts) {
        std::vector<int32_t> layers;
        for (const Context& context : contexts) layers.push_back(context->layers);
        return layers;
    }
    static void SetMemoryLod(CommonUtils::LevelOfDetail lod) {
        CommonUtils::CurrentLevels.lod = static_cast<int32_t>(lod);
    }

    // In order of pushing, so a test may pick a screen by the number of its push, starting from 0.
    std::vector<std::shared_ptr<KXGUIScreen>> screens_;
    QualitySettingsState quality_;
};

// Depth counts screens from 0 at the top, across context borders. With counts of 2, 1, 0 and 1,
// depth 2 lies past the top context's two screens and is the first of the middle one, whose count
// falls from 1 to 0. Depth 3 is past that one too, skips the empty context and falls to the
// simulation's.
TEST_F(KXUIBuilderTest, AReleasedScreenIsCountedOffTheContextOwningItsDepth) {
    const struct {
        const char* name;
        int32_t depth;
        const char* released;
        // The counts after the release, for the top, middle, empty and simulation contexts in that
        // order.
        std::vector<int32_t> layers;
        Names stack;
    } cases[] = {
        {"the top", 0, "top", {1, 1, 0, 1}, {"second", "third", "scratch"}},
        {"the third from the top, owned by the second context",
         2,
         "third",
         {2, 0, 0, 1},
         {"top", "second", "scratch"}},
        {"past the empty third context, the scratch screen",
         3,
         "scratch",
         {2, 1, 0, 0},
         {"top", "second", "third"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // [top: 2 layers] -> [1 layer] -> [0 layers] -> [simulation: 1 layer]
        const Context simulation = KXUIBuilder::PushNewScreenContext();
        Push("scratch");
        const Context empty = KXUIBuilder::PushNewScreenContext();
        const Context middle = KXUIBuilder::PushNewScreenContext();
        Push("third");
        const Context top = KXUIBuilder::PushNewScreenContext();
        Push("second");
        Push("top");
        // A context's next is the one pushed before it, so the chain leads downwards.
        ASSERT_EQ(top->next, middle);
        ASSERT_EQ(Stack(), (Names{"top", "second", "third", "scratch"}));

        std::shared_ptr<KXGUIScreen> released = KXUIBuilder::ReleaseScreen(c.depth);
        ASSERT_NE(released, nullptr);
        EXPECT_EQ(released->name(), c.released);
        EXPECT_EQ(Layers({top, middle, empty, simulation}), c.layers);
        EXPECT_EQ(Stack(), c.stack);
        // Not cached: closed, so its object goes at the end of the frame.
        EXPECT_TRUE(released->sceneObject()->IsDestroyPending());
        // Three screens are still on the stack here and would show up below the next row's. The
        // contexts are left as they are, since the next row pushes four new ones that own every
        // depth it asks for.
        KXGUI::GetInstance()->GUIScreenStack.clear();
    }
}

TEST_F(KXUIBuilderTest, ReleasingTheContextsBetweenTheModesAndTheSimulationLeavesTheNewModes) {
    const Context simulation = KXUIBuilder::PushNewScreenContext();
    Push("scratch");
    const Context oldMode = KXUIBuilder::PushNewScreenContext();
    std::shared_ptr<KXGUIScreen> hud = Push("old hud");
    std::shared_ptr<KXGUIScreen> dialog = Push("old dialog");
    // A change without a context goes on counting in the old mode's.
    Push("confirmation");
    const Context newMode = KXUIBuilder::PushNewScreenContext();
    Push("new screen");

    // Releases from the first context up to, but not including, the second. Here that is only
    // oldMode with its three screens, which lie beneath "new screen" in the stack, so they are
    // taken from the middle and the top stays put.
    KXUIBuilder::ReleaseScreenContexts(newMode->next, simulation);
    EXPECT_EQ(Stack(), (Names{"new screen", "scratch"}));
    // The emptied context is also unlinked, so the new mode now leads straight to the simulation.
    EXPECT_EQ(newMode->next, simulation);
    EXPECT_EQ(Layers({newMode, simulation}), (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(oldMode->layers, 0);
    // The fourth push, index 3, is "confirmation". It was pushed without a context of its own and
    // goes with the old mode that counted it.
    for (const auto& screen : {hud, dialog, screens_[3]})
        EXPECT_TRUE(screen->sceneObject()->IsDestroyPending()) << screen->name();

    // Nothing lies between them any more.
    KXUIBuilder::ReleaseScreenContexts(newMode->next, simulation);
    // Both arguments were the simulation context this time, an empty range, so the stack and the
    // link must be unchanged.
    EXPECT_EQ(Stack(), (Names{"new screen", "scratch"}));
    EXPECT_EQ(newMode->next, simulation);
}

TEST_F(KXUIBuilderTest, AModeChangeReleasesTheLeftModesScreensOnlyWithANewContext) {
    const struct {
        const char* name;
        bool newContext;
        Names stack;
        const char* contexts;
    } cases[] = {
        {"with a new context", true, {"new screen", "scratch"}, "[layers: 1]->[layers: 1]->null"},
        {"without one both modes' screens stay",
         false,
         {"new screen", "old dialog", "old hud", "scratch"},
         "[layers: 3]->[layers: 1]->null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // As the session builds them: the simulation context at the bottom with its scratch
        // screen, then the first mode's context.
        const Context simulation = KXUIBuilder::PushNewScreenContext();
        // Cuts off the contexts left by the previous row, so that the printed chain ends in null
        // after the simulation.
        simulation->next.reset();
        Push("scratch");
        Context current = KXUIBuilder::PushNewScreenContext();
        Push("old hud");
        Push("old dialog");
        // Without a new context current is still the old mode's and its next is already the
        // simulation, so the step below is skipped. "new screen" is then counted as the third
        // layer of that context.
        if (c.newContext) current = KXUIBuilder::PushNewScreenContext();
        Push("new screen");
        // The session's frame step.
        if (current->next != simulation)
            KXUIBuilder::ReleaseScreenContexts(current->next, simulation);
        EXPECT_EQ(Stack(), c.stack);
        // The chain is printed from the top context down, with the layers of each.
        EXPECT_EQ(current->ToString(), c.contexts);
        KXGUI::GetInstance()->GUIScreenStack.clear();
    }
}

TEST_F(KXUIBuilderTest, AMissingTemplateIsLoggedAndNothingIsPushedCountedOrCached) {
    // At this level the cache does keep screens, so a failure that stays out of it is not merely
    // due to caching being off.
    SetMemoryLod(CommonUtils::LevelOfDetail::Standard);
    LogCapture logs;
    const Context top = KXUIBuilder::PushNewScreenContext();
    const std::string path = "Prefabs/GUI/Screens/HelpScreen";
    bool instantiated = false;
    // The second call would log nothing if the first had left an entry behind. Neither may change
    // the layer count or the stack.
    for (int call = 0; call < 2; ++call) {
        SCOPED_TRACE(call);
        EXPECT_EQ(KXUIBuilder::MakeAndPushHelpDialog([] {}, [] {}, [] {}), nullptr);
        EXPECT_EQ(top->layers, 0);
        EXPECT_TRUE(Stack().empty());
    }
    EXPECT_EQ(KXUIBuilder::InstantiateScreen<KXGUIScreen>("Prefabs/GUI/Screens/Nowhere"), nullptr);
    // Even a policy of always caching gives null here, and the path is looked up and logged once
    // more.
    EXPECT_EQ(KXUIBuilder::MakeOrReuseScreen<KXGUIScreen>(path, KXUIBuilder::CachePolicy::Always,
                                                          instantiated),
              nullptr);
    Names missing;
    // Only lines with this prefix are collected, so that other log output cannot upset the
    // comparison.
    for (const LogCapture::Line& line : logs.Lines())
        if (line.text.starts_with("Screen template missing: ")) missing.push_back(line.text);
    // Each call tried anew: nothing was kept for the path.
    EXPECT_EQ(missing,
              (Names{"Screen template missing: " + path, "Screen template missing: " + path,
                     "Screen template missing: Prefabs/GUI/Screens/Nowhere",
                     "Screen template missing: " + path}));
}

TEST_F(KXUIBuilderTest, ACachedScreenIsKeptWhenReleasedAndHearsItGoIntoTheCache) {
    SetMemoryLod(CommonUtils::LevelOfDetail::Standard);
    const struct {
        const char* name;
        bool cached;
        // How many entries of the same screen are on the stack before a single release.
        int pushes;
        bool destroyed;
        bool active;
        // How often OnPutIntoCache is heard. The last row expects it once too, although the screen
        // stays on the stack and active.
        int putIntoCache;
        Names stack;
    } cases[] = {
        {"an uncached screen is closed", false, 1, true, false, 0, {}},
        {"a cached one is deactivated and kept", true, 1, false, false, 1, {}},
        {"a cached one still on the stack stays as it is", true, 2, false, true, 1, {"screen"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KXUIBuilder::PushNewScreenContext();
        std::shared_ptr<KXGUIScreen> screen;
        if (c.cached) {
            bool instantiated = false;
            // A fresh key for each cached row keeps the previous row's screen from being returned.
            screen = KXUIBuilder::OptionalCacheScreen(
                "Test/Released" + std::to_string(n++), [] { return NewScreen("screen"); },
                instantiated);
        } else {
            screen = NewScreen("screen");
        }
        int heard = 0;
        screen->OnPutIntoCache.AddListener(
            EventDispatcher<>::ListenerType::Keyed(this, [&heard] { ++heard; }));
        // Pushing one screen twice gives it two stack entries. The release below removes one, and
        // the other is what keeps a cached screen active.
        for (int i = 0; i < c.pushes; ++i) KXUIBuilder::PushScreen(screen.get());

        EXPECT_EQ(KXUIBuilder::ReleaseTopScreen(), screen);
        EXPECT_EQ(screen->sceneObject()->IsDestroyPending(), c.destroyed);
        EXPECT_EQ(screen->IsActive(), c.active);
        EXPECT_EQ(heard, c.putIntoCache);
        EXPECT_EQ(Stack(), c.stack);
        // The last row leaves its second entry behind, so the stack is emptied by hand.
        KXGUI::GetInstance()->GUIScreenStack.clear();
    }
}

// The test's own pointer keeps the first screen readable after the cache lets go of it. Its object
// is only marked for destruction at that point, and the same key must no longer lead to it.
TEST_F(KXUIBuilderTest, ClearingTheCacheDestroysItsScreensAndTheNextCallMakesAnew) {
    SetMemoryLod(CommonUtils::LevelOfDetail::Standard);
    bool instantiated = false;
    auto make = [] { return NewScreen("cached"); };
    std::shared_ptr<KXGUIScreen> first =
        KXUIBuilder::OptionalCacheScreen("Test/Cleared", make, instantiated);

    KXUIBuilder::ClearScreenCache();
    EXPECT_FALSE(first->IsActive());
    EXPECT_TRUE(first->sceneObject()->IsDestroyPending());

    std::shared_ptr<KXGUIScreen> second =
        KXUIBuilder::OptionalCacheScreen("Test/Cleared", make, instantiated);
    EXPECT_TRUE(instantiated);
    EXPECT_NE(second, first);
}

TEST_F(KXUIBuilderTest, TheCacheKeepsScreensOnlyFromTheStandardLevelOfDetail) {
    const struct {
        const char* name;
        CommonUtils::LevelOfDetail lod;
        // Destroys the first screen's object between the two calls, while the cache still has an
        // entry for the key.
        bool destroyFirst;
        bool same;
        // What the second call must report through its out parameter: true when it ran the make
        // function, false when it returned the kept screen.
        bool secondInstantiated;
    } cases[] = {
        {"low: a new screen each time", CommonUtils::LevelOfDetail::Low, false, false, true},
        {"standard: the kept one, unmuted", CommonUtils::LevelOfDetail::Standard, false, true,
         false},
        {"high: the same", CommonUtils::LevelOfDetail::High, false, true, false},
        {"a kept screen destroyed since is made anew", CommonUtils::LevelOfDetail::High, true,
         false, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetMemoryLod(c.lod);
        const std::string key = "Test/Cache" + std::to_string(n++);
        int made = 0;
        // Counts its own runs, which gives the checks below a source independent of the
        // instantiated flag.
        auto make = [&made] { return NewScreen("made " + std::to_string(++made)); };
        bool instantiated = false;
        std::shared_ptr<KXGUIScreen> first =
            KXUIBuilder::OptionalCacheScreen(key, make, instantiated);
        EXPECT_TRUE(instantiated);
        // Muted before the second call, so that a reused screen passes the last check only if the
        // cache unmutes it.
        first->MuteButtons(true);
        // Takes effect at once instead of at the end of the frame. The pointer first still holds
        // the screen, so the cache has to notice the dead object rather than a missing one.
        if (c.destroyFirst) platform::SceneObject::DestroyImmediate(first->sceneObject());

        std::shared_ptr<KXGUIScreen> second =
            KXUIBuilder::OptionalCacheScreen(key, make, instantiated);
        EXPECT_EQ(second == first, c.same);
        EXPECT_EQ(instantiated, c.secondInstantiated);
        // Two runs when the second call made a screen anew, otherwise just the first call's.
        EXPECT_EQ(made, c.secondInstantiated ? 2 : 1);
        if (c.same) {
            EXPECT_FALSE(second->Muted());
        }
    }
}

// A plain TEST without the view fixture, so no engine has been set up. The builder must return
// null before it looks for a template, as a failed lookup would leave a "Screen template missing"
// line in the log.
TEST(KXUIBuilderWithoutAnEngineTest, MakesNoScreenAndLogsNothing) {
    LogCapture logs;
    // Points to the real content, so that the null results cannot be put down to an unset folder.
    // The setting is static and is reset at the end for the tests that follow.
    platform::Folders::SetContentFolder(std::string(TOWN_SOURCE_DIR) + "/content");
    EXPECT_EQ(KXUIBuilder::MakeAndPushScratchLayer(nullptr), nullptr);
    EXPECT_EQ(KXUIBuilder::MakeAndPushSunsetDialog([] {}), nullptr);
    EXPECT_TRUE(logs.Lines().empty());
    platform::Folders::Reset();
}

}  // namespace
}  // namespace town::test
