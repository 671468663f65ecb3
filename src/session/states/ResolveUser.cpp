// The account-resolution state: the conflict's dialogs, the server game's reply, the save
// choice and the selected save written out.
#include "session/states/ResolveUser.h"

#include <string>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/accounts/CirrantPlayerResolver.h"
#include "backend/core/Cirrant.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantError.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "foundation/TextFormat.h"
#include "gamestate/Game.h"
#include "gamestate/PersistedActionBuffer.h"
#include "gamestate/Player.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/localization/Language.h"
#include "platform/services/FileSystem.h"
#include "presentation/SoundService.h"
#include "services/sync/KXAuth.h"
#include "services/sync/KXJTCirrant.h"
#include "services/sync/KXSettings.h"
#include "session/states/GameStarting.h"

namespace town {

namespace {

using platform::FileSystem;

// The state that UserResolutionComplete hands over to once an account and a save are settled.
constexpr const char* kCheckPatching = "CheckPatching";
constexpr const char* kTitle = "!!SAVE_GAME_TITLE";
constexpr const char* kPlay = "!!SAVE_GAME_PLAY";

// The parts of a message, each "!!" key localised, joined with nothing between.
std::string Text(std::initializer_list<std::string> parts) {
    // Keys and plain text can be mixed, and spaces have to be passed as parts of their own.
    // Text({"!!SAVE_GAME_ALERT2_1", " ", media}) gives the first text, one space and the name of
    // the sign-in service.
    std::string out;
    for (const std::string& part : parts) out += Language::Get(part);
    return out;
}

std::string Name(const std::string& format) {
    return MVUtils::GetPlayerName(Cirrant::Player().get(), format);
}

// A box of the save-choice screen showing a save's summary.
KXUIBuilder::SaveGameChoice::Side Side(const std::string& title, const MVUtils::GameDetails& d,
                                       const std::string& button) {
    // The values are positional, so their order has to match the fields of Side. The trailing
    // nullptr is the button's action, which alert fills in afterwards.
    return {title, d.level, d.money, d.jelly, d.patties, d.dtLastPlayTime, button, nullptr};
}

// Does nothing when no sound service is installed, so the dialog buttons work without one.
void PlayAccept(Session& session) {
    if (SoundService* sounds = ServiceRegistry<SoundService>::Installed())
        sounds->Play(session.TheSoundEffectManager, "Accept");
}

// The parsed object of a save file; null when it is missing or no JSON object.
DictPtr ReadGame(const std::optional<std::string>& path) {
    // A missing path, an unreadable file and text that does not parse all give null, so callers
    // have one test for "no usable save".
    if (!path) return nullptr;
    const std::optional<std::string> text = FileSystem::ReadAllText(*path);
    Value parsed;
    if (!text || !Json::TryParse(*text, parsed)) return nullptr;
    return parsed.AsDictionary();
}

}  // namespace

// Wires the backend to the real game, network and file calls. They are plain function members, so
// a test can swap a single one after construction and keep the others.
Session::ResolveUser::ResolveUser() : State("Session+ResolveUser") {
    backend.loadRemoteGame = [](int64_t timestamp, const ContextPtr& context, Session& session) {
        Game::LoadFromNetwork("", timestamp, context, session);
    };
    backend.migrate = [](const std::string& src, CirrantLoginType srcType,
                         const std::string& target, CirrantLoginType targetType,
                         const ContextPtr& context) {
        KXJTCirrant::MigratePlayerToNewPlayer(src, srcType, target, targetType, context);
    };
    backend.moveFolder = [](const std::string& from, const std::string& to) {
        return FileSystem::Move(from, to);
    };
    backend.isOnline = [] { return Cirrant::IsOnline(); };
}

// Starts from a clean slate and then takes one way: straight on when there is no conflict, a
// request for the server's game, or a dialog that ends in playing. Only the request leads on to
// the save comparison, through OnUpdate.
void Session::ResolveUser::OnEnter(Session& session) {
    // The loading screen, without its bar, stays under the dialogs while the accounts resolve.
    GameStarting::CreateLoadingScreen(session, false, "starting_progress", true);
    // A reply stored during an earlier visit must not be taken for the answer to this one.
    LOAD_GAME_RESOLVE_CONTEXT.reset();
    platform_account.reset();
    last_account.reset();
    device_account.reset();
    if (Language::CurrentLanguage() == LanguageCode::N)
        Language::Init(MVUtils::GetPersistentAssetsPath());

    const std::shared_ptr<KXAuth>& auth = session.Auth();
    // Without a conflict the state is left from within OnEnter; the return keeps the dialogs below
    // from being pushed as well.
    if (!auth || !auth->AccountResolveRequired()) {
        UserResolutionComplete(session);
        return;
    }
    // The accounts are shared with the resolver, not copied. The tests below allow for each of
    // them being null.
    const std::shared_ptr<CirrantPlayerResolver>& resolver = auth->AccountResolver();
    platform_account = resolver->ResolvePlatformData;
    last_account = resolver->ResolveLastUserData;
    device_account = resolver->ResolveDeviceData;
    // Holds a localisation key, not the finished name. Text translates it each time it is put into
    // a message.
    socialNetworkMediaName =
        MVUtils::isAmazon() ? "!!SAVE_GAME_AMAZON_GAME_CIRCLE" : "!!SAVE_GAME_GOOGLE_PLAY";
    const std::string& media = socialNetworkMediaName;

    // False when either account is missing, so without a device account both tests below fail and
    // a platform account leads to the ALERT6 dialog.
    const auto sameTypeAsDevice = [this](const Account& account) {
        return account && device_account && account->loginType == device_account->loginType;
    };
    // The server is asked only when there is a platform account and the device account's type
    // equals that of the platform account or of the last one.
    if (platform_account &&
        (sameTypeAsDevice(platform_account) || sameTypeAsDevice(last_account))) {
        RequestServerGame(session);
    } else if (platform_account) {
        PlayDialog(session, Text({Name("{0}"), "!!SAVE_GAME_ALERT6_1", "!!SAVE_GAME_ALERT6_2", " ",
                                  Name("{0}"), "!!SAVE_GAME_ALERT6_3", " ", media, " ",
                                  "!!SAVE_GAME_ALERT6_4"}));
    } else {
        // Two yes/no answers pick one of four messages. Online with a local game gives ALERT2_1
        // and ALERT2_2; offline without one gives ALERT3_1 and ALERT3_3.
        const bool online = backend.isOnline();
        const bool local = session.ThePlayer() && Game::GameExists(*session.ThePlayer());
        PlayDialog(session, online
                                ? Text({"!!SAVE_GAME_ALERT2_1", " ", media,
                                        local ? "!!SAVE_GAME_ALERT2_2" : "!!SAVE_GAME_ALERT2_3"})
                                : Text({"!!SAVE_GAME_ALERT3_1", " ", media,
                                        local ? "!!SAVE_GAME_ALERT3_2" : "!!SAVE_GAME_ALERT3_3"}));
    }
}

// Acts on replies that the callbacks only stored, so dialogs and state changes happen in the frame
// update and not inside a backend callback.
void Session::ResolveUser::OnUpdate(Session& session) {
    // The reply is taken out of the member before it is handled. It is therefore handled once, and
    // a new reply stored meanwhile is not wiped afterwards.
    if (ContextPtr context = std::move(LOAD_GAME_RESOLVE_CONTEXT)) {
        LOAD_GAME_RESOLVE_CONTEXT.reset();
        RemoteGameReturned(session, context);
    }
    if (ContextPtr context = std::move(MIGRATION_CONTEXT)) {
        MIGRATION_CONTEXT.reset();
        ProcessMigrationResults(session, context);
    }
}

// Lets go of the saves, accounts and screen held for this visit. Resetting saveGameScreen only
// drops this reference; the button actions are what deactivate the screen.
void Session::ResolveUser::OnLeave(Session& /*session*/) {
    LOAD_GAME_RESOLVE_CONTEXT.reset();
    deviceGameSaves.clear();
    serverSave.reset();
    localSave.reset();
    platform_account.reset();
    last_account.reset();
    device_account.reset();
    saveGameScreen.reset();
}

// The way out for every path that goes on with a game, and for a failed migration. A completed
// migration goes to "Authorizing" instead.
void Session::ResolveUser::UserResolutionComplete(Session& session) {
    session.ChangeState(kCheckPatching);
}

void Session::ResolveUser::RequestServerGame(Session& session) {
    // With no player there is no timestamp to read, and -1 is sent in its place.
    const int64_t timestamp = session.ThePlayer() ? session.ThePlayer()->ReadTimestamp() : -1;
    // The callback only stores the reply through OnLoadRemoteGame, and OnUpdate passes it to
    // RemoteGameReturned. It captures this, so the state object must outlive the request.
    backend.loadRemoteGame(timestamp,
                           Game::CreateCirrantGameResponderContext(
                               [this](const ContextPtr& context) { OnLoadRemoteGame(context); }),
                           session);
}

void Session::ResolveUser::Dialog(Session& session, const std::string& message,
                                  const std::string& button, std::function<void()> action) {
    // There is no second button and no cancel action. The dialog is not released here: the action
    // passed in has to do that first, as those in this file do.
    KXUIBuilder::MakeAndPushConfirmationDialog(&session, nullptr, kTitle, message, button,
                                               std::nullopt, {}, std::move(action), nullptr, false);
}

void Session::ResolveUser::PlayDialog(Session& session, const std::string& message) {
    // The session is captured by reference and used when the button is pressed, so it must outlive
    // the dialog.
    Dialog(session, message, kPlay, [this, &session] {
        KXUIBuilder::ReleaseTopScreen();
        PlayAccept(session);
        UserResolutionComplete(session);
    });
}

// Sorts the reply into four cases: failed with a local game plays on, failed without one offers a
// retry, any save at all goes to the comparison, and no save anywhere leads to a migration.
void Session::ResolveUser::RemoteGameReturned(Session& session, const ContextPtr& context) {
    // The cast gives null for an entry of another type, so only a real CirrantError counts as an
    // error here.
    const auto error =
        std::dynamic_pointer_cast<CirrantError>(context->objectWithKey("error_message"));
    std::shared_ptr<CirrantDictionary> sessionSave;
    if (!error) {
        const auto sessions = std::dynamic_pointer_cast<CirrantArray<CirrantObjectBase>>(
            context->objectWithKey("custom"));
        // Only the first entry is used. An empty array, or a first entry that is no dictionary,
        // leaves sessionSave null, which counts as "the server has no save".
        if (sessions && sessions->count() > 0)
            sessionSave = std::dynamic_pointer_cast<CirrantDictionary>(sessions->objectAtIndex(0));
    }
    // Being offline counts as a failure even when the reply carries no error, since an empty reply
    // would then not prove that the server has no save.
    const bool failed = error || !backend.isOnline();
    const bool local = session.ThePlayer() && Game::GameExists(*session.ThePlayer());
    const std::string& media = socialNetworkMediaName;
    if (failed && local) {
        PlayDialog(session, Text({"!!SAVE_GAME_ALERT5"}));
    } else if (failed) {
        // Asks the server again rather than stopping start-up for good; another failure shows
        // this dialog again.
        Dialog(session, Text({"!!SAVE_GAME_ALERT_FIRST_OFFLINE"}), "!!SAVE_GAME_OK",
               [this, &session] {
                   KXUIBuilder::ReleaseTopScreen();
                   PlayAccept(session);
                   // The new reply comes back through OnUpdate to this method, so the retry can be
                   // repeated without limit.
                   RequestServerGame(session);
               });
    } else if (sessionSave || local) {
        // One save is enough: sessionSave may be null here when a local game exists.
        LoadAndPresentAllPossibleGamestates(session, sessionSave);
    } else {
        Dialog(session,
               Text({Name("{0}"), "!!SAVE_GAME_ALERT45_1", " ", media, "!!SAVE_GAME_ALERT45_2", " ",
                     media, "!!SAVE_GAME_ALERT45_3"}),
               kPlay, [this, &session] {
                   KXUIBuilder::ReleaseTopScreen();
                   PlayAccept(session);
                   // The last account is passed as the source. When it is null too, MigratePlayer
                   // still sends a request, with neither side named.
                   MigratePlayer(session, last_account, nullptr);
               });
    }
}

void Session::ResolveUser::LoadAndPresentAllPossibleGamestates(
    Session& session, const std::shared_ptr<CirrantDictionary>& sessionSaveData) {
    // Reading has to come first, because PresentGameOptions decides by the serverSave and
    // localSave members it sets.
    ReadPossibleGamestates(session, sessionSaveData);
    PresentGameOptions(session);
}

void Session::ResolveUser::ReadPossibleGamestates(
    Session& session, const std::shared_ptr<CirrantDictionary>& sessionSaveData) {
    // Both are cleared first so that a save which cannot be read now stays null and does not show
    // an earlier one.
    serverSave.reset();
    localSave.reset();
    if (sessionSaveData) {
        // The legacy way goes through JSON text and parses it again, leaving serverSave null if
        // that fails; the other converts the dictionary directly.
        if (KXSettings::UseLegacyGameLoad()) {
            Value parsed;
            if (Json::TryParse(sessionSaveData->ToJsonString(), parsed))
                serverSave = parsed.AsDictionary();
        } else {
            serverSave = KXJTCirrant::ConvertDictionaryToGeneric(sessionSaveData);
        }
    }
    if (session.ThePlayer() && Game::GameExists(*session.ThePlayer()))
        localSave = ReadGame(Game::GamePath(*session.ThePlayer()));
    gatherLocalDeviceSaves();
}

void Session::ResolveUser::gatherLocalDeviceSaves() {
    deviceGameSaves.clear();
    const auto& users = CirrantPlayerResolver::UsersArray();
    if (!users) return;
    for (int32_t i = 0; i < users->count(); ++i) {
        const Account& record = users->objectAtIndex(i);
        if (!record) continue;
        // Cirrant records qualify as they are, device records only with a user ID. Records of any
        // other login type are passed over.
        const bool listed =
            record->loginType == CirrantLoginType::Cirrant ||
            (record->loginType == CirrantLoginType::Device && !record->userID.empty());
        if (!listed || !Game::GameCacheExists(record->cirrantTag)) continue;
        // The map is keyed by the record's pointer, so two records with the same tag make two
        // entries and the order is that of addresses, not of accounts.
        if (DictPtr game = ReadGame(Game::GameCachePath(record->cirrantTag)))
            deviceGameSaves[record] = game;
    }
}

void Session::ResolveUser::PresentGameOptions(Session& session) {
    // Neither save could be read: game creation at start-up shows its own dialogs.
    if (!serverSave && !localSave) {
        UserResolutionComplete(session);
        return;
    }
    alert(session);
}

Session::ResolveUser::Comparison Session::ResolveUser::CompareSaves(Session& session) const {
    Comparison c;
    // The server's save wins whenever it could be read. SelectSaveGame later relies on this being
    // the same pointer as serverSave.
    c.offered = serverSave ? serverSave : localSave;
    // The last account is mostly the signed-in one, whose game was read already.
    const std::shared_ptr<Player>& player = session.ThePlayer();
    // With no server save and the signed-in player as last account, offered and lastGame are one
    // and the same object. Their play times are then equal and alert goes on without a question.
    const bool lastIsPlayer =
        last_account && player && localSave && last_account->cirrantTag == player->PlayerFolder();
    c.lastGame = lastIsPlayer   ? localSave
                 : last_account ? ReadGame(Game::GameCachePath(last_account->cirrantTag))
                                : nullptr;
    MVUtils::ParseGameDetails(c.offered, c.offeredDetails);
    MVUtils::ParseGameDetails(c.lastGame, c.lastDetails);
    return c;
}

// Ends in one of three ways: on without writing, on with the offered game, or the choice screen
// when the two saves differ in play time.
void Session::ResolveUser::alert(Session& session) {
    const Comparison compared = CompareSaves(session);
    const DictPtr& offered = compared.offered;
    const DictPtr& lastGame = compared.lastGame;
    const MVUtils::GameDetails& offeredDetails = compared.offeredDetails;
    const MVUtils::GameDetails& lastDetails = compared.lastDetails;
    for (const auto& [record, game] : deviceGameSaves) {
        MVUtils::GameDetails details;
        MVUtils::ParseGameDetails(game, details);
        MVUtils::DebugLog("Device save of " + record->cirrantTag + ": level " + details.level);
    }

    // A summary that could not be read cannot be shown: without the offered one nothing is
    // written, without the last account's there is nothing to choose between.
    const auto readable = [](const MVUtils::GameDetails& d) {
        return !d.level.empty() && !d.dtLastPlayTime.empty();
    };
    if (!readable(offeredDetails)) {
        UserResolutionComplete(session);
        return;
    }
    // Only the play time decides whether the saves differ. If both were last played at 1000, the
    // offered one is taken even when level or money are not the same.
    if (!lastGame || !readable(lastDetails) ||
        offeredDetails.lastPlayTime == lastDetails.lastPlayTime) {
        SelectSaveGame(session, offered);
        return;
    }

    const std::string& media = socialNetworkMediaName;
    // A copy, because the button actions run after this method has returned and compared is gone.
    const MVUtils::GameDetails last = lastDetails;
    KXUIBuilder::SaveGameChoice choice;
    choice.message1 = Text({Name("{0} "), "!!SAVE_GAME_TEXT1"});
    // The second message of the call is its "message3", the third its "message2".
    choice.message3 = Text({"!!SAVE_GAME_ALERT4"});
    choice.message2 = Text({"!!SAVE_GAME_TEXT2"});
    choice.server = Side("!!SAVE_GAME_SAVE_ON_SERVER", offeredDetails, "!!SAVE_GAME_KEEP_AND_PLAY");
    choice.local = Side("!!SAVE_GAME_SAVE_ON_DEVICE", last, "!!SAVE_GAME_LINK_AND_PLAY");
    // Captures its own pointer to the offered game, which keeps the game alive until the button is
    // pressed.
    choice.server.action = [this, &session, offered] {
        if (saveGameScreen) saveGameScreen->Deactivate();
        PlayAccept(session);
        SelectSaveGame(session, offered);
    };
    choice.local.action = [this, &session, media, last] {
        // Only hidden, not deactivated, so that "No" in the confirmation can bring the choice
        // back.
        if (saveGameScreen) saveGameScreen->SetActive(false);
        // The last part is a plain summary of the save. Level 12, jelly 5 and money 300 end the
        // message with "||Level:12 Jelly:5 Money:300".
        const std::string message =
            Text({"!!SAVE_GAME_ALERT4_LINK_1", Name(" {0} "), "!!SAVE_GAME_ALERT4_LINK_2", " ",
                  media, "!!SAVE_GAME_ALERT4_LINK_3"}) +
            TextFormat::Format("||Level:{0} Jelly:{1} Money:{2}", last.level, last.jelly,
                               last.money);
        KXUIBuilder::MakeAndPushConfirmationDialog(
            &session, nullptr, kTitle, message, "!!SAVE_GAME_YES", std::string("!!SAVE_GAME_NO"),
            {},
            [this, &session] {
                // The confirmation lies on top, so it is released before the choice screen beneath
                // it is deactivated.
                KXUIBuilder::ReleaseTopScreen();
                if (saveGameScreen) saveGameScreen->Deactivate();
                PlayAccept(session);
                MigratePlayer(session, last_account, nullptr);
            },
            [this] {
                // Declining changes nothing on disk or on the server; the player is back at the
                // choice.
                KXUIBuilder::ReleaseTopScreen();
                if (saveGameScreen) saveGameScreen->SetActive(true);
            },
            false);
    };
    // The actions look at the member when pressed, not when built, so it is enough that it is
    // assigned here after them.
    saveGameScreen = KXUIBuilder::MakeAndPushSaveGameScreen(&session, choice);
    // Without the screen nobody chose: the device's files stay as they are.
    if (!saveGameScreen) UserResolutionComplete(session);
}

void Session::ResolveUser::SelectSaveGame(Session& session, const DictPtr& selectedGame) {
    const std::shared_ptr<Player>& player = session.ThePlayer();
    // Compares pointers, not contents: only the server's game is written. A chosen local game is
    // already on the device and is left alone.
    if (selectedGame && selectedGame == serverSave && player) {
        if (const std::optional<std::string> dir = player->CacheDir())
            FileSystem::CreateDirectory(*dir);
        const std::optional<std::string> actions =
            player->CacheFile(PersistedActionBuffer::ACTION_LIST_FILE);
        // The stored actions belong to the game being replaced, so their file is created anew
        // before the server's game is written. A player without such a file does not get one.
        if (actions && FileSystem::FileExists(*actions)) FileSystem::CreateFile(*actions);
        const std::optional<std::string> game = Game::GamePath(*player);
        // A missing path and a failed write are both logged only; the state is left either way.
        if (!game || !FileSystem::WriteFileAtomic(*game, Json::Write(Value(selectedGame))))
            MVUtils::ErrorLog("ResolveUser: could not write the server game");
    }
    UserResolutionComplete(session);
}

}  // namespace town
