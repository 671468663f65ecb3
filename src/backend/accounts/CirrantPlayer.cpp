/*
 * Keeps the signed-in account's local state and passes loading and saving on to
 * CirrantPlayerResolver, which works on the known accounts.
 */
#include "backend/accounts/CirrantPlayer.h"

#include <optional>

#include "backend/accounts/CirrantPlayerResolver.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"

namespace town {

CirrantPlayer::CirrantPlayer() : mFriends(std::make_shared<CirrantArray<CirrantUser>>()) {}

bool CirrantPlayer::LightUser() const {
    if (!UserData()) return true;
    // Only a real Boolean true counts; "autoCreated" held as any other type reads as not light.
    std::shared_ptr<CirrantValue> value = GetUserInfo("autoCreated");
    return value && value->Type() == IsType::Boolean && CirrantValue::ToBool(value);
}

void CirrantPlayer::SetFriendsData(std::shared_ptr<CirrantArray<CirrantUser>> users) {
    if (users) mFriends = std::move(users);
}

bool CirrantPlayer::HasFriend() const {
    // Slots may be null, so a count above zero alone does not prove a friend.
    for (int32_t i = 0; i < mFriends->count(); ++i)
        if (mFriends->objectAtIndex(i)) return true;
    return false;
}

void CirrantPlayer::ClearSavedCredentials() {
    // The switch must be off before Save runs, and the caller's setting returns afterwards.
    const bool saved = mCanSaveUserCredentials;
    mCanSaveUserCredentials = false;
    Save();
    mCanSaveUserCredentials = saved;
}

bool CirrantPlayer::Load(const std::string& userID) {
    return CirrantPlayerResolver::Load(*this, userID);
}

void CirrantPlayer::Save() { CirrantPlayerResolver::Save(std::nullopt); }

}  // namespace town
