/*
 * Holds the fields of a message and writes those that are sent as JSON. Recipients are one-key
 * dictionaries in a shared list, and the key tells whether the value is a tag, a user id or an
 * invite code. The default constructor creates that list and the other constructor delegates to
 * it, so the list exists before a recipient is added.
 */
#include "backend/calls/CirrantMessage.h"

#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "backend/data/CirrantValue.h"

namespace town {

CirrantMessage::CirrantMessage()
    : CirrantObjectBase(IsType::Object), mUsers(std::make_shared<Recipients>()) {}

CirrantMessage::CirrantMessage(const std::string& to, const std::string& body,
                               const std::string& category)
    : CirrantMessage() {
    AddRecipientTag(to);
    SetCategory(category);
    mBody = body;
}

// The sender id, message id and send date are not written.
std::string CirrantMessage::ToJsonString() const {
    std::string text = "{\n\"to\" : ";
    mUsers->AppendJson(text);
    text += ",\n\"category\" : ";
    CirrantJSON::AppendString(text, mCategory);
    text += ",\n\"body\" : ";
    CirrantJSON::AppendString(text, mBody);
    text += "\n}";
    return text;
}

void CirrantMessage::AddRecipient(const char* key, const std::string& value) {
    // Keeps recipients with an empty value out of the list, and so out of the JSON.
    if (value.empty()) return;
    auto recipient = std::make_shared<CirrantDictionary>(1);
    recipient->addValue(std::make_shared<CirrantValue>(value), key);
    mUsers->addObject(recipient);
}

void CirrantMessage::AddRecipientTag(const std::string& tag) { AddRecipient("tag", tag); }

void CirrantMessage::AddRecipientUserID(const std::string& userID) {
    AddRecipient("userId", userID);
}

void CirrantMessage::AddRecipientInviteCode(const std::string& code) { AddRecipient("ic", code); }

void CirrantMessage::SetCategory(const std::string& category) {
    // As in the other text setters, a value can be replaced this way but not cleared.
    if (!category.empty()) mCategory = category;
}

void CirrantMessage::SetMessageID(const std::string& messageID) {
    if (!messageID.empty()) mMessageID = messageID;
}

void CirrantMessage::SetSenderID(const std::string& senderID) {
    if (!senderID.empty()) mSenderID = senderID;
}

void CirrantMessage::SetTextBody(const std::string& body) {
    if (!body.empty()) mBody = body;
}

void CirrantMessage::SetMessageSendData(int32_t date) { mSendDate = date; }

// Recipients added by tag or invite code have no "userId" and are passed over: with a tag
// recipient first and user id "7" second, the result is "7".
std::string CirrantMessage::RecipientUserID() const {
    for (int32_t i = 0; i < mUsers->count(); ++i) {
        const std::string id =
            CirrantValue::ToText(mUsers->objectAtIndex(i)->cirrantValue("userId"))
                .value_or(std::string());
        if (!id.empty()) return id;
    }
    return std::string();
}

}  // namespace town
