// The UI handler: every screen holding a step's target gets its own call, a scrolling dialog is
// searched below its marker, a HUD button is pressed once, and targets that are missing or are
// not buttons leave the step waiting with one log line.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Json.h"
#include "gui/toolkit/widgets/KXGUIScrollRegion.h"
#include "gui/toolkit/widgets/KXGUIScrollableDialog.h"
#include "guidance/ActivateHudButton.h"
#include "guidance/GuidanceFixture.h"
#include "guidance/RestrictInteraction.h"
#include "guidance/SessionActionUiHelper.h"
#include "guidance/UiSpawnMixin.h"
#include "guidance/UiTargetingSessionActionDefinition.h"
#include "quests/ConstantCondition.h"

namespace town::test {
namespace {

// A targeting step that records the elements and screens it is handed.
class RecordingTarget : public UiTargetingSessionActionDefinition {
  public:
    // Raw pointers, used to compare identity; the tests own the objects. The element is null when
    // the step's sub-target was not found.
    struct Call {
        KXGUIElement* element;
        KXGUIScreen* screen;
    };
    // Parses the step as the loaded kind would be, with a start condition that is constantly true.
    // A procedural target, if given, goes to Parse, which is where it meets the target from the
    // JSON.
    static std::shared_ptr<RecordingTarget> Make(
        const std::string& json, const std::optional<std::string>& procedural = std::nullopt) {
        auto step = std::make_shared<RecordingTarget>();
        step->Parse(Json::Parse(json).AsDictionary(), 0,
                    std::make_shared<ConstantCondition>(0, true), 0, procedural);
        return step;
    }
    void Handle(Session& session, SessionActionTracker& action,
                const std::shared_ptr<KXGUIElement>& targetElement,
                KXGUIScreen* containingScreen) const override {
        // Recorded before the base class runs, so a call counts even if the base does nothing with
        // it. The base call is still needed: the click restriction test relies on its effect.
        calls.push_back({targetElement.get(), containingScreen});
        UiTargetingSessionActionDefinition::Handle(session, action, targetElement,
                                                   containingScreen);
    }
    // Handle is const, so the record has to be mutable.
    mutable std::vector<Call> calls;
};

class SessionActionUiHelperTest : public GuidanceFixture {
  protected:
    // One pass of the UI handler over the given screens. Tests call it repeatedly to stand for
    // successive passes.
    void Offer(SessionActionTracker& run,
               const std::vector<std::shared_ptr<KXGUIScreen>>& screens) {
        SessionActionUiHelper::HandleCommonSessionActions(session_, screens, run);
    }
};

// The same id sits on three screens, one of them holding it on an inactive element. Two calls are
// expected, each pairing an element with the screen it was found on.
TEST_F(SessionActionUiHelperTest, EveryScreenHoldingTheTargetGetsItsOwnCall) {
    auto hud = Root<KXGUIScreen>("hud");
    auto store = Root<KXGUIScreen>("store");
    auto empty = Root<KXGUIScreen>("empty");
    auto inHud = Child<KXGUIElement>(*hud, "a", "Slot_3");
    // Nested one level down, so the search has to go below the screen's direct children.
    auto inStore = Child<KXGUIElement>(*Child<KXGUIElement>(*store, "b"), "c", "Slot_3");
    auto hidden = Child<KXGUIElement>(*empty, "d", "Slot_3");
    hidden->SetActive(false);  // inactive elements are not targets

    auto step = RecordingTarget::Make(R"({"type":"point_at_element","target":"Slot_3"})");
    auto run = Run(step);
    run->MarkRequested();
    // Calls come in the order of the screens. The screen with the hidden element stands in the
    // middle and is skipped without ending the pass.
    Offer(*run, {hud, empty, store});
    ASSERT_EQ(step->calls.size(), 2u);
    EXPECT_EQ(step->calls[0].element, inHud.get());
    EXPECT_EQ(step->calls[0].screen, hud.get());
    EXPECT_EQ(step->calls[1].element, inStore.get());
    EXPECT_EQ(step->calls[1].screen, store.get());

    // A sub-target the element lacks still reaches the step, with no element.
    auto sub = RecordingTarget::Make(
        R"({"type":"screenmask_element","target":"Slot_3","dynamic_subtarget":"icon"})");
    // This run was not marked requested, yet the step still gets its call: the status does not
    // keep the handler from handing over a target.
    Offer(*Run(sub), {hud});
    ASSERT_EQ(sub->calls.size(), 1u);
    EXPECT_EQ(sub->calls[0].element, nullptr);

    // A type the UI handler does not know gets nothing.
    auto other = RecordingTarget::Make(R"({"type":"point_at_simulated","target":"Slot_3"})");
    Offer(*Run(other), {hud});
    EXPECT_TRUE(other->calls.empty());
}

// Builds a dialog whose list content lies outside its own tree, tags one entry of that list and
// searches for the tag. Index 0, the marker, must give null, while indices 1 and 3 give their
// slot.
TEST_F(SessionActionUiHelperTest, AScrollingDialogIsSearchedBelowItsMarkerButNotAtItsFirstEntry) {
    struct Case {
        const char* what;
        int taggedAt;  // index in the marker's element list: 0 is the marker itself
        bool found;
    };
    const Case cases[] = {
        {"the marker itself", 0, false},
        {"the first slot", 1, true},
        {"the last slot", 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new dialog for each row, so a tag set for an earlier row cannot be found in a later
        // one.
        auto dialog = Root<KXGUIScrollableDialog>("dialog");
        dialog->region = Child<KXGUIScrollRegion>(*dialog, "region");
        auto marker = Child<KXGUIElement>(*dialog->region, "marker");
        dialog->region->subViewMarker = marker;
        // The marker's content hangs outside the dialog's own tree (the region's portal).
        marker->sceneObject()->SetParent(nullptr, false);
        // Without a parent the marker's scene object no longer hangs below the dialog, so the
        // fixture's list keeps it.
        objects_.push_back(marker->sceneObject()->shared_from_this());
        // Mirrors the order of the marker's element list: the marker at 0, then slot1 to slot3 at
        // 1 to 3, so taggedAt can index it directly.
        std::vector<std::shared_ptr<KXGUIElement>> listed = {marker};
        for (int k = 1; k <= 3; ++k)
            listed.push_back(Child<KXGUIElement>(*marker, "slot" + std::to_string(k)));
        listed[static_cast<size_t>(c.taggedAt)]->SetSessionActionId("InventorySlot_2");

        EXPECT_EQ(SessionActionUiHelper::FindTarget(*dialog, "InventorySlot_2"),
                  c.found ? listed[static_cast<size_t>(c.taggedAt)] : nullptr);
    }
}

// Offers one run three times: before it is requested, with the screen listed twice, and after it
// has finished. One tap in total is the expected result.
TEST_F(SessionActionUiHelperTest, AHudButtonIsPressedOnceAndTheStepSucceedsInThatPass) {
    auto hud = Root<KXGUIScreen>("hud");
    auto button = Child<KXGUIButton>(*hud, "b", "hud_B");
    int taps = 0;
    button->AddClickEvent([&] { ++taps; });
    // The click restriction is switched on in the JSON so that the last two checks mean something:
    // this step type must ignore it.
    auto step = Step(R"({"type":"activate_hud_button","target":"hud_B","restrict_clicks":true})");
    ASSERT_NE(std::dynamic_pointer_cast<const ActivateHudButton>(step), nullptr);

    auto run = Run(step);
    Offer(*run, {hud});  // not requested yet: nothing
    EXPECT_EQ(taps, 0);
    run->MarkRequested();
    // The button is found on both entries, but the first press already finishes the run, so the
    // second call finds nothing left to do.
    Offer(*run, {hud, hud});  // held twice, pressed once
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(run->Status(), Status::FINISHED_SUCCESS);
    Offer(*run, {hud});
    EXPECT_EQ(taps, 1);
    // It never restricts taps.
    EXPECT_FALSE(RestrictInteraction::ContainsWhitelistElement(button.get()));
    EXPECT_FALSE(world_->Whitelisted());
}

// The HUD changes between passes; each pass sees it as it is then, not as an earlier pass found it.
TEST_F(SessionActionUiHelperTest, ATargetThatAppearsOnALaterPassIsPressedThen) {
    auto hud = Root<KXGUIScreen>("hud");
    auto panel = Child<KXGUIElement>(*hud, "panel");
    // Declared outside the table because the second row creates the button and the later rows
    // change it. The rows therefore build on each other and cannot be reordered.
    std::shared_ptr<KXGUIButton> button;
    int taps = 0;
    // The count of taps is the total after the pass, not the number added by it.
    struct Case {
        const char* change;
        std::function<void()> apply;
        int taps;  // after the pass
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"not there yet", [] {}, 0},
        {"there, but under a hidden panel", [&] { panel->SetActive(false); button = Child<KXGUIButton>(*panel, "b", "hud_B"); button->AddClickEvent([&] { ++taps; }); }, 0},
        {"panel shown, button tagged otherwise", [&] { panel->SetActive(true); button->SetSessionActionId("hud_other"); }, 0},
        {"tagged as the target", [&] { button->SetSessionActionId("hud_B"); }, 1},
    };
    // clang-format on
    auto run = Run(Step(R"({"type":"activate_hud_button","target":"hud_B"})"));
    run->MarkRequested();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        // The same run is offered on each pass, so a failed search must leave it requested and
        // must not be remembered as final.
        Offer(*run, {hud});
        EXPECT_EQ(taps, c.taps);
    }
    EXPECT_EQ(run->Status(), Status::FINISHED_SUCCESS);
}

// Covers a step with no target at all and one whose target is a plain element. Neither may finish
// or fail the run, and the error must not be repeated on each pass.
TEST_F(SessionActionUiHelperTest, AMissingOrWrongTargetLeavesTheStepRequestedWithOneLogLine) {
    struct Case {
        const char* what;
        const char* json;
        const char* logged;
    };
    const Case cases[] = {
        {"no target id", R"({"type":"activate_hud_button"})",
         "UiTargetingSessionActionDefinition had neither a procedural target nor a loaded target. "
         "Must be one or the other!\ndefinition=SessionActionDefinition:(id=0, "
         "type=activate_hud_button"},
        {"not a button", R"({"type":"activate_hud_button","target":"hud_label"})",
         "activate_hud_button: target hud_label is not a button"},
    };
    auto hud = Root<KXGUIScreen>("hud");
    // A plain element, not a button, so the search succeeds and the step itself has to reject what
    // it is given.
    Child<KXGUIElement>(*hud, "label", "hud_label");
    Child<KXGUIElement>(*hud, "nameless", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Lines from the previous row would otherwise be counted again.
        log_.ClearLines();
        // Made once, outside the pass loop, so the three runs share one definition. Three passes
        // over it must give one line in total, even though each pass has a new tracker.
        auto step = Step(c.json);
        for (int pass = 0; pass < 3; ++pass) {
            auto run = Run(step);
            run->MarkRequested();
            Offer(*run, {hud});
            EXPECT_EQ(run->Status(), Status::REQUESTED);
        }
        int lines = 0;
        // Matches part of the line, since the logged text goes on after the piece given in the
        // table.
        for (const auto& line : log_.Lines())
            if (line.text.find(c.logged) != std::string::npos) ++lines;
        EXPECT_EQ(lines, 1);
    }
}

// The target may come from the JSON or from the procedural argument. One alone is taken as it is;
// with both, the loaded one is used and an error is logged.
TEST_F(SessionActionUiHelperTest, AProceduralTargetStandsInForTheLoadedOneWhichWinsOverIt) {
    struct Case {
        const char* json;
        std::optional<std::string> procedural;
        const char* target;
        const char* logged;  // the start of the error line, or none
    };
    const Case cases[] = {
        {R"({"type":"quest_reminder"})", "QuestTracker_7", "QuestTracker_7", nullptr},
        {R"({"type":"quest_reminder","target":"loaded"})", std::nullopt, "loaded", nullptr},
        {R"({"type":"quest_reminder","target":"loaded"})", "QuestTracker_7", "loaded",
         "UiTargetingSessionActionDefinition had both a procedural target and a loaded target. "
         "Must be one or the other!\ndefinition=SessionActionDefinition:(id=0, "
         "type=quest_reminder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Cleared before the step is made, because the error about two targets arises while it is
        // being set up.
        log_.ClearLines();
        auto step = RecordingTarget::Make(c.json, c.procedural);
        EXPECT_EQ(step->Target(), c.target);
        bool logged = false;
        // Searching backwards from position 0 can match at the start alone, so this is a test for
        // a prefix.
        for (const auto& line : log_.Lines())
            logged = logged || line.text.rfind(c.logged ? c.logged : "\x01", 0) == 0;
        EXPECT_EQ(logged, c.logged != nullptr);
    }
}

// While the step lasts, its target is whitelisted, the other button is not, and the world refuses
// expansion. Ending the step must lift the whole restriction, in the world as well as in the UI.
TEST_F(SessionActionUiHelperTest, ARestrictedTargetIsTheOnlyTappableThingUntilItsStepEnds) {
    auto hud = Root<KXGUIScreen>("hud");
    auto target = Child<KXGUIButton>(*hud, "b", "hud_B");
    auto other = Child<KXGUIButton>(*hud, "c", "hud_C");
    auto step = RecordingTarget::Make(
        R"({"type":"point_at_element","target":"hud_B","restrict_clicks":true})");
    auto run = Run(step);
    run->MarkRequested();
    Offer(*run, {hud});
    EXPECT_TRUE(RestrictInteraction::ContainsWhitelistElement(target.get()));
    EXPECT_FALSE(RestrictInteraction::ContainsWhitelistElement(other.get()));
    EXPECT_TRUE(world_->Whitelisted());
    EXPECT_FALSE(world_->CheckExpansionAllowed(3));
    // The comparison is on the exact text, so key order counts. Keys missing from the JSON come
    // out with defaults, such as postpone 0.0 and failproof 0, while restrict_clicks is not
    // written at all.
    EXPECT_EQ(Json::Write(Value(step->ToDict())),
              R"({"type":"point_at_element","sound":null,"postpone":0.0,"failproof":0,)"
              R"("target":"hud_B","dynamic_subtarget":null,"dynamic_scrolled_subtarget":null})");
    // The restriction is lifted through the definition; no mark on the run is needed for it.
    step->OnDestroy(game_);
    EXPECT_FALSE(RestrictInteraction::ContainsWhitelistElement(target.get()));
    EXPECT_FALSE(world_->Whitelisted());
    EXPECT_TRUE(world_->CheckExpansionAllowed(3));
}

// The element spawns' companion: a screen going into the cache fails a started run only.
TEST_F(SessionActionUiHelperTest, AScreenPutIntoTheCacheFailsTheStartedRunItHolds) {
    // The two flags choose whether the run is started and whether the mixin is destroyed before
    // the event; after is the status once the screen has gone into the cache.
    struct Case {
        const char* what;
        bool started;
        bool destroyedFirst;
        Status after;
    };
    const Case cases[] = {
        {"started", true, false, Status::FINISHED_FAILURE},
        {"only requested", false, false, Status::REQUESTED},
        {"spawn gone first", true, true, Status::STARTED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto screen = Root<KXGUIScreen>("store");
        auto run = Run(Step(R"({"type":"activate_hud_button","target":"B"})"));
        run->MarkRequested();
        // A run that is merely requested has shown nothing on the screen yet, so it stays
        // REQUESTED and can still be taken later.
        if (c.started) run->MarkStarted();
        UiSpawnMixin mixin;
        // Ties the run to the screen, so that the screen's cache event reaches it.
        mixin.OnRegisterNewInstance(run, screen);
        // Destroying the mixin ends that tie: the event fired next leaves the run STARTED instead
        // of failing it.
        if (c.destroyedFirst) mixin.Destroy();
        screen->OnPutIntoCache.FireEvent();
        EXPECT_EQ(run->Status(), c.after);
    }
}

}  // namespace
}  // namespace town::test
