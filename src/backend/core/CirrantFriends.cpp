// The facade's invitation-code, friend, search and message operations.
#include <memory>

#include "backend/calls/CirrantMessage.h"
#include "backend/core/Cirrant.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantContext.h"

namespace town {

// Goes to the one core that instance() returns; the core is built on the first such call, so a
// facade call may be what constructs it.
void Cirrant::GenerateInviteCode() { CirrantInternal::instance()->GenerateInviteCode(); }

// A second name for GenerateInviteCode. It goes through the facade method, so a change there
// reaches both names.
void Cirrant::RequestinviteCode() { GenerateInviteCode(); }

// The core's operation takes a second argument, which this form fills with null; the code is
// passed on without a check.
void Cirrant::ApplyInviteCode(const std::string& invite_code) {
    CirrantInternal::instance()->ApplyInviteCode(invite_code, nullptr);
}

// All three identifiers are passed on as they are, empty ones included; nothing here decides which
// of them is used.
void Cirrant::RequestFriendship(const std::string& tag, const std::string& email,
                                const std::string& userid,
                                const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->RequestFriendship(tag, email, userid, context);
}

// Hands the list pointer on without looking into it, so a null or empty list reaches the core as
// well.
void Cirrant::RequestFriendships(const std::shared_ptr<List>& userIds,
                                 const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->RequestFriendships(userIds, context);
}

void Cirrant::RequestFriendshipWithCode(const std::string& code,
                                        const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->RequestFriendshipWithCode(code, context);
}

void Cirrant::RemoveFriendship(const std::string& tag, const std::string& email,
                               const std::string& userid,
                               const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->RemoveFriendship(tag, email, userid, context);
}

// Without a range, -1 goes to the core for both start and end, the same pair the short
// UpdateFriendList form uses.
void Cirrant::UpdateFriendsListWithLastSettings(const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->UpdateFriendsListWithLastSettings(-1, -1, context);
}

void Cirrant::UpdateFriendsListWithLastSettings(int32_t start, int32_t end,
                                                const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->UpdateFriendsListWithLastSettings(start, end, context);
}

// Fills in -1 and -1 and goes through the ranged overload below, so one place calls the core for
// both forms.
void Cirrant::UpdateFriendList(const std::string& order, const std::string& mode,
                               const std::shared_ptr<CirrantContext>& context) {
    UpdateFriendList(-1, -1, order, mode, context);
}

// Mind the names: the facade says UpdateFriendList, while the core's method is UpdateFriendsList.
void Cirrant::UpdateFriendList(int32_t start, int32_t end, const std::string& order,
                               const std::string& mode,
                               const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->UpdateFriendsList(start, end, order, mode, context);
}

// The four texts share one type, so swapping two of them would still compile; the order must stay
// tag, email, user id, Facebook id.
void Cirrant::FindUser(const std::string& tag, const std::string& email, const std::string& userId,
                       const std::string& facebookId,
                       const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->FindUser(tag, email, userId, facebookId, context);
}

// As in FindUser, the order of the four equally typed lists carries their meaning.
void Cirrant::FindUsers(const std::shared_ptr<List>& tag, const std::shared_ptr<List>& email,
                        const std::shared_ptr<List>& userIds,
                        const std::shared_ptr<List>& facebookIds,
                        const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->FindUsers(tag, email, userIds, facebookIds, context);
}

void Cirrant::CheckUnreadMessages() { CirrantInternal::instance()->CheckUnreadMessages(); }

void Cirrant::SendMessage(const std::shared_ptr<CirrantMessage>& message) {
    CirrantInternal::instance()->SendMessage(message);
}

void Cirrant::MarkMessageAsRead(const std::shared_ptr<CirrantMessage>& message) {
    CirrantInternal::instance()->MarkMessageAsRead(message);
}

// The argument's type picks between this and the single-message overload; a bare nullptr would fit
// both and not compile, so callers need a typed pointer.
void Cirrant::MarkMessageAsRead(const std::shared_ptr<List>& messages) {
    CirrantInternal::instance()->MarkMessageAsRead(messages);
}

}  // namespace town
