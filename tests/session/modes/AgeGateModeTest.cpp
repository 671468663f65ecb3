// The help menu and the parental gate over a new demo game in July 2016: the years that pass and
// lock, the stored lock-out across a restart, the keyboard's four digits, and the support
// conversation's options and custom issue fields as the help desk receives them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "backend/calls/CirrantRetrievePurchasesModule.h"
#include "foundation/DateTime.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/localization/LanguageCode.h"
#include "platform/services/Clock.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/AgeGate.h"
#include "session/modes/MenuModeFixture.h"

namespace town::test {
namespace {

using Keys = platform::OnScreenKeyboard::Action;
using Fields = std::map<std::string, std::pair<std::string, std::string>>;

// Drives the menu modes from the options through the help menu to the age gate, with a scripted
// keyboard for the typed year. The outcome is read from three places: the widgets shown, the mode
// changes queued on the session and the calls the help desk recorded. The lock-out lives in the
// preferences and the money spent in a static, so both outlast a single mode and the tests set or
// clear them explicitly.
class AgeGateModeTest : public MenuModeFixture {
  protected:
    void TearDown() override {
        // A static that the pay status test raises to 100; left as it is, later tests would see a
        // paying player.
        CirrantRetrievePurchasesModule::TotalMoneySpent = 0;
        MenuModeFixture::TearDown();
    }
    // From the help menu to the gate, as the grown-ups button leads.
    void OpenGate() {
        Enter("Options");
        Enter("Help");
        ASSERT_STREQ(Mode(), "Session+Help");
        Press("grownups");
        Frames(1);
        ASSERT_STREQ(Mode(), "Session+AgeGate");
    }
    // Types the text on the gate's keyboard and submits it.
    void Answer(const std::string& text) {
        // The script has to be set before the press that opens the keyboard. Four frames then give
        // its three steps time to finish, so that the submit press finds the text in place.
        platform::OnScreenKeyboard::SetScript(
            {{Keys::Kind::SetText, text}, {Keys::Kind::Wait, ""}, {Keys::Kind::Done, ""}});
        Press("input_box");
        Frames(4);
        Press("submit");
    }
    // The locked look is the notice together with the loss of all three controls. "close" is left
    // out because the gate shows it whether it is locked or not.
    bool Locked() {
        return Shown("invalid_answer") && !Shown("input_box") && !Shown("submit") &&
               !Shown("cancel");
    }
    std::vector<std::string> CallKinds() {
        std::vector<std::string> kinds;
        for (const auto& call : Desk().Calls()) kinds.push_back(call.kind);
        return kinds;
    }
    int64_t NowTicks() { return platform::Clock::UtcNowTicks(); }
};

// A year passes when it lies at least thirteen years back: in 2016 the year 2003 gives 13 and
// passes, 2004 gives 12 and locks. "0003" and "0" are read as numbers, so they count as very early
// years and pass. Letters and an empty answer lock just as a late year does.
TEST_F(AgeGateModeTest, AYearThirteenYearsBackPassesAndAnythingElseLocks) {
    struct Case {
        const char* year;
        bool passes;
    };
    const Case cases[] = {
        {"2003", true}, {"0003", true}, {"0", true}, {"2004", false}, {"abc", false}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        // The locking cases follow one another, and the hour stored by "2004" would otherwise have
        // the gate open already locked for "abc".
        platform::Preferences::DeleteKey(Session::AgeGate::kLockoutKey);
        OpenGate();
        EXPECT_FALSE(Shown("invalid_answer"));
        // Counted with the gate already open and compared as a difference, because the desk's list
        // keeps growing over the cases.
        const size_t calls = Desk().Calls().size();
        Answer(c.year);
        if (c.passes) {
            // A pass adds one call and queues the way back to the options, and it stores no
            // lock-out.
            ASSERT_EQ(Desk().Calls().size(), calls + 1);
            EXPECT_EQ(Desk().Calls().back().kind, "conversation");
            EXPECT_EQ(Queued(), std::vector<std::string>{"Options"});
            EXPECT_FALSE(platform::Preferences::HasKey(Session::AgeGate::kLockoutKey));
        } else {
            EXPECT_EQ(Desk().Calls().size(), calls);
            EXPECT_TRUE(Locked());
            // A lock queues no mode change: the player stays at the gate and looks at the notice.
            EXPECT_TRUE(Queued().empty());
            // An hour from now, in the stored form.
            EXPECT_EQ(platform::Preferences::GetString(Session::AgeGate::kLockoutKey),
                      Session::AgeGate::LockoutText(NowTicks() + 3600LL * 10'000'000));
        }
        // Lets the mode change queued by a pass take place before the next case opens the gate
        // again.
        Frames(1);
    }
}

// The stored form is the tick count with bit 63 set, written as a signed decimal. The value is
// then end minus 2^63, which is below zero for a real date, hence the leading minus sign.
// LockoutEnd takes the bit off again and yields the same ticks, and text that is no number gives
// nullopt instead of a time.
TEST_F(AgeGateModeTest, TheStoredLockoutIsANegativeNumberOfTicksReadBackAsItsEnd) {
    const int64_t end = DateTime(2016, 7, 3, 13, 0, 0, DateTimeKind::Utc).Ticks();
    const std::string text = Session::AgeGate::LockoutText(end);
    // The ticks with the top bit set, as a signed number.
    EXPECT_EQ(text, std::to_string(
                        static_cast<int64_t>(static_cast<uint64_t>(end) | (uint64_t{1} << 63))));
    EXPECT_EQ(text.front(), '-');
    EXPECT_EQ(Session::AgeGate::LockoutEnd(text), end);
    EXPECT_EQ(Session::AgeGate::LockoutEnd("not ticks"), std::nullopt);
}

// The end is worked out from the age of the lock-out: set 59 minutes ago it lies 60 - 59 = 1
// minute ahead, or 600,000,000 ticks, and the gate is locked. Set 61 minutes ago it lies one
// minute in the past and the gate takes answers again.
TEST_F(AgeGateModeTest, ALockoutHoldsForItsHourAcrossARestart) {
    struct Case {
        const char* name;
        int64_t setMinutesAgo;
        bool locked;
    };
    const Case cases[] = {
        {"59 minutes ago", 59, true},
        {"61 minutes ago", 61, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t end = NowTicks() + (60 - c.setMinutesAgo) * 60 * 10'000'000LL;
        platform::Preferences::SetString(Session::AgeGate::kLockoutKey,
                                         Session::AgeGate::LockoutText(end));
        // Saved before the reload, which has to find the key in the store to bring it back.
        platform::Preferences::Save();
        platform::Preferences::Reload();  // the app started again
        OpenGate();
        EXPECT_EQ(Locked(), c.locked);
        EXPECT_EQ(Shown("close"), true);
        // Opening the gate also cleans up: a lock-out that has run out is deleted, one that still
        // runs is kept.
        EXPECT_EQ(platform::Preferences::HasKey(Session::AgeGate::kLockoutKey), c.locked);
        Press("close");
        Frames(1);
        EXPECT_STREQ(Mode(), "Session+Options");
    }
}

// Types five digits where the other tests set the text whole. The fifth is dropped, and the
// remaining "2003" passes; "20031" would have been a year in the future.
TEST_F(AgeGateModeTest, TheKeyboardKeepsFourDigits) {
    OpenGate();
    platform::OnScreenKeyboard::SetScript(
        {{Keys::Kind::Type, "20031"}, {Keys::Kind::Wait, ""}, {Keys::Kind::Done, ""}});
    Press("input_box");
    Frames(4);
    EXPECT_EQ(Text("input_label"), "2003");
    Press("submit");
    EXPECT_EQ(CallKinds().back(), "conversation");
}

TEST_F(AgeGateModeTest, ThePassedSocialAgeCheckOpensTheConversationAtOnce) {
    platform::Preferences::SetInt("PassedFBAgeCheck", 1);
    // Counted before the mode is entered, so the login is among the new calls. The year test
    // counts with the gate open and sees the conversation alone.
    const size_t calls = Desk().Calls().size();
    Enter("AgeGate");
    EXPECT_EQ(TheSession().properties->ageGateHud, nullptr) << "no gate is shown";
    EXPECT_EQ(Queued(), std::vector<std::string>{"Options"});
    const std::vector<platform::HelpDesk::Call> made = Desk().Calls();
    ASSERT_EQ(made.size(), calls + 2);
    const platform::HelpDesk::Call& login = made[calls];
    EXPECT_EQ(login.kind, "login");
    EXPECT_FALSE(login.identifier.empty());
    // Name and e-mail are both built from the identifier, so the desk receives no name the player
    // typed.
    EXPECT_EQ(login.name, login.identifier);
    EXPECT_EQ(login.email, login.identifier + "@players.example.com");
    const platform::HelpDesk::Call& conversation = made[calls + 1];
    EXPECT_EQ(conversation.kind, "conversation");
    EXPECT_EQ(conversation.options.flags, (std::map<std::string, std::string>{
                                              {"enableFullPrivacy", "yes"},
                                              {"gotoConversationAfterContactUs", "no"},
                                              {"hideNameAndEmail", "yes"},
                                              {"requireEmail", "no"},
                                              {"showConversationResolutionQuestion", "yes"},
                                          }));
    // Each field pairs a short kind tag with its text. This is a copy, so entries can be taken out
    // before the rest is compared.
    Fields fields = conversation.options.customIssueFields;
    const std::string playerLine = fields["player_id"].second;
    EXPECT_TRUE(playerLine.starts_with(login.identifier)) << playerLine;
    // The player line is checked by its beginning above, and the next two depend on the machine.
    // With the three gone the comparison can be exact, and a field too many fails it as well.
    fields.erase("player_id");
    fields.erase("platform");
    fields.erase("o_s");
    EXPECT_EQ(fields, (Fields{
                          {"app_version1", {"sl", KXSettings::BundleVersion()}},
                          {"game_center_social", {"b", "false"}},
                          {"hard_currency", {"n", "20"}},
                          {"level", {"n", "1"}},
                          {"money_spent", {"n", "0"}},
                          {"pay_status", {"dd", "Non Payer $0"}},
                          {"player_xp", {"n", "0"}},
                          {"soft_currency", {"n", "500"}},
                      }));
    Frames(1);
    EXPECT_STREQ(Mode(), "Session+Options");
}

// The bands start at 1, 50 and 100, and the cases stand on both sides of each edge: 49 is still
// "Payer $1+" and 50 is already "High Payer $50+". In a friend's town even 100 spent sends neither
// money field.
TEST_F(AgeGateModeTest, ThePayStatusBandsAndAFriendsTownWithoutMoneyFields) {
    struct Case {
        int32_t spent;
        bool friendsTown;
        const char* status;  // null: no money fields
    };
    const Case cases[] = {
        {0, false, "Non Payer $0"},     {1, false, "Payer $1+"},        {49, false, "Payer $1+"},
        {50, false, "High Payer $50+"}, {99, false, "High Payer $50+"}, {100, false, "Whale $100+"},
        {100, true, nullptr},
    };
    platform::Preferences::SetInt("PassedFBAgeCheck", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.spent) + (c.friendsTown ? " in a friend's town" : ""));
        CirrantRetrievePurchasesModule::TotalMoneySpent = c.spent;
        // The conversation is put together while the mode is entered, so the flag is needed just
        // around Enter. It is taken back at once to keep the next case in the player's own town.
        Session::InFriendsGame(c.friendsTown);
        Enter("AgeGate");
        Session::InFriendsGame(false);
        const Fields fields = Desk().Calls().back().options.customIssueFields;
        if (!c.status) {
            EXPECT_FALSE(fields.contains("money_spent"));
            EXPECT_FALSE(fields.contains("pay_status"));
        } else {
            EXPECT_EQ(fields.at("money_spent"),
                      (std::pair<std::string, std::string>{"n", std::to_string(c.spent)}));
            EXPECT_EQ(fields.at("pay_status"),
                      (std::pair<std::string, std::string>{"dd", c.status}));
        }
        Frames(1);
    }
}

TEST_F(AgeGateModeTest, TheHelpMenusQuestionsAndItsWayBack) {
    Enter("Options");
    Enter("Help");
    Press("faq");
    const platform::HelpDesk::Call faq = Desk().Calls().back();
    EXPECT_EQ(faq.kind, "faq");
    EXPECT_EQ(faq.options.flags,
              (std::map<std::string, std::string>{{"enableContactUs", "never"}}));
    // The questions open over the game while the mode queues the help menu again, so closing them
    // lands the player where the button was pressed.
    EXPECT_EQ(Queued(), std::vector<std::string>{"Help"});
    // The queued return to the help menu has to be done before its close button can be pressed.
    Frames(10);
    Press("close");
    EXPECT_EQ(Queued(), (std::vector<std::string>{"Options"}));
}

TEST_F(AgeGateModeTest, TheGrownUpsButtonShowsOnlyInEnglish) {
    const std::pair<LanguageCode, bool> cases[] = {
        {LanguageCode::DE, false},
        {LanguageCode::RU, false},
        {LanguageCode::LatAm, false},
        {LanguageCode::EN, true},
    };
    for (const auto& [language, shown] : cases) {
        SCOPED_TRACE(static_cast<int>(language));
        ASSERT_TRUE(Language::SwitchLanguage(language));
        // The menu is entered anew after each switch, since the language decides the buttons as it
        // is built. English comes last, so the loop leaves the language on it.
        Enter("Options");
        Enter("Help");
        EXPECT_EQ(Shown("grownups"), shown);
        EXPECT_TRUE(Shown("faq"));
    }
}

}  // namespace
}  // namespace town::test
