/*
 * Reads and writes an account through one shared dictionary, mUserData, instead of copying it out
 * into fields. Text and number readers go through GetUserInfo, which accepts scalars only, while
 * the nested dictionaries are reached by walking "custom" and then "public" or "private". The
 * first SetUserData adopts the caller's dictionary, so each side then sees the other's writes;
 * later calls merge into it unless told to replace it.
 */
#include "backend/accounts/CirrantUser.h"

#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"

namespace town {

namespace {

std::shared_ptr<CirrantDictionary> DictionaryIn(const std::shared_ptr<CirrantDictionary>& data,
                                                std::string_view key) {
    // The cast folds two misses into one: an absent key and an entry of another type both come
    // back as null.
    return data ? std::dynamic_pointer_cast<CirrantDictionary>(data->objectWithKey(key)) : nullptr;
}

std::string TextOf(const std::shared_ptr<CirrantObjectBase>& node) {
    auto value = std::dynamic_pointer_cast<CirrantValue>(node);
    return value ? CirrantValue::ToText(value).value_or(std::string()) : std::string();
}

}  // namespace

int32_t CirrantUser::Score() const { return CirrantValue::ToInt(GetUserInfo("score")); }

void CirrantUser::Score(int32_t value) {
    if (mUserData) mUserData->setValue(std::make_shared<CirrantValue>(value), "score");
}

std::string CirrantUser::UserEmail() const {
    std::string email = TextInfo("email");
    if (!email.empty() || !mUserData) return email;
    auto emails = std::dynamic_pointer_cast<CirrantArray<CirrantObjectBase>>(
        mUserData->objectWithKey("emails"));
    if (emails && emails->count() > 0) return TextOf(emails->objectAtIndex(0));
    return std::string();
}

std::shared_ptr<CirrantDictionary> CirrantUser::CustomData() const {
    return DictionaryIn(mUserData, "custom");
}

std::shared_ptr<CirrantDictionary> CirrantUser::PublicData() const { return Inner("public"); }

std::shared_ptr<CirrantDictionary> CirrantUser::PrivateData() const { return Inner("private"); }

std::shared_ptr<CirrantDictionary> CirrantUser::PublicData_Safe() { return InnerSafe("public"); }

std::shared_ptr<CirrantDictionary> CirrantUser::PrivateData_Safe() { return InnerSafe("private"); }

std::string CirrantUser::UserGameSesssionID() const {
    std::shared_ptr<CirrantDictionary> holder = PublicData();
    // The fallback depends on the public dictionary being there, not on the id: a "public" without
    // "gameSessionId" gives the empty text even if "custom" holds one.
    if (!holder) holder = CustomData();
    return holder ? TextOf(holder->objectWithKey("gameSessionId")) : std::string();
}

std::shared_ptr<CirrantDictionary> CirrantUser::Inner(std::string_view key) const {
    return DictionaryIn(CustomData(), key);
}

std::shared_ptr<CirrantDictionary> CirrantUser::InnerSafe(std::string_view key) {
    if (!mUserData) return nullptr;
    std::shared_ptr<CirrantDictionary> custom = CustomData();
    if (!custom) {
        custom = std::make_shared<CirrantDictionary>();
        // setValue, so that a "custom" entry that is not a dictionary gives way.
        mUserData->setValue(custom, "custom");
    }
    // By now custom hangs in mUserData, so attaching inner to it is enough for the caller's later
    // writes to reach the user data.
    std::shared_ptr<CirrantDictionary> inner = DictionaryIn(custom, key);
    if (!inner) {
        inner = std::make_shared<CirrantDictionary>();
        custom->setValue(inner, key);
    }
    return inner;
}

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
    // Merging the dictionary into itself would only rewrite its own entries while walking them.
    if (userData == mUserData) return;
    // The merge is shallow: {a:1, b:2} given {b:3, c:4} becomes {a:1, b:3, c:4}, but an incoming
    // "custom" replaces the old one whole, including keys it lacks. Keys and values are paired by
    // index.
    const int32_t count = userData->count();
    for (int32_t i = 0; i < count; ++i)
        mUserData->setValue(userData->objectAtIndex(i), userData->allKeys()[i]);
}

std::shared_ptr<CirrantValue> CirrantUser::GetUserInfo(std::string_view key) const {
    if (key.empty() || !mUserData) return nullptr;
    return std::dynamic_pointer_cast<CirrantValue>(mUserData->objectWithKey(key));
}

void CirrantUser::SetUserInfo(const std::shared_ptr<CirrantObjectBase>& value,
                              std::string_view key) {
    if (!value || key.empty()) return;
    if (!mUserData) mUserData = std::make_shared<CirrantDictionary>();
    mUserData->addValue(value, key);
}

std::string CirrantUser::TextInfo(std::string_view key) const {
    return CirrantValue::ToText(GetUserInfo(key)).value_or(std::string());
}

// Overwrites through setValue, whereas SetUserInfo uses addValue and leaves an existing entry
// alone.
void CirrantUser::SetEntry(std::string_view key, const std::string& value) {
    if (mUserData) mUserData->setValue(std::make_shared<CirrantValue>(value), key);
}

}  // namespace town
