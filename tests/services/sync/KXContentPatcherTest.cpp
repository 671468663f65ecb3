// The content patcher: the events that each content-version report gives, what stays
// registered with the library, the bypass, and a patcher made while an abandoned one's callback
// object is still registered.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantValue.h"
#include "backend/transport/CirrantDelegateArray.h"
#include "services/sync/KXContentPatcher.h"
#include "services/sync/KXContentPatcherCirrantVersionsDelegate.h"
#include "services/sync/KXSettings.h"
#include "support/BackendDelegateGuard.h"
#include "support/StaticStateGuard.h"

namespace town::test {
namespace {

// Plays the part of the library: reports are sent by hand through its delegate fan-out, so each
// outcome can be tested without a server, a manifest or frames.
class KXContentPatcherTest : public ::testing::Test {
  protected:
    // A patcher whose events land in the journal.
    std::shared_ptr<KXContentPatcher> Heard(std::vector<std::string>& journal) {
        // Create already registers the callback object with the library, before LoadManifest is
        // called. The journal is captured by reference and must outlive the patcher.
        auto patcher = KXContentPatcher::Create();
        patcher->AddListener(KXContentPatcher::ListenerType::Keyed(
            &journal, [&journal](const std::string& event) { journal.push_back(event); }));
        return patcher;
    }
    // How the library reports a check: through its fan-out, to whoever is registered.
    static void Report(CirrantState state, std::shared_ptr<CirrantError> error = nullptr,
                       std::shared_ptr<CirrantObjectBase> data = nullptr) {
        CirrantInternal::Delegate()->OnFileVersionsUpdated(state, error, data);
    }
    // Counts by dynamic cast, because the fan-out can hold delegates of other kinds.
    static int RegisteredPatcherObjects() {
        int count = 0;
        for (const auto& delegate : CirrantInternal::Delegate()->Modules())
            if (std::dynamic_pointer_cast<KXContentPatcher::CirrantVersionsDelegate>(delegate))
                ++count;
        return count;
    }

    StaticStateGuard settings_;
    BackendDelegateGuard library_;
};

// Data marks a report as progress, even with Fail, so it gives no event and ends nothing. Without
// data, Fail with code 33 means up to date, and Fail with another code such as 34 gives
// "patchingDone" and takes the library offline. Fail with no error ends the check too but stays
// online. An Update with an error is passed over and the object keeps waiting.
TEST_F(KXContentPatcherTest, EachReportGivesItsEventsAndTheFinalOneUnregisters) {
    struct Case {
        const char* name;
        CirrantState state;
        std::optional<int32_t> errorCode;
        bool progress;
        std::vector<std::string> events;
        bool stillRegistered;
        bool offline;
    };
    // clang-format off
    const Case cases[] = {
        {"up to date", CirrantState::Fail, 33, false, {"patchingNotNecessary"}, false, false},
        {"newer content", CirrantState::Update, std::nullopt, false, {"patchingNecessary"}, true, false},
        {"update with an error", CirrantState::Update, 7, false, {}, true, false},
        {"progress of one file", CirrantState::Update, std::nullopt, true, {}, true, false},
        {"failure with progress data", CirrantState::Fail, -1, true, {}, true, false},
        {"failure", CirrantState::Fail, -1, false, {"patchingDone"}, false, true},
        {"failed download", CirrantState::Fail, 34, false, {"patchingDone"}, false, true},
        {"failure without an error", CirrantState::Fail, std::nullopt, false, {"patchingDone"}, false, false},
        {"success", CirrantState::Success, std::nullopt, false, {"patchingDone"}, false, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew in each pass: two cases leave the library offline, and the ones after them
        // expect it online.
        BackendDelegateGuard perCase;
        std::vector<std::string> journal;
        auto patcher = Heard(journal);
        ASSERT_EQ(RegisteredPatcherObjects(), 1);
        auto error = c.errorCode ? std::make_shared<CirrantError>("report", *c.errorCode) : nullptr;
        // Only the presence of data matters to the expected events; the value 0.25 is never looked
        // at here.
        auto data = c.progress ? std::make_shared<CirrantValue>(0.25f) : nullptr;
        // Taken before the report, because the final one unregisters the object; this reference
        // keeps it alive for the late call below.
        std::shared_ptr<KXContentPatcher::CirrantVersionsDelegate> object =
            patcher->cirrant_delegate;
        Report(c.state, error, data);
        EXPECT_EQ(journal, c.events);
        EXPECT_EQ(RegisteredPatcherObjects(), c.stillRegistered ? 1 : 0);
        EXPECT_EQ(CirrantInternal::IsOffline(), c.offline);
        // Once the check has ended the callback object has let go of the patcher: a late
        // report reaches nobody.
        if (!c.stillRegistered) {
            journal.clear();
            // Called on the object directly, since the fan-out no longer knows it and Report would
            // not reach it.
            object->OnFileVersionsUpdated(CirrantState::Success, nullptr, nullptr);
            EXPECT_TRUE(journal.empty());
        }
        // Cases that go on waiting are unregistered here, before the journal their listener writes
        // to goes out of scope. For ended cases the call finds nothing left to remove.
        patcher->RemoveDelegate();
    }
}

TEST_F(KXContentPatcherTest, ACheckOnlyFindingNewerContentTellsNecessaryThenDone) {
    std::vector<std::string> journal;
    // The shared pointer Heard returns is dropped at the end of this statement, so from here on
    // only the registered callback object can be keeping the patcher alive.
    std::weak_ptr<KXContentPatcher> patcher = Heard(journal);
    // The session may drop its patcher at the first event: the callback object keeps it for the
    // final report, and lets it go after.
    ASSERT_FALSE(patcher.expired());
    Report(CirrantState::Update);
    Report(CirrantState::Success);
    EXPECT_EQ(journal, (std::vector<std::string>{"patchingNecessary", "patchingDone"}));
    EXPECT_EQ(RegisteredPatcherObjects(), 0);
    // The final report must break the hold between the callback object and the patcher; if either
    // kept the other, the patcher would never be freed.
    EXPECT_TRUE(patcher.expired());
}

TEST_F(KXContentPatcherTest, WithBypassTheAnswerComesInsideTheCallAndTheObjectStays) {
    KXSettings::State settings = KXSettings::SaveState();
    settings.bypassPatching = true;
    KXSettings::RestoreState(settings);
    std::vector<std::string> journal;
    auto patcher = Heard(journal);
    // No report is sent and no frame runs, so the event in the journal can only have come from
    // within this call.
    patcher->LoadManifest(true);
    EXPECT_EQ(journal, std::vector<std::string>{"patchingNotNecessary"});
    // No final report follows a bypass, so nothing unregisters the object by itself; the owner has
    // to call RemoveDelegate.
    EXPECT_EQ(RegisteredPatcherObjects(), 1);

    patcher->RemoveDelegate();
    EXPECT_EQ(patcher->cirrant_delegate, nullptr);
    EXPECT_EQ(RegisteredPatcherObjects(), 0);
}

TEST_F(KXContentPatcherTest, ANewPatcherIsHeardBesideAnAbandonedOnesRegisteredObject) {
    // Declared outside the block because the first patcher, and the listener writing here, live on
    // after the block ends.
    std::vector<std::string> abandonedHeard;
    std::weak_ptr<KXContentPatcher> abandoned;
    {
        // Dropped at "patchingNecessary" while its final report never came.
        auto first = Heard(abandonedHeard);
        abandoned = first;
        Report(CirrantState::Update);
    }
    // Shows that the abandoned patcher really is still held by its registered object; if it were
    // already gone, the rest of the test would prove nothing.
    ASSERT_FALSE(abandoned.expired());
    std::vector<std::string> journal;
    auto second = Heard(journal);
    // One and not two: making the second patcher has removed the first one's object, and with it
    // the last hold on the first patcher.
    EXPECT_EQ(RegisteredPatcherObjects(), 1);
    EXPECT_TRUE(abandoned.expired());

    Report(CirrantState::Fail, std::make_shared<CirrantError>("Version Up To Date", 33));
    EXPECT_EQ(journal, std::vector<std::string>{"patchingNotNecessary"});
    // The final report went to the new patcher alone; the abandoned one still has just its first
    // event.
    EXPECT_EQ(abandonedHeard, std::vector<std::string>{"patchingNecessary"});
    EXPECT_EQ(RegisteredPatcherObjects(), 0);
}

}  // namespace
}  // namespace town::test
