// The state that resolves which account and which save to play.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "backend/accounts/CirrantKnownAccounts.h"
#include "foundation/Dictionary.h"
#include "foundation/MVUtils.h"
#include "session/SessionState.h"

namespace town {

class CirrantContext;
class CirrantDictionary;
class KXGUIScreen;

// Registered as "resolve_user", between sign-in and "CheckPatching". Backend replies are only
// stored by their callbacks; the next frame acts on them. Main thread only.
class Session::ResolveUser : public Session::State {
  public:
    using Account = std::shared_ptr<CirrantKnownAccounts::CirrantPlayerData>;
    using ContextPtr = std::shared_ptr<CirrantContext>;

    // What the state asks of the backend and the disk; tests replace single members.
    struct Backend {
        // The server's saved game newer than the timestamp, answered into the context.
        std::function<void(int64_t timestamp, const ContextPtr&, Session&)> loadRemoteGame;
        // The backend's move of one account's data into another.
        std::function<void(const std::string& srcPlayerID, CirrantLoginType srcType,
                           const std::string& targetPlayerID, CirrantLoginType targetType,
                           const ContextPtr&)>
            migrate;
        // Moves a folder; false when it could not.
        std::function<bool(const std::string& from, const std::string& to)> moveFolder;
        std::function<bool()> isOnline;
    };

    ResolveUser();

    void OnEnter(Session& session) override;
    void OnUpdate(Session& session) override;
    void OnLeave(Session& session) override;

    void UserResolutionComplete(Session& session);
    void OnLoadRemoteGame(const ContextPtr& context) { LOAD_GAME_RESOLVE_CONTEXT = context; }
    void OnMigrationComplete(const ContextPtr& context) { MIGRATION_CONTEXT = context; }
    void RemoteGameReturned(Session& session, const ContextPtr& context);
    void ProcessMigrationResults(Session& session, const ContextPtr& context);

    void LoadAndPresentAllPossibleGamestates(
        Session& session, const std::shared_ptr<CirrantDictionary>& sessionSaveData);
    // Its first half: serverSave converted, localSave read and the device's other saves.
    void ReadPossibleGamestates(Session& session,
                                const std::shared_ptr<CirrantDictionary>& sessionSaveData);
    // The games of the other known accounts on this device, for the debug log only.
    void gatherLocalDeviceSaves();
    void PresentGameOptions(Session& session);
    // The offered game (the server's, else the local one) and the last account's game, with
    // their summaries: what alert compares.
    struct Comparison {
        DictPtr offered;
        DictPtr lastGame;
        MVUtils::GameDetails offeredDetails;
        MVUtils::GameDetails lastDetails;
    };
    Comparison CompareSaves(Session& session) const;
    void alert(Session& session);
    void SelectSaveGame(Session& session, const DictPtr& selectedGame);
    void MigratePlayer(Session& session, const Account& sourceAccount,
                       const Account& targetAccount);

    // The localised name of the platform sign-in service.
    const std::string& SocialNetworkMediaName() const { return socialNetworkMediaName; }

    ContextPtr LOAD_GAME_RESOLVE_CONTEXT;
    ContextPtr MIGRATION_CONTEXT;
    DictPtr serverSave;
    DictPtr localSave;
    Account platform_account;
    Account last_account;
    Account device_account;
    // The save-choice screen (a SaveGameScreen) while it is shown.
    std::shared_ptr<KXGUIScreen> saveGameScreen;
    std::map<Account, DictPtr> deviceGameSaves;
    Backend backend;

  private:
    // Asks the server for the signed-in player's saved game.
    void RequestServerGame(Session& session);
    // A one-button dialog titled "!!SAVE_GAME_TITLE" whose button runs the action.
    void Dialog(Session& session, const std::string& message, const std::string& button,
                std::function<void()> action);
    // A dialog whose "!!SAVE_GAME_PLAY" releases it, plays "Accept" and goes on to the patch
    // check.
    void PlayDialog(Session& session, const std::string& message);
    // Puts the source account's folder in place of the signed-in one. False (logged) when it
    // did not; the signed-in folder is then as it was.
    bool MoveAccountFolder(const std::string& signedInTag, const std::string& sourceTag);
    void ShowMigrationError(Session& session);
    // The type the backend is sent: Cirrant accounts move as device accounts.
    static CirrantLoginType SentType(const Account& account);

    std::string socialNetworkMediaName;
};

}  // namespace town
