// The game's main backend callback object: start-up sign-in, old local data, campaigns, events.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "backend/accounts/CirrantLoginType.h"
#include "backend/accounts/CirrantPlatformType.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/transport/CirrantDelegate.h"

namespace town {

// The library holds its delegates and responders by shared_ptr, and so does every context this
// object starts a call with: a KXAuth is made with make_shared and stays alive while a call it
// started is pending. Main thread only.
class KXAuth : public CirrantDelegate, public std::enable_shared_from_this<KXAuth> {
  public:
    // The platform is not kept: the library knows it from its own start.
    explicit KXAuth(CirrantPlatformType platform);

    std::string ToString() const override { return "KXAuth"; }

    // Campaign description -> group text ("none" without a group); null until the campaign
    // reply, and again after a new sign-in or a reset. Read by the analytics objects.
    static inline std::shared_ptr<CirrantDictionary> campaigns;

    // True while the start-up sign-in runs: set by the Authorizing state, cleared by a failed
    // authorisation or by any campaign reply.
    bool CirrantAuthorizing = false;

    void OnInitializing(bool success, const ErrorPtr& error, const DictionaryPtr& data) override;
    void OnAuthorize(bool success, const ErrorPtr& error,
                     const std::shared_ptr<CirrantPlayer>& player,
                     const ContextPtr& context) override;
    void OnComponentFinished(bool success, const std::string& module, const ErrorPtr& error,
                             const DictionaryPtr& data, const ContextPtr& context) override;
    void OnRetrieveCampaign(bool success, const ErrorPtr& error, const ArrayPtr& cpns,
                            const ContextPtr& context) override;
    // Signs in at once with the platform account, else the device account; the player's own
    // choice comes later, on the account-resolution screen, through AccountResolver.
    void OnPlayerConflict(const std::shared_ptr<CirrantPlayerResolver>& resolver,
                          const PlayerDataPtr& platform_player, const PlayerDataPtr& last_player,
                          const PlayerDataPtr& device_player, const ContextPtr& context) override;
    void OnRecievedEvent(const std::shared_ptr<CirrantEvents>& manager,
                         const std::shared_ptr<CirrantEvent>& cirrantEv) override;

    // The login-id lookup, answered in OnFindLoginID; also called by the Authorizing state when
    // the library was already started.
    void FindAndMigrateLoginID();
    // Sends "finalizeMigration" for the id and type the lookup put into the context.
    void OnFindLoginID(const ContextPtr& context);
    // Copies the player's data kept under an old player id into the backend user's folder,
    // unless that folder exists already. An empty qvrPlayerID stands for the platform account
    // (a platform login type) or the device.
    void MigrateLocalData(const std::string& qvrPlayerID, const std::string& cirrantUserID,
                          CirrantLoginType loginType);
    // Forgets the campaigns and signs the player out.
    void ResetAuth();

    const std::shared_ptr<CirrantPlayerResolver>& AccountResolver() const {
        return cirrantPlayerResolver;
    }
    bool AccountResolveRequired() const { return cirrantPlayerResolver != nullptr; }
    void AccountResolved() { cirrantPlayerResolver.reset(); }
    // Keeps the resolver as the pending conflict without signing in (a restored conflict).
    void AwaitAccountChoice(std::shared_ptr<CirrantPlayerResolver> resolver) {
        cirrantPlayerResolver = std::move(resolver);
    }

  private:
    // The resolver of an account conflict that waits for the player's choice.
    std::shared_ptr<CirrantPlayerResolver> cirrantPlayerResolver;
};

}  // namespace town
