#include "backend/accounts/CirrantUser.h"

#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"

namespace town {

void CirrantUser::SetUserData(const std::shared_ptr<CirrantDictionary>& userData) {
    SetUserData(userData, false);
}

void CirrantUser::SetUserData(const std::shared_ptr<CirrantDictionary>& userData,
                              bool clearExisting) {
    if (!userData) return;
    if (!mUserData || clearExisting) {
        mUserData = userData;
        return;
    }
    if (userData == mUserData) return;
    const int32_t count = userData->count();
    for (int32_t i = 0; i < count; ++i)
        mUserData->setValue(userData->objectAtIndex(i), userData->allKeys()[i]);
}

std::shared_ptr<CirrantValue> CirrantUser::GetUserInfo(std::string_view key) const {
    if (key.empty() || !mUserData) return nullptr;
    return std::dynamic_pointer_cast<CirrantValue>(mUserData->objectWithKey(key));
}

std::string CirrantUser::TextInfo(std::string_view key) const {
    std::shared_ptr<CirrantValue> value = GetUserInfo(key);
    return value ? value->ToString() : std::string();
}

}  // namespace town
