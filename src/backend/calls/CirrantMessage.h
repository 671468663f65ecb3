// One inbox message: sender, id, recipients, category, body and send date.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantObjectBase.h"

namespace town {

class CirrantDictionary;

class CirrantMessage : public CirrantObjectBase {
  public:
    using Recipients = CirrantArray<CirrantDictionary>;

    CirrantMessage();
    // A message to the user named to (none when empty), in category (none when empty).
    CirrantMessage(const std::string& to, const std::string& body, const std::string& category);

    std::string ToString() const override { return "[CirrantMessage]"; }
    // {"to": recipients, "category": text, "body": text}, one member a line.
    std::string ToJsonString() const override;

    // Each appends its one-key recipient; an empty argument is ignored.
    void AddRecipientTag(const std::string& tag);
    void AddRecipientUserID(const std::string& userID);
    void AddRecipientInviteCode(const std::string& code);
    // Each ignores an empty argument.
    void SetCategory(const std::string& category);
    void SetMessageID(const std::string& messageID);
    void SetSenderID(const std::string& senderID);
    void SetTextBody(const std::string& body);
    void SetMessageSendData(int32_t date);

    const std::string& Category() const { return mCategory; }
    const std::string& SenderID() const { return mSenderID; }
    int32_t SenderDate() const { return mSendDate; }
    const std::string& MessageBody() const { return mBody; }
    const std::string& MessageID() const { return mMessageID; }
    // The first recipient's non-empty "userId"; the empty text when none has one.
    std::string RecipientUserID() const;
    const std::shared_ptr<Recipients>& Users() const { return mUsers; }

  private:
    void AddRecipient(const char* key, const std::string& value);

    std::string mSenderID;
    std::string mMessageID;
    std::shared_ptr<Recipients> mUsers;
    std::string mCategory;
    std::string mBody;
    int32_t mSendDate = 0;
};

}  // namespace town
