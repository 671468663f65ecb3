// The help-desk stand-in: the unread count reaches the configured object on the next frame, and
// only once the service is installed with a callback object.
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/HelpDesk.h"
#include "support/EngineFixture.h"

namespace town::test {
namespace {

using Heard = std::vector<std::pair<std::string, std::string>>;

// Takes every message with a text argument.
class Receiver : public platform::Component {
  public:
    explicit Receiver(Heard& heard) : heard_(heard) {}
    bool ReceiveMessage(std::string_view method, const std::any& argument) override {
        heard_.emplace_back(std::string(method), std::any_cast<std::string>(argument));
        return true;
    }

  private:
    Heard& heard_;
};

using HelpDeskTest = EngineFixture;

TEST_F(HelpDeskTest, TheUnreadCountReachesTheConfiguredObjectOnTheNextFrame) {
    Heard heard;
    platform::SceneObject::Create("Desk")->AddComponent<Receiver>(heard);
    platform::HelpDesk desk;
    desk.SetUnreadMessageCount(3);
    struct Step {
        const char* name;
        std::map<std::string, std::string> config;
        bool install;
        Heard heard;
    };
    const std::vector<Step> steps = {
        {"not installed", {}, false, {}},
        {"no callback object", {{"enableInAppNotification", "yes"}}, true, {}},
        {"installed",
         {{"callbackObjectName", "Desk"}},
         true,
         {{"didReceiveUnreadMessagesCount", "3"}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        heard.clear();
        if (step.install) desk.Install("key", "desk.invalid", "app", step.config);
        desk.RequestUnreadMessageCount();
        EXPECT_TRUE(heard.empty()) << "delivered with the next frame, not at once";
        RunFrames(1);
        EXPECT_EQ(heard, step.heard);
    }
    EXPECT_EQ(desk.UnreadCountRequests(), 3);
}

}  // namespace
}  // namespace town::test
