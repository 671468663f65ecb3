/*
 * Checks the service classes that record each request in static state instead of acting on it, and
 * the network state that can be set by hand. A request goes in through the normal call, the
 * configured answer comes back, and the recorded list is then compared. Because the state is
 * static, each section resets its recorder before use, after use or both.
 */
#include <gtest/gtest.h>

#include "platform/services/FullScreenVideo.h"
#include "platform/services/MailComposer.h"
#include "platform/services/NativeAlert.h"
#include "platform/services/Network.h"
#include "platform/services/UrlOpener.h"

namespace town::platform {
namespace {

TEST(RecordersTest, RecordWhatWasAskedAndGiveTheConfiguredAnswer) {
    UrlOpener::Reset();
    EXPECT_TRUE(UrlOpener::OpenURL("https://example.com/store"));
    // The answer affects only what the caller is told: the refused request is still recorded, as
    // the two-entry list below shows.
    UrlOpener::SetAnswer(false);
    EXPECT_FALSE(UrlOpener::OpenURL("mailto:a@b"));
    EXPECT_EQ(UrlOpener::Requests(),
              (std::vector<std::string>{"https://example.com/store", "mailto:a@b"}));
    UrlOpener::Reset();
    EXPECT_TRUE(UrlOpener::Requests().empty());

    MailComposer::Reset();
    EXPECT_TRUE(MailComposer::Compose("Help", "body", "care@example.com"));
    EXPECT_EQ(MailComposer::Requests(),
              (std::vector<MailComposer::Mail>{{"Help", "body", "care@example.com"}}));
    MailComposer::Reset();

    NativeAlert::Reset();
    NativeAlert::Show("Title", "Text", "OK");
    EXPECT_EQ(NativeAlert::Requests(), (std::vector<NativeAlert::Alert>{{"Title", "Text", "OK"}}));
    NativeAlert::Reset();

    FullScreenVideo::Reset();
    EXPECT_TRUE(FullScreenVideo::Play("Video/intro.mp4"));
    // Fatal on purpose, because the next check indexes element 0 and would read past an empty
    // list.
    ASSERT_EQ(FullScreenVideo::Requests().size(), 1u);
    // Only the path was passed, so the other two fields show the defaults of Play.
    EXPECT_EQ(FullScreenVideo::Requests()[0],
              (FullScreenVideo::Playback{"Video/intro.mp4", 0x000000ff,
                                         FullScreenVideo::ControlMode::CancelOnInput}));
    FullScreenVideo::Reset();
}

TEST(RecordersTest, NetworkReachabilityIsSettable) {
    Network::SetInternetReachability(NetworkReachability::NotReachable);
    Network::SetIpAddress("127.0.0.1");
    EXPECT_EQ(Network::InternetReachability(), NetworkReachability::NotReachable);
    EXPECT_EQ(Network::IpAddress(), "127.0.0.1");
    // Reset brings back the default, which is reachable over a local network and not the
    // unreachable state set above.
    Network::Reset();
    EXPECT_EQ(Network::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace
}  // namespace town::platform
