// A backend account as the game sees it: a typed view over the account's user-data dictionary.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "backend/data/CirrantObjectBase.h"

namespace town {

class CirrantDictionary;
class CirrantValue;

class CirrantUser : public CirrantObjectBase {
  public:
    CirrantUser() : CirrantObjectBase(IsType::Object) {}

    // False for a plain user; a friend record answers true.
    virtual bool IsFriend() const { return false; }

    // The user name; the empty text until the name accessors come with sign-in.
    std::string UserTag() const { return std::string(); }

    // The user data itself (shared, not copied), or null.
    const std::shared_ptr<CirrantDictionary>& UserData() const { return mUserData; }
    void SetUserData(const std::shared_ptr<CirrantDictionary>& userData);
    // With clearExisting, or without data yet, the dictionary becomes the user data; otherwise
    // its entries are written over the existing ones in order.
    void SetUserData(const std::shared_ptr<CirrantDictionary>& userData, bool clearExisting);
    // The scalar under the key; null for an empty key, no user data, an absent key or an entry
    // that is not a scalar.
    std::shared_ptr<CirrantValue> GetUserInfo(std::string_view key) const;

  protected:
    // The text of the value under the key; the empty text when there is none.
    std::string TextInfo(std::string_view key) const;

  private:
    std::shared_ptr<CirrantDictionary> mUserData;
};

}  // namespace town
