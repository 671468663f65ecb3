// A tapped push notification reaches the session as the native message
// "push_notification_action": the action "1" opens the store page, any other is only logged.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backend/accounts/CirrantPlatform.h"
#include "platform/services/LogSink.h"
#include "platform/services/UrlOpener.h"
#include "services/sync/KXSettings.h"
#include "session/Session.h"
#include "support/LogCapture.h"

namespace town {
namespace {

// KXSettings, the UrlOpener and CirrantPlatform are reached through static calls, so what the test
// changes there outlives the Session and has to be put back at the end.
TEST(SessionPushNotificationTest, TheActionOneOpensTheStorePageAndOthersAreOnlyLogged) {
    const KXSettings::State saved = KXSettings::SaveState();
    KXSettings::State settings = saved;
    settings.storeAppUrl = "https://store.example.com/app/town";
    KXSettings::RestoreState(settings);
    platform::UrlOpener::Reset();
    const bool consoleLogging = KXSettings::ConsoleLoggingEnabled;
    KXSettings::ConsoleLoggingEnabled = true;  // the debug line is checked
    test::LogCapture log;
    Session session;

    struct Case {
        const char* data;
        std::vector<std::string> opened;
    };
    // The id is matched as a string: the number 1 opens nothing, and neither does a missing id.
    const Case cases[] = {
        {R"({"id":"2"})", {}},
        {R"({"id":1})", {}},
        {R"({})", {}},
        {R"({"id":"1"})", {"https://store.example.com/app/town"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        // Clears the requests of the case before, so an empty expected list means that this
        // message opened nothing.
        platform::UrlOpener::Reset();
        // The capture spans all cases. Searching only from this count on keeps an earlier case's
        // line from passing for this one's.
        const size_t before = log.Texts(platform::LogLevel::Info).size();
        // The data is pasted in as raw JSON, so the first case sends
        // {"requestId":"push_notification_action","data":{"id":"2"}}.
        session.onExternalMessage(
            std::string(R"({"requestId":"push_notification_action","data":)") + c.data + "}");
        EXPECT_EQ(platform::UrlOpener::Requests(), c.opened);
        const std::vector<std::string> lines = log.Texts(platform::LogLevel::Info);
        EXPECT_NE(
            std::find(lines.begin() + before, lines.end(), "Received push notification action"),
            lines.end());
    }
    platform::UrlOpener::Reset();
    CirrantPlatform::Reset();
    KXSettings::RestoreState(saved);
    KXSettings::ConsoleLoggingEnabled = consoleLogging;
}

}  // namespace
}  // namespace town
