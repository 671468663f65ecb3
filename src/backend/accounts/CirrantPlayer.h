// The signed-in backend account of this device: how it signed in, its friends, its credentials.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/accounts/CirrantLoginType.h"
#include "backend/accounts/CirrantUser.h"
#include "backend/data/CirrantArray.h"

namespace town {

class CirrantPlayer : public CirrantUser {
  public:
    CirrantPlayer();

    std::string ToString() const override { return "CirrantPlayer"; }

    // True when the stored credentials are known to be good; shared by the process.
    static inline bool ValidCredentials = false;

    // How the player signed in; Device until set.
    CirrantLoginType LoginType() const { return mLoginType; }
    void LoginType(CirrantLoginType type) { mLoginType = type; }
    void SetLoginType(CirrantLoginType type) { mLoginType = type; }
    // True while the player plays without a server login.
    bool IsLocalAuthorized() const { return mIsLocalAuthorized; }
    void IsLocalAuthorized(bool value) { mIsLocalAuthorized = value; }
    // The credential-saving switch.
    bool CanSaveUserCredentials() const { return mCanSaveUserCredentials; }
    void CanSaveUserCredentials(bool value) { mCanSaveUserCredentials = value; }

    std::string AuthToken() const { return TextInfo("authToken"); }
    std::string Password() const { return TextInfo("password"); }
    std::string GameCenterID() const { return TextInfo("gamecenterId"); }
    std::string GoogleID() const { return TextInfo("googleId"); }
    std::string AmazonID() const { return TextInfo("amazonId"); }
    std::string InviteCode() const { return TextInfo("invitationCode"); }
    // An account the library made by itself: no user data at all, or "autoCreated" true.
    bool LightUser() const;

    // The friend list becomes users (null is ignored).
    void SetFriendsData(std::shared_ptr<CirrantArray<CirrantUser>> users);
    // The friend list's storage: its length is the capacity; only the first count are friends.
    const std::vector<std::shared_ptr<CirrantUser>>& Friends() const { return mFriends->array(); }
    bool HasFriend() const;

    // Saves the known accounts with credential saving off, then restores the switch.
    void ClearSavedCredentials();
    // Imports the legacy credentials or starts the account resolution.
    bool Load(const std::string& userID);
    // Rewrites the known-accounts file with this player's tag as the last user.
    void Save();

  private:
    std::shared_ptr<CirrantArray<CirrantUser>> mFriends;
    CirrantLoginType mLoginType = CirrantLoginType::Device;
    bool mIsLocalAuthorized = false;
    bool mCanSaveUserCredentials = false;
};

}  // namespace town
