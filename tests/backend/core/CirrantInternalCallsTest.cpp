// The core's module calls by name and its offline flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/core/HandshakeFixture.h"

namespace town::test {
namespace {

class CirrantInternalCallsTest : public HandshakeFixture {};

TEST_F(CirrantInternalCallsTest, UnknownOrEmptyNamesAreRefusedThroughTheFanOut) {
    struct Case {
        const char* name;
        const char* error;
    };
    const Case cases[] = {{"", "No Module Name Found"},
                          {"coreTestNoSuchModule", "No Module Found"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener->finished.clear();
        EXPECT_FALSE(core.CallModule(c.name, nullptr, nullptr));
        ASSERT_EQ(listener->finished.size(), 1u);
        EXPECT_FALSE(listener->finished[0].success);
        EXPECT_EQ(listener->finished[0].module, c.name);
        EXPECT_EQ(listener->finished[0].error, c.error);
        // A missing context is replaced by a new one.
        EXPECT_TRUE(listener->finished[0].context);
    }
}

TEST_F(CirrantInternalCallsTest, AnEncryptingCallBeforeAnyHandshakeIsRefusedAtOnce) {
    EXPECT_TRUE(CallSecret("x"));
    ASSERT_EQ(listener->Calls().size(), 1u);
    EXPECT_FALSE(listener->Calls()[0].success);
    EXPECT_NE(listener->Calls()[0].error->find("Failed to generate connection request"),
              std::string::npos);
    EXPECT_EQ(core.StashedCallCount(), 0);
}

TEST_F(CirrantInternalCallsTest, OfflineChangesAreRaisedOnceAndTheForcedModeKeepsTheFlag) {
    core.TriggerOfflineMode(true);
    core.TriggerOfflineMode(true);
    EXPECT_TRUE(CirrantInternal::IsOffline());
    core.ClearOfflineMode();
    EXPECT_FALSE(CirrantInternal::IsOffline());
    EXPECT_EQ(listener->offlineChanges, (std::vector<bool>{true}));

    CirrantInternalProperties::ForceOfflineModeUser(true);
    core.TriggerOfflineMode(true);
    EXPECT_FALSE(CirrantInternal::IsOffline());
    CirrantInternal::CallState forced;
    forced.offline = true;
    core.RestoreCallState(forced);
    core.ClearOfflineMode();
    EXPECT_TRUE(CirrantInternal::IsOffline());
    EXPECT_EQ(listener->offlineChanges.size(), 1u);
}

}  // namespace
}  // namespace town::test
