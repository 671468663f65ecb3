#include "backend/calls/CirrantRetrieveFriendsModule.h"

#include <exception>
#include <memory>
#include <vector>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/accounts/CirrantUser.h"
#include "backend/calls/CirrantCallText.h"
#include "backend/calls/CirrantOwnReply.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantValue.h"
#include "backend/transport/CirrantDelegateArray.h"
#include "backend/transport/ZCQueueTools.h"

namespace town {

namespace {

using List = CirrantArray<CirrantObjectBase>;

std::shared_ptr<List> Gathered(const std::shared_ptr<CirrantContext>& context) {
    if (!context) return std::make_shared<List>();
    auto list = std::dynamic_pointer_cast<List>(
        context->objectWithKey(CirrantRetrieveFriendsModule::kFriendListKey));
    if (!list) {
        list = std::make_shared<List>();
        context->setValue(list, CirrantRetrieveFriendsModule::kFriendListKey);
    }
    return list;
}

}  // namespace

void CirrantRetrieveFriendsModule::CallModule(const DictionaryPtr& data,
                                              const DictionaryPtr& callData,
                                              const ContextPtr& context) {
    Gathered(context);
    PushCorePostDataToQueue(CirrantCallText::Request(data, kName, callData), 0, context, true);
}

bool CirrantRetrieveFriendsModule::Web_Callback(State state, const ErrorPtr& error,
                                                const ObjectPtr& userData, const ObjectPtr& data) {
    if (state == State::Updated) return true;
    ContextPtr context = std::dynamic_pointer_cast<CirrantContext>(userData);
    ErrorPtr failure = error;
    DictionaryPtr page;
    int64_t friendsCount = 0;
    std::shared_ptr<CirrantArray<CirrantUser>> arrived;
    try {
        DictionaryPtr reply;
        failure = CirrantOwnReply::Read(*this, state, error, data, reply);
        if (!failure) page = CirrantOwnReply::Data(reply, failure);
        if (!failure && page) {
            if (auto count = page->cirrantValue("friendsCount");
                count && count->Type() == IsType::Int)
                friendsCount = count->IntVal();
            arrived = ZCQueueTools::ParseUsers(
                std::dynamic_pointer_cast<List>(page->objectWithKey("friends")), false);
        }
    } catch (const std::exception& e) {
        failure = CirrantOwnReply::Thrown(*this, e.what(), "\nStack: ");
        arrived = nullptr;
    }
    const bool success = failure == nullptr;
    std::shared_ptr<List> gathered = Gathered(context);
    if (success) {
        const int32_t before = gathered->count();
        if (arrived) {
            for (int32_t i = 0; i < arrived->count(); ++i)
                gathered->addObject(arrived->objectAtIndex(i));
        }
        if (friendsCount != 0 && gathered->count() < friendsCount && gathered->count() > before) {
            CirrantInternal::instance()->UpdateFriendsListWithLastSettings(
                gathered->count(), static_cast<int32_t>(friendsCount), context);
            return true;
        }
    }
    auto typed = std::make_shared<CirrantArray<CirrantUser>>();
    std::vector<std::shared_ptr<CirrantUser>> users;
    for (int32_t i = 0; i < gathered->count(); ++i) {
        if (auto user = std::dynamic_pointer_cast<CirrantUser>(gathered->objectAtIndex(i))) {
            typed->addObject(user);
            users.push_back(user);
        }
    }
    if (const auto& player = CirrantInternal::instance()->Player()) player->SetFriendsData(typed);
    CirrantInternal::Delegate()->OnUpdateFriendList(success, failure, users, context);
    return success;
}

}  // namespace town
