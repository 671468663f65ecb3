// The game's own server calls on top of the backend library (so far the resident feeding).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace town {

class CirrantContext;
class CirrantDelegate;
class CirrantError;
class CirrantValue;

class KXJTCirrant {
  public:
    KXJTCirrant() = delete;

    // Starts the library once, with the game id, run mode and platform; del is the first
    // delegate (the session's KXAuth).
    static void Initialize(const std::shared_ptr<CirrantDelegate>& del);
    // The set-up after the library reports it has started, successfully or not.
    static void OnInitializeCirrant();
    // "finalizeMigration" for the id the player last signed in with, before sign-in.
    static void FinalizeMigration(const std::string& playerID, int32_t type,
                                  std::shared_ptr<CirrantContext> context);

    // Reports food given to a resident: "addFoodToCharacter" {"value", "characterDid"} and,
    // for a day other than -1 (today) outside production, "__day__". Without a context the
    // reply goes to the community events ("CommunityEvents"). A missing value or character,
    // or a player without an auth token, is reported to the context's responder as a failure.
    static void AddFoodToCharacter(const std::shared_ptr<CirrantValue>& value,
                                   const std::shared_ptr<CirrantValue>& characterDID, int32_t day,
                                   std::shared_ptr<CirrantContext> context);

    // OnComponentFinished(false, moduleName, error, none, context) to the context's responder
    // (a default community-event context without one; the library's fan-out when the context
    // has no responder).
    static void CallbackFailedModule(const std::shared_ptr<CirrantError>& error,
                                     std::shared_ptr<CirrantContext> context,
                                     const std::string& moduleName);

    // The context the community-event calls use when they are given none.
    static std::shared_ptr<CirrantContext> DefaultEventContext();
};

}  // namespace town
