// Fails the running test when the loopback peer meets a request nobody scripted.
#include <gtest/gtest.h>

#include "app/peer/PeerReporter.h"

namespace town::test {

namespace {

class PeerFailureReporter : public ::testing::Environment {
  public:
    void SetUp() override {
        peer::PeerReporter::Install([](const std::string& message) { ADD_FAILURE() << message; });
    }
    void TearDown() override { peer::PeerReporter::Install(nullptr); }
};

[[maybe_unused]] ::testing::Environment* const kInstalled =
    ::testing::AddGlobalTestEnvironment(new PeerFailureReporter());

}  // namespace

}  // namespace town::test
