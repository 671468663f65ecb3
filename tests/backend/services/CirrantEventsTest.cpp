// Server events: which events become banners and which go to the game, banners shown one at a
// time through the own adverts, the banner time-out and the "fireEvent" call.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/services/AdvertFixture.h"
#include "backend/services/CirrantEvent.h"
#include "backend/services/CirrantEvents.h"
#include "backend/services/CirrantFireEventModule.h"

namespace town::test {

using peer::ActionPeer;
using peer::ContentPeer;
namespace {

// Events handed to the game by name, and the refusals of "fireEvent".
class EventListener : public CirrantDelegate {
  public:
    // Keeps the event itself as well as its name, in order of arrival.
    void OnRecievedEvent(const std::shared_ptr<CirrantEvents>&,
                         const std::shared_ptr<CirrantEvent>& ev) override {
        events.push_back(ev);
        names.push_back(ev->Name);
    }
    void OnSendMessage(bool success, const ErrorPtr& error,
                       const std::shared_ptr<CirrantMessage>&) override {
        sent.push_back(SignInListener::Outcome(success, error));
    }
    std::vector<std::shared_ptr<CirrantEvent>> events;
    std::vector<std::string> names;
    std::vector<std::string> sent;
};

class CirrantEventsTest : public AdvertFixture {
  protected:
    // The base fixture comes first because it prepares the core that the events object, the module
    // and the listener are attached to.
    void SetUp() override {
        AdvertFixture::SetUp();
        core.Events(std::make_shared<CirrantEvents>());
        core.RegisterModule(std::make_shared<CirrantFireEventModule>());
        core.RegisterDelegate(gameSide);
    }
    // The events object is taken out of the core before the base fixture is torn down, so no
    // banner is left active while the adverts go away.
    void TearDown() override {
        core.Events(nullptr);
        AdvertFixture::TearDown();
    }
    CirrantEvents& Events() { return *core.Events(); }
    // The list is written out as text under the key "l" and parsed again, so LoadEvents gets the
    // same array type that a parsed reply would hold.
    void Load(const ContentPeer::Json& list) {
        auto holder = std::make_shared<CirrantDictionary>(ContentPeer::Json{{"l", list}}.dump());
        Events().LoadEvents(
            std::dynamic_pointer_cast<CirrantArray<CirrantObjectBase>>(holder->objectWithKey("l")));
    }
    // The smallest event that is queued as a banner: one display_banner action with display true,
    // and no client_requires key at all. The value names the advert to show.
    static ContentPeer::Json Banner(const std::string& name, const std::string& advert) {
        return {{"event_name", name},
                {"actions", {{{"key", "display_banner"}, {"value", advert}, {"display", true}}}}};
    }

    std::shared_ptr<EventListener> gameSide = std::make_shared<EventListener>();
    // One frame updates the web queue first and the core second, both with the same number of
    // seconds.
    BackendPump framePump{state.Clock(), [this](double seconds) {
                              core.WebQueue()->Update(seconds);
                              core.Update(seconds);
                          }};
};

TEST_F(CirrantEventsTest, EventsWithABannerAndNoRequirementsAreQueuedAndTheRestGoToTheGame) {
    core.AdServer(nullptr);  // queued banners wait: no advert service answers
    struct Row {
        const char* name;
        ContentPeer::Json ev;
        bool queued;
    };
    // An empty client_requires list already sends the event to the game; only a missing key lets
    // it be queued. The key's case does not matter, and display may be a Boolean or a dictionary
    // with its own display entry.
    const Row rows[] = {
        {"a banner", Banner("b", "ad"), true},
        {"an empty requirement list",
         {{"event_name", "r"},
          {"actions", {{{"key", "display_banner"}, {"value", "ad"}, {"display", true}}}},
          {"client_requires", ContentPeer::Json::array()}},
         false},
        {"display false",
         {{"event_name", "f"},
          {"actions", {{{"key", "display_banner"}, {"value", "ad"}, {"display", false}}}}},
         false},
        {"a key in mixed case",
         {{"event_name", "m"},
          {"actions", {{{"key", "Display_BANNER"}, {"value", "ad"}, {"display", true}}}}},
         true},
        {"display as a dictionary",
         {{"event_name", "d"},
          {"actions",
           {{{"key", "display_banner"},
             {"value", "ad"},
             {"display", {{"display", true}, {"priority", 3}, {"auto", true}}}}}}},
         true},
        {"no actions", {{"event_name", "n"}}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new events object for each row, since a banner taken by an earlier row stays active
        // with no advert service and would make BannerActive true for the next one.
        core.Events(std::make_shared<CirrantEvents>());
        gameSide->names.clear();
        Load(ContentPeer::Json::array({row.ev, ContentPeer::Json::object()}));
        // The first banner is taken at once and waits for its advert; an empty element is skipped.
        EXPECT_EQ(Events().BannerActive(), row.queued);
        // An event takes exactly one of the two ways: either it becomes a banner and the game
        // hears nothing, or the game gets its name.
        EXPECT_EQ(gameSide->names.empty(), row.queued);
    }
    // Covers how single fields are read: the number 7 becomes the text "7", the text "5" is no
    // integer and gives quantity 0, and a requirement without "test" compares for equality.
    auto ev = std::make_shared<CirrantEvent>(std::make_shared<CirrantDictionary>(
        R"({"event_name":"x","auto":true,"actions":[{"key":"display_banner","value":7,
            "display":{"display":true,"priority":3,"auto":true},"quantity":2},
            {"key":"SOFT_currency","quantity":"5"}],
            "client_requires":[{"key":"level","value":3},{"key":"gold","test":"greaterThen"}]})"));
    std::shared_ptr<CirrantEvent::CirrantEventAction> action;
    // This succeeds although the event has requirements, so the call looks at the actions only.
    // LoadEvents is what keeps such an event from being queued.
    ASSERT_TRUE(ev->HasDisplayBannerEvent(action));
    EXPECT_EQ(action->Value, "7");
    EXPECT_EQ(action->Priority, 3);
    EXPECT_TRUE(action->AutoHandle);
    EXPECT_EQ(action->Quantity, 2);
    EXPECT_EQ(ev->Actions->objectAtIndex(1)->Type,
              CirrantEvent::CirrantEventActionType::SoftCurrency);
    EXPECT_EQ(ev->Actions->objectAtIndex(1)->Quantity, 0);  // not an integer
    ASSERT_EQ(ev->Requires->count(), 2);
    EXPECT_EQ(ev->Requires->objectAtIndex(0)->Sign, CirrantEvent::Equivelency::equal);
    EXPECT_EQ(ev->Requires->objectAtIndex(1)->Sign, CirrantEvent::Equivelency::greaterThen);
    EXPECT_TRUE(ev->AutoHandled);
    // The game gives a banner event back once it checked its requirements.
    EXPECT_FALSE(Events().AddBannerEvent(nullptr));
    EXPECT_FALSE(Events().AddBannerEvent(std::make_shared<CirrantEvent>(nullptr)));
    // Accepted in spite of its two requirements: this way in leaves checking them to the caller. A
    // null event, or one built from no dictionary, is refused above.
    EXPECT_TRUE(Events().AddBannerEvent(ev));
}

TEST_F(CirrantEventsTest, TwoBannersAreShownOneAfterTheOther) {
    // The adverts must be listed before the events are loaded, because the first banner is taken
    // at once and asks for its advert.
    List({Advert("ad1"), Advert("ad2")});
    Load(ContentPeer::Json::array({Banner("first", "ad1"), Banner("second", "ad2")}));
    ASSERT_TRUE(
        framePump.RunUntil([&] { return CirrantAdView::Current() != nullptr; }, 2000, 30.0));
    // The reports go to the events object alone: the banner's context names it.
    EXPECT_TRUE(ads->heard.empty());
    EXPECT_EQ(cdn.RequestedDigests(), (std::vector<std::string>{"advert.json", "ad1"}));
    Frame(platform::Vector2{10, 10});  // closed beside the picture
    EXPECT_EQ(gameSide->names, (std::vector<std::string>{"first"}));
    // The same condition is awaited again for the second banner. The digests below show that it
    // was fetched by then: the advert list is requested anew for each banner, and ad2 only after
    // the first one closed.
    ASSERT_TRUE(
        framePump.RunUntil([&] { return CirrantAdView::Current() != nullptr; }, 2000, 30.0));
    EXPECT_EQ(cdn.RequestedDigests(),
              (std::vector<std::string>{"advert.json", "ad1", "advert.json", "ad2"}));
    Frame(platform::Vector2{640, 360});  // clicked
    // A banner's event reaches the game once its view ends, whether it was closed or clicked.
    EXPECT_EQ(gameSide->names, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(Events().BannerActive());
}

TEST_F(CirrantEventsTest, ABannerWhoseAdvertNeverComesIsDroppedAfterTwoMinutes) {
    core.AdServer(nullptr);  // nothing ever reports
    Load(ContentPeer::Json::array({Banner("stuck", "ad1"), Banner("next", "ad2")}));
    // Frames last a tenth of a second, so 1190 of them make 119 s, just short of the limit, and 20
    // more reach 121 s. By then "stuck" has been dropped and "next" has waited for about a second
    // of its own two minutes.
    framePump.RunFrames(1190);  // 119 s
    EXPECT_TRUE(Events().BannerActive());
    // The banner being shown or waited for is not counted as queued: two were loaded, one is
    // active, one remains.
    EXPECT_EQ(Events().QueuedBanners(), 1);
    framePump.RunFrames(20);
    EXPECT_TRUE(Events().BannerActive());  // the next one, now waiting in its turn
    EXPECT_EQ(Events().QueuedBanners(), 0);
    EXPECT_TRUE(gameSide->names.empty());  // a dropped banner is not handed on
}

TEST_F(CirrantEventsTest, FireEventSendsTheEnvelopeAndLoadsTheEventsOfItsReply) {
    // Nobody is signed in yet, so the call is refused on the spot with -2 and the peer sees no
    // request.
    core.FireEvent("level_up", nullptr, nullptr);
    EXPECT_EQ(gameSide->sent, (std::vector<std::string>{"fail -2 Invalid User Auth Code."}));
    EXPECT_TRUE(peer.Requests().empty());

    SignedIn({"carol001", "pw", "u-carol", "tok-carol", "dev-carol"});
    // The reply carries events in two places, a list under "events" and a single one under "ev".
    // Both are loaded, the list first. None of them has actions, so all three go straight to the
    // game and their names show the order.
    peer.On("fireEvent", [](const ActionPeer::Request&) {
        return ActionPeer::Json{{"events", {{{"event_name", "one"}}, {{"event_name", "two"}}}},
                                {"ev", {{"event_name", "three"}}}};
    });
    core.FireEvent("level_up", std::make_shared<CirrantDictionary>(R"({"level":4})"), nullptr);
    ASSERT_TRUE(pump.RunUntil([&] { return gameSide->names.size() >= 3; }, 300));
    EXPECT_EQ(gameSide->names, (std::vector<std::string>{"one", "two", "three"}));
    ExpectGolden("fireEvent", peer.Texts("fireEvent").at(0));
}

TEST_F(CirrantEventsTest, EventsInTheSettingsOfAReplyAreLoaded) {
    // No request is involved here: handing the core a settings dictionary is enough to have its
    // events loaded.
    core.SetCirrantInternalData(std::make_shared<CirrantDictionary>(
        R"({"settings":{"events":[{"event_name":"from settings"}]}})"));
    EXPECT_EQ(gameSide->names, (std::vector<std::string>{"from settings"}));
}

}  // namespace
}  // namespace town::test
