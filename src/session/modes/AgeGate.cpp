/*
 * Asks for a birth year before opening the support conversation, and locks out a player whose
 * answer fails. OnEnter builds the conversation's options, then either opens the conversation at
 * once for a player already known to be old enough or shows the gate screen. The typed year
 * travels from the on-screen keyboard through OnUpdate into inputString, which Submit has
 * SubmitCheck judge. A failed answer stores an end time in the preferences, and later visits read
 * it back in OnEnter. Because one instance serves many visits, Forget resets the visit's state on
 * both entry and exit.
 */
#include "session/modes/AgeGate.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/calls/CirrantRetrievePurchasesModule.h"
#include "backend/core/Cirrant.h"
#include "content/ResourceManager.h"
#include "foundation/CommonUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/services/Clock.h"
#include "platform/services/DeviceFacts.h"
#include "platform/services/OnScreenKeyboard.h"
#include "platform/services/Preferences.h"
#include "platform/services/TimeZone.h"
#include "services/store/RmtStore.h"
#include "services/sync/KXSettings.h"
#include "session/AndroidBack.h"
#include "session/SessionDriver.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/MenuModeShape.h"

namespace town {

namespace {

// In a signed 64-bit number this is the sign bit, so a stored lock-out reads as a negative number.
constexpr uint64_t kLocalKindBit = uint64_t{1} << 63;
// The two kind bits of the stored form.
constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;

// Null while there is no driver or no help desk; callers then skip the support step.
platform::HelpDesk* TheHelpDesk() {
    SessionDriver* driver = SessionDriver::Instance;
    return driver ? driver->helpDesk.get() : nullptr;
}

// Accepts null because the widgets are looked up by name and stay null when there is no gate
// screen.
void SetActive(KXGUIElement* element, bool active) {
    if (element) element->SetActive(active);
}

// The local calendar year now.
int32_t LocalYearNow() {
    const int64_t utc = platform::Clock::UnixSeconds();
    const int64_t local = utc + platform::TimeZone::OffsetAt(utc);
    // The offset is added before the year is taken, so it matters around New Year: at 23:30 UTC on
    // 31 December, a zone one hour ahead already counts the next year.
    return DateTime(DateTime::UnixEpochTicks + local * DateTime::TicksPerSecond).Year();
}

// The text as a 32-bit integer: spaces around it and a sign allowed.
std::optional<int32_t> ParseYear(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // from_chars understands a minus sign but not a plus, so the plus is removed by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: " 1990 " gives 1990, while "19a0" stops at the letter and
    // gives none. A number too large for 32 bits also gives none.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The custom field's money band, in whole dollars.
const char* PayStatus(int32_t dollars) {
    // The bands are tested from the lowest up, so each upper limit is exclusive: 49 is still
    // "Payer $1+", 50 is "High Payer $50+" and 100 is "Whale $100+".
    if (dollars < 1) return "Non Payer $0";
    if (dollars < 50) return "Payer $1+";
    if (dollars < 100) return "High Payer $50+";
    return "Whale $100+";
}

}  // namespace

std::string Session::AgeGate::LockoutText(int64_t utcTicks) {
    // The work is done unsigned and cast back at the end. Ticks of 1000 become
    // -9223372036854774808, which LockoutEnd turns back into 1000.
    return std::to_string(static_cast<int64_t>(static_cast<uint64_t>(utcTicks) | kLocalKindBit));
}

std::optional<int64_t> Session::AgeGate::LockoutEnd(const std::string& text) {
    int64_t stored = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), stored);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // Masking drops both kind bits, so a number stored without the mark yields the same ticks as
    // one with it.
    return static_cast<int64_t>(static_cast<uint64_t>(stored) & kTicksMask);
}

// Gathers what the support staff see beside the conversation. The money fields are added only
// outside a friend's game.
platform::HelpDesk::Options Session::AgeGate::ConversationOptions(Session& session) {
    platform::HelpDesk::Options options;
    // clang-format off
    options.flags = {
        {"gotoConversationAfterContactUs",     "no"},
        {"showConversationResolutionQuestion", "yes"},
        {"requireEmail",                       "no"},
        {"hideNameAndEmail",                   "yes"},
        {"enableFullPrivacy",                  "yes"},
    };
    // clang-format on
    const std::shared_ptr<Game>& game = session.TheGame();
    const ResourceManager* resources = game ? game->resourceManager.get() : nullptr;
    // Amounts are sent as text, and read "0" when no game or resource manager is loaded.
    auto amount = [resources](int32_t id) {
        return std::to_string(resources ? resources->Query(id) : 0);
    };
    // clang-format off
    options.customIssueFields = {
        {"platform",           {"dd", platform::DeviceFacts::PlatformName()}},
        {"o_s",                {"sl", platform::DeviceFacts::OperatingSystem()}},
        {"app_version1",       {"sl", KXSettings::BundleVersion()}},
        {"player_id",          {"sl", MenuModeShape::PlayerLine()}},
        {"level",              {"n",  amount(ResourceManager::LEVEL)}},
        {"soft_currency",      {"n",  amount(ResourceManager::SOFT_CURRENCY)}},
        {"hard_currency",      {"n",  amount(ResourceManager::HARD_CURRENCY)}},
        {"player_xp",          {"n",  amount(ResourceManager::XP)}},
        {"game_center_social", {"b",  "false"}},
    };
    // clang-format on
    if (!InFriendsGame()) {
        // The purchases asked for now reach only later visits.
        if (game && game->store) game->store->GetPurchases(session);
        const int32_t spent = CirrantRetrievePurchasesModule::TotalMoneySpent;
        options.customIssueFields["money_spent"] = {"n", std::to_string(spent)};
        options.customIssueFields["pay_status"] = {"dd", PayStatus(spent)};
    }
    return options;
}

void Session::AgeGate::OpenConversation() const {
    if (platform::HelpDesk* desk = TheHelpDesk()) desk->ShowConversation(conversationOptions_);
}

bool Session::AgeGate::SubmitCheck(Session& session) {
    (void)session;
    // Empty or unreadable text gives no year and is treated below like a wrong answer.
    const std::optional<int32_t> year = ParseYear(inputString);
    if (!ageGate) return false;
    // Only calendar years are compared, not birthdays. If the local year is 2030 the limit is
    // 2017: an answer of 2017 passes and 2018 locks the gate.
    if (year && *year <= LocalYearNow() - kMinimumAge) {
        SetActive(invalidAnswer, false);
        inputString.clear();
        if (inputLabel) inputLabel->SetText("");
        return true;
    }
    // The end is kept as an absolute UTC time rather than a remaining duration, so it keeps
    // running out while the game is closed.
    const int64_t end = platform::Clock::UtcNowTicks() + kLockoutSeconds * DateTime::TicksPerSecond;
    platform::Preferences::SetString(kLockoutKey, LockoutText(end));
    // Saved at once, because the lock has to survive the game being closed right after the answer.
    platform::Preferences::Save();
    inputString.clear();
    ShowLocked();
    return false;
}

void Session::AgeGate::ShowLocked() {
    inputString.clear();
    SetActive(inputBox, false);
    SetActive(submit, false);
    SetActive(cancel, false);
    SetActive(inputLabel, false);
    SetActive(invalidAnswer, true);
}

void Session::AgeGate::Back(Session& session) {
    session.ChangeState("Options", true);
    // OnLeave closes and drops the keyboard too, so the pointer may already be empty here.
    if (keyboard && keyboard->Active()) keyboard->SetActive(false);
    if (AndroidBack* back = AndroidBack::CurrentInstance()) back->pop();
}

void Session::AgeGate::Input(Session& session) {
    MenuModeShape::Play(session, "Accept");
    // Opens with the text typed so far, so a second tap continues the entry instead of starting
    // over.
    if (ageGate)
        keyboard = platform::OnScreenKeyboard::Open(inputString,
                                                    platform::OnScreenKeyboard::Type::NumberPad);
}

void Session::AgeGate::Cancel(Session& session) {
    MenuModeShape::Play(session, "Accept");
    session.ChangeState("Help", true);
}

void Session::AgeGate::Submit(Session& session) {
    // Tested before the year is judged, so a player without a network is not locked out by this
    // press.
    if (!MenuModeShape::HasNetwork()) {
        MenuModeShape::ExplainNoNetwork(session, "!!ERROR_NEED_NETWORK_TITLE");
        return;
    }
    // On a refusal SubmitCheck has already shown the lock, so the player stays on this screen.
    if (!SubmitCheck(session)) return;
    MenuModeShape::Play(session, "Accept");
    OpenConversation();
    session.ChangeState("Options", true);
}

// The widget pointers are borrowed from the gate screen, so they are cleared together with the
// reference to it. The conversation's options stay, since each entry rebuilds them.
void Session::AgeGate::Forget() {
    agegateShown = false;
    inputString.clear();
    keyboard.reset();
    ageGate.reset();
    invalidAnswer = inputLabel = nullptr;
    inputBox = submit = cancel = closeButton = nullptr;
}

void Session::AgeGate::OnEnter(Session& session) {
    // The one instance outlives sessions: a visit that a new session cut short left its screen.
    Forget();
    MenuModeShape::OpenMenu(session);
    const std::shared_ptr<CirrantPlayer> player = Cirrant::Player();
    // Without a backend player the tag is empty, and the login still goes ahead with it.
    const std::string tag = player ? player->UserTag() : "";
    if (platform::HelpDesk* desk = TheHelpDesk())
        desk->Login(tag, tag, tag + "@" + KXSettings::HelpDeskEmailDomain());
    // Built before the age decision because both paths, the direct one and the one through Submit,
    // open the conversation with them.
    conversationOptions_ = ConversationOptions(session);
    if (IsAgeAppropriate()) {
        OpenConversation();
        session.ChangeState("Options", true);
        // agegateShown is still false here, which tells OnLeave that there is no menu to close.
        return;
    }
    agegateShown = true;
    Session* const s = &session;
    SessionProperties& properties = *session.properties;
    properties.ageGateHud = MenuModeShape::PushMenuHud(session, [this, s] { Back(*s); });
    if (properties.ageGateHud) MenuModeShape::HideHudForMenu(*properties.ageGateHud);
    ageGate =
        KXUIBuilder::MakeAndPushAgeGateDialog([this, s] { Back(*s); }, [this, s] { Submit(*s); },
                                              [s] {
                                                  MenuModeShape::Play(*s, "Accept");
                                                  s->ChangeState("Help", true);
                                              },
                                              [this, s] { Input(*s); }, false);
    if (ageGate) {
        inputLabel = ageGate->FindChildAs<KXGUILabel>("input_label");
        invalidAnswer = ageGate->FindChildAs<KXGUILabel>("invalid_answer");
        inputBox = ageGate->FindChildAs<KXGUIButton>("input_box");
        submit = ageGate->FindChildAs<KXGUIButton>("submit");
        cancel = ageGate->FindChildAs<KXGUIButton>("cancel");
        closeButton = ageGate->FindChildAs<KXGUIButton>("close");
        SetActive(invalidAnswer, false);
        // A screen taken from the cache may still show the last visit's lock.
        SetActive(inputBox, true);
        // These undo what ShowLocked hid. They run before the stored lock is read, so a lock still
        // in force can hide them again.
        SetActive(submit, true);
        SetActive(cancel, true);
        SetActive(inputLabel, true);
    }
    MenuModeShape::FreezeTown(session);
    // Read only after the screen is built, because ShowLocked works on its widgets. No key means
    // no lock.
    if (!platform::Preferences::HasKey(kLockoutKey)) return;
    const std::optional<int64_t> end = LockoutEnd(platform::Preferences::GetString(kLockoutKey));
    // Both sides in the same zone: comparing the local times is comparing the UTC ones.
    if (!end || *end < platform::Clock::UtcNowTicks()) {
        // An expired or unreadable lock is removed, leaving the gate open for an answer. A lock
        // ending exactly now still holds.
        platform::Preferences::DeleteKey(kLockoutKey);
        platform::Preferences::Save();
        return;
    }
    if (inputLabel) inputLabel->SetText("");
    ShowLocked();
}

void Session::AgeGate::OnUpdate(Session& session) {
    if (keyboard) {
        // Once the keyboard hands over its text, at most four characters long, it is dropped, so
        // the next tap on the input opens a new one.
        if (std::optional<std::string> year = keyboard->TakeCapped(kMaxInputLength)) {
            inputString = std::move(*year);
            if (inputLabel) inputLabel->SetText(inputString);
            keyboard.reset();
        }
    }
    MenuModeShape::StepTown(session, false);
}

void Session::AgeGate::OnLeave(Session& session) {
    // A visit that went straight to the conversation pushed no menu and has nothing to undo.
    if (!agegateShown) return;
    inputString.clear();
    if (inputLabel) inputLabel->SetText("");
    MenuModeShape::CloseMenu(session, session.properties->ageGateHud);
    // The keyboard must be closed before Forget, which drops the pointer needed to reach it.
    if (keyboard && keyboard->Active()) keyboard->SetActive(false);
    Forget();
}

}  // namespace town
