// The account-resolution state's migration: the backend's move of an account and, on its
// reply, the move of the source account's cache folder into the signed-in one.
#include <string>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/accounts/CirrantPlayerResolver.h"
#include "backend/core/Cirrant.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantError.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/Player.h"
#include "gui/screens/KXUIBuilder.h"
#include "platform/services/FileSystem.h"
#include "services/sync/KXAuth.h"
#include "session/states/ResolveUser.h"

namespace town {

namespace {

using platform::FileSystem;

// The folder of an account's tag inside the persistent folder; none (logged) for an empty tag,
// ".", or a tag that would leave the folder, so nothing outside it is ever deleted or moved.
std::optional<std::string> AccountFolder(const std::string& tag) {
    // The folder helper logs the refusal of a tag that would leave the folder itself.
    if (!tag.empty() && tag != ".") return Player::FolderInRoot(tag);
    MVUtils::ErrorLog("Refused player folder: " + tag);
    return std::nullopt;
}

}  // namespace

void Session::ResolveUser::MigratePlayer(Session& /*session*/, const Account& sourceAccount,
                                         const Account& targetAccount) {
    const ContextPtr context = Game::CreateCirrantGameResponderContext(
        [this](const ContextPtr& reply) { OnMigrationComplete(reply); });
    if (sourceAccount) {
        context->setValue(sourceAccount, CirrantPlayerResolver::kUserDataKey);
        backend.migrate(sourceAccount->platformID, SentType(sourceAccount), "",
                        CirrantLoginType::Device, context);
    } else if (targetAccount) {
        context->setValue(targetAccount, CirrantPlayerResolver::kUserDataKey);
        backend.migrate("", CirrantLoginType::Device, targetAccount->platformID,
                        SentType(targetAccount), context);
    } else {
        backend.migrate("", CirrantLoginType::Device, "", CirrantLoginType::Device, context);
    }
}

CirrantLoginType Session::ResolveUser::SentType(const Account& account) {
    return account->loginType == CirrantLoginType::Cirrant ? CirrantLoginType::Device
                                                           : account->loginType;
}

void Session::ResolveUser::ProcessMigrationResults(Session& session, const ContextPtr& context) {
    if (session.Auth()) session.Auth()->AccountResolved();
    const auto error =
        std::dynamic_pointer_cast<CirrantError>(context->objectWithKey("error_message"));
    if (error || !backend.isOnline()) {
        MVUtils::ErrorLog("ProcessMigrationResults: " +
                          CirrantError::ToText(error).value_or("offline"));
        ShowMigrationError(session);
        return;
    }
    const std::string signedInTag = Cirrant::Player() ? Cirrant::Player()->UserTag() : "";
    const auto record = std::dynamic_pointer_cast<CirrantKnownAccounts::CirrantPlayerData>(
        context->objectWithKey(CirrantPlayerResolver::kUserDataKey));
    if (record && record->cirrantTag != signedInTag) {
        // Both folders are checked before anything is touched.
        if (!AccountFolder(signedInTag) || !AccountFolder(record->cirrantTag)) {
            ShowMigrationError(session);
            return;
        }
        CirrantPlayerResolver::RemovePlayer(record);
        MoveAccountFolder(signedInTag, record->cirrantTag);
    }
    CirrantPlayerResolver::Save(signedInTag);
    session.ChangeState("Authorizing");
}

bool Session::ResolveUser::MoveAccountFolder(const std::string& signedInTag,
                                             const std::string& sourceTag) {
    const std::optional<std::string> target = AccountFolder(signedInTag);
    const std::optional<std::string> source = AccountFolder(sourceTag);
    // The aside name holds a character no tag folder is given, inside the persistent folder.
    const std::optional<std::string> aside =
        target ? Player::FolderInRoot(signedInTag + "~migrating") : std::nullopt;
    if (!target || !source || !aside) return false;

    const auto fail = [](const std::string& message) {
        MVUtils::ErrorLog("MigrationError: " + message);
        return false;
    };
    if (FileSystem::Exists(*aside) && !FileSystem::DeleteDirectory(*aside))
        return fail("could not clear " + *aside);
    const bool hadTarget = FileSystem::DirectoryExists(*target);
    if (hadTarget && !backend.moveFolder(*target, *aside))
        return fail("could not set aside " + *target);
    if (FileSystem::DirectoryExists(*source) && !backend.moveFolder(*source, *target)) {
        // The signed-in player's town goes back where it was.
        if (hadTarget && !FileSystem::Move(*aside, *target))
            MVUtils::ErrorLog("MigrationError: could not restore " + *target + " from " + *aside);
        return fail("could not move " + *source + " to " + *target);
    }
    if (hadTarget) FileSystem::DeleteDirectory(*aside);
    if (FileSystem::DirectoryExists(*source)) FileSystem::DeleteDirectory(*source);
    return true;
}

void Session::ResolveUser::ShowMigrationError(Session& session) {
    KXUIBuilder::MakeAndPushConfirmationDialog(
        &session, nullptr, "Migration Error", "An error occured in the migrations", "!!PREFAB_OK",
        std::nullopt, {},
        [this, &session] {
            KXUIBuilder::ReleaseTopScreen();
            UserResolutionComplete(session);
        },
        nullptr, false);
    MVUtils::LogDump(&session, "migration_error", nullptr, nullptr);
}

}  // namespace town
