// The core's friend, search, message and invitation-code operations: argument checks and call
// data.
#include <algorithm>
#include <cctype>
#include <memory>

#include "backend/calls/CirrantAddFriendModule.h"
#include "backend/calls/CirrantAddFriendWithTagModule.h"
#include "backend/calls/CirrantApplyInviteCodeModule.h"
#include "backend/calls/CirrantMarkMessageReadModule.h"
#include "backend/calls/CirrantMessage.h"
#include "backend/calls/CirrantRemoveFriendModule.h"
#include "backend/calls/CirrantRemoveFriendWithTagModule.h"
#include "backend/calls/CirrantRetrieveMessagesModule.h"
#include "backend/calls/CirrantSearchUsersModule.h"
#include "backend/calls/CirrantSendMessageModule.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantValue.h"
#include "backend/transport/CirrantDelegateArray.h"

namespace town {

namespace {

using List = CirrantArray<CirrantObjectBase>;

std::shared_ptr<CirrantValue> TextValue(const std::string& text) {
    return std::make_shared<CirrantValue>(text);
}

// A text value, or null for the empty text.
std::shared_ptr<CirrantObjectBase> Given(const std::string& text) {
    return text.empty() ? nullptr : TextValue(text);
}

// The call data of a friendship request or removal: the user by name, else by e-mail, else by
// id, then the token.
std::shared_ptr<CirrantDictionary> FriendTarget(const std::string& tag, const std::string& email,
                                                const std::shared_ptr<CirrantObjectBase>& userId,
                                                const std::string& token) {
    auto callData = std::make_shared<CirrantDictionary>(2);
    if (!tag.empty())
        callData->addValue(TextValue(tag), "tag");
    else if (!email.empty())
        callData->addValue(TextValue(email), "email");
    else if (userId)
        callData->addValue(userId, "userId");
    callData->addValue(TextValue(token), "authToken");
    return callData;
}

bool IsList(const std::shared_ptr<CirrantObjectBase>& value) {
    return std::dynamic_pointer_cast<List>(value) != nullptr;
}

std::shared_ptr<CirrantError> InvalidMessages() {
    return std::make_shared<CirrantError>("Invalid Messages");
}

// The message calls: refused signed out, then without messages; "messages" carries them.
void CallWithMessages(CirrantInternal& core, const char* module,
                      const std::shared_ptr<CirrantObjectBase>& messages,
                      const CirrantInternal::Refusal& refuse) {
    if (!core.Authorized(refuse)) return;
    if (!messages) {
        refuse(InvalidMessages());
        return;
    }
    auto callData = std::make_shared<CirrantDictionary>(2);
    callData->addValue(TextValue(core.AuthorizationToken()), "authToken");
    callData->addValue(messages, "messages");
    core.CallModule(module, callData, std::make_shared<CirrantContext>());
}

}  // namespace

void CirrantInternal::FindUser(const std::string& tag, const std::string& email,
                               const std::string& userId, const std::string& facebookId,
                               const std::shared_ptr<CirrantContext>& context) {
    FindUserWithData(Given(tag), Given(email), Given(userId), Given(facebookId), context);
}

void CirrantInternal::FindUsers(const std::shared_ptr<List>& tag,
                                const std::shared_ptr<List>& email,
                                const std::shared_ptr<List>& userId,
                                const std::shared_ptr<List>& facebookId,
                                const std::shared_ptr<CirrantContext>& context) {
    FindUserWithData(tag, email, userId, facebookId, context);
}

void CirrantInternal::FindUserWithData(const std::shared_ptr<CirrantObjectBase>& tag,
                                       const std::shared_ptr<CirrantObjectBase>& email,
                                       const std::shared_ptr<CirrantObjectBase>& userId,
                                       const std::shared_ptr<CirrantObjectBase>& facebookId,
                                       const std::shared_ptr<CirrantContext>& context) {
    if (!Authorized([&](const auto& error) { Delegate()->OnFindUser(false, error, {}, context); }))
        return;
    std::string type;
    std::shared_ptr<CirrantObjectBase> value;
    if (tag) {
        type = "tag";
        value = tag;
    } else if (email) {
        type = "email";
        value = email;
    } else if (userId) {
        type = IsList(userId) ? "userIds" : "userId";
        value = userId;
    } else if (facebookId) {
        type = IsList(facebookId) ? "facebookIds" : "facebookId";
        value = facebookId;
    }
    auto callData = std::make_shared<CirrantDictionary>(3);
    if (value) {
        callData->addValue(TextValue(type), "type");
        callData->addValue(value, "value");
    }
    callData->addValue(TextValue(AuthorizationToken()), "authToken");
    CallModule(CirrantSearchUsersModule::kName, callData, context);
}

void CirrantInternal::RequestFriendship(const std::string& tag, const std::string& email,
                                        const std::string& userId,
                                        const std::shared_ptr<CirrantContext>& context) {
    RequestFriendship(tag, email, Given(userId), true, context);
}

void CirrantInternal::RequestFriendship(const std::string& tag, const std::string& email,
                                        const std::shared_ptr<CirrantObjectBase>& userId, bool phld,
                                        const std::shared_ptr<CirrantContext>& context) {
    (void)phld;
    if (!Authorized([&](const auto& error) {
            Delegate()->OnRequestFriend(false, error, nullptr, context);
        }))
        return;
    auto callData = FriendTarget(tag, email, userId, AuthorizationToken());
    CallModule(tag.empty() ? CirrantAddFriendModule::kName : CirrantAddFriendWithTagModule::kName,
               callData, context);
}

void CirrantInternal::RequestFriendships(const std::shared_ptr<List>& userIds,
                                         const std::shared_ptr<CirrantContext>& context) {
    RequestFriendship(std::string(), std::string(), userIds, true, context);
}

void CirrantInternal::RequestFriendshipWithCode(const std::string& code,
                                                const std::shared_ptr<CirrantContext>& context) {
    if (code.empty()) {
        Delegate()->OnRequestFriend(false, std::make_shared<CirrantError>("Invalid User Code"),
                                    nullptr, context);
        return;
    }
    if (code.find('-') != std::string::npos)
        ApplyInviteCode(code, context);
    else
        RequestFriendship(code, std::string(), std::string(), context);
}

void CirrantInternal::RemoveFriendship(const std::string& tag, const std::string& email,
                                       const std::string& userId,
                                       const std::shared_ptr<CirrantContext>& context) {
    if (!Authorized(
            [&](const auto& error) { Delegate()->OnRemoveFriend(false, error, nullptr, context); }))
        return;
    auto callData = FriendTarget(tag, email, Given(userId), AuthorizationToken());
    CallModule(
        tag.empty() ? CirrantRemoveFriendModule::kName : CirrantRemoveFriendWithTagModule::kName,
        callData, context);
}

void CirrantInternal::CheckUnreadMessages() {
    if (!Authorized([](const auto& error) { Delegate()->OnCheckMessages(false, error, nullptr); }))
        return;
    auto callData = std::make_shared<CirrantDictionary>(1);
    callData->addValue(TextValue(AuthorizationToken()), "authToken");
    CallModule(CirrantRetrieveMessagesModule::kName, callData, std::make_shared<CirrantContext>());
}

void CirrantInternal::SendMessage(const std::shared_ptr<CirrantMessage>& message) {
    CallWithMessages(*this, CirrantSendMessageModule::kName, message,
                     [](const auto& error) { Delegate()->OnSendMessage(false, error, nullptr); });
}

void CirrantInternal::MarkMessageAsRead(const std::shared_ptr<CirrantMessage>& message) {
    if (!message) {
        Delegate()->OnMessageStateChanged(false, InvalidMessages(), nullptr);
        return;
    }
    auto ids = std::make_shared<List>(1);
    ids->addObject(TextValue(message->MessageID()));
    MarkMessageAsRead(ids);
}

void CirrantInternal::MarkMessageAsRead(const std::shared_ptr<List>& messages) {
    CallWithMessages(*this, CirrantMarkMessageReadModule::kName, messages, [](const auto& error) {
        Delegate()->OnMessageStateChanged(false, error, nullptr);
    });
}

void CirrantInternal::ApplyInviteCode(const std::string& code,
                                      const std::shared_ptr<CirrantContext>& context) {
    auto refuse = [&](const std::shared_ptr<CirrantError>& error) {
        Delegate()->OnApplyInviteCode(false, error, nullptr, context);
    };
    // An empty code is answered as a signed-out call is.
    if (code.empty()) {
        refuse(CreateInvalidAuthCodeError());
        return;
    }
    if (!Authorized(refuse)) return;
    if (code.find('-') == std::string::npos) {
        refuse(std::make_shared<CirrantError>("Invalid Invite Code Format."));
        return;
    }
    if (code.size() != 9) {
        refuse(std::make_shared<CirrantError>("Invalid Invite Code Length."));
        return;
    }
    std::string upper = code;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    auto callData = std::make_shared<CirrantDictionary>(2);
    callData->addValue(TextValue(AuthorizationToken()), "authToken");
    callData->addValue(TextValue(upper), "invitationCode");
    CallModule(CirrantApplyInviteCodeModule::kName, callData, context);
}

}  // namespace town
