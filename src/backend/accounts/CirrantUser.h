// A backend account as the game sees it: a typed view over the account's user-data dictionary.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "backend/data/CirrantObjectBase.h"

namespace town {

class CirrantDictionary;
class CirrantValue;

// Readers never fail: without user data or the key, texts are empty, numbers 0 and
// dictionaries null. Booleans read as "true" or "false". Setters do nothing without user data.
class CirrantUser : public CirrantObjectBase {
  public:
    CirrantUser() : CirrantObjectBase(IsType::Object) {}

    std::string ToString() const override { return "CirrantUser"; }

    // False for a plain user; a friend record answers true.
    virtual bool IsFriend() const { return false; }

    std::string UserID() const { return TextInfo("userId"); }
    void UserID(const std::string& value) { SetEntry("userId", value); }
    // The user name.
    std::string UserTag() const { return TextInfo("tag"); }
    void UserTag(const std::string& value) { SetEntry("tag", value); }
    std::string PictureUrl() const { return TextInfo("pictureUrl"); }
    void PictureUrl(const std::string& value) { SetEntry("pictureUrl", value); }
    // The low 32 bits of an integer "score"; 0 for anything else.
    int32_t Score() const;
    void Score(int32_t value);
    std::string UserStatus() const { return TextInfo("status"); }
    // "email" when not empty, else the first of "emails".
    std::string UserEmail() const;
    std::string FacebookID() const { return TextInfo("facebookId"); }
    void FacebookID(const std::string& value) { SetEntry("facebookId", value); }
    std::string Name() const { return TextInfo("name"); }
    void Name(const std::string& value) { SetEntry("name", value); }

    // "custom", and "public" / "private" inside it; null when absent.
    std::shared_ptr<CirrantDictionary> CustomData() const;
    std::shared_ptr<CirrantDictionary> PublicData() const;
    std::shared_ptr<CirrantDictionary> PrivateData() const;
    // The same, creating "custom" and the entry when missing, so that what the caller writes
    // into the result is part of the user data; null only without user data.
    std::shared_ptr<CirrantDictionary> PublicData_Safe();
    std::shared_ptr<CirrantDictionary> PrivateData_Safe();
    // "gameSessionId" of the public data, else of the custom data.
    std::string UserGameSesssionID() const;

    // The user data itself (shared, not copied), or null.
    const std::shared_ptr<CirrantDictionary>& UserData() const { return mUserData; }
    void SetUserData(const std::shared_ptr<CirrantDictionary>& userData);
    // With clearExisting, or without data yet, the dictionary becomes the user data; otherwise
    // its entries are written over the existing ones in order.
    void SetUserData(const std::shared_ptr<CirrantDictionary>& userData, bool clearExisting);
    // The scalar under the key; null for an empty key, no user data, an absent key or an entry
    // that is not a scalar.
    std::shared_ptr<CirrantValue> GetUserInfo(std::string_view key) const;
    // Adds the pair, making the user data when there is none; a key already present keeps its
    // value. Nothing for a null value or an empty key.
    void SetUserInfo(const std::shared_ptr<CirrantObjectBase>& value, std::string_view key);

  protected:
    // The text of the value under the key; the empty text when there is none.
    std::string TextInfo(std::string_view key) const;

  private:
    void SetEntry(std::string_view key, const std::string& value);
    std::shared_ptr<CirrantDictionary> Inner(std::string_view key) const;
    std::shared_ptr<CirrantDictionary> InnerSafe(std::string_view key);

    std::shared_ptr<CirrantDictionary> mUserData;
};

}  // namespace town
