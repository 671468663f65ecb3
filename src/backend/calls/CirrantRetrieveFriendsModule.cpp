#include "backend/calls/CirrantRetrieveFriendsModule.h"

#include <exception>
#include <memory>
#include <vector>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/accounts/CirrantUser.h"
#include "backend/calls/CirrantCallText.h"
#include "backend/core/CirrantDebug.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantErrorCodes.h"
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
        std::optional<std::string> text = CirrantCallText::ReplyText(data);
        DictionaryPtr reply;
        if (!failure) {
            failure = ZCQueueTools::CheckAndHandleError(text, reply);
            if (!failure && reply) reply = DecryptCall(reply);
            if (!failure && !reply)
                failure = std::make_shared<CirrantError>("Invalid Connection Data.",
                                                         CirrantErrorCodes::ERROR_INVALID_DATA);
        }
        CirrantDebug::Log(CirrantCallText::MaskedForLog(text.value_or(std::string())));
        if (!failure && state == State::Finished)
            page = std::dynamic_pointer_cast<CirrantDictionary>(reply->objectWithKey("data"));
        if (!failure && !page && reply && reply->containsKey("data"))
            failure = std::make_shared<CirrantError>("The reply's data is not a dictionary.",
                                                     CirrantErrorCodes::NoSetErrorCode);
        if (!failure && state != State::Finished)
            failure = std::make_shared<CirrantError>("Invalid Connection Data.",
                                                     CirrantErrorCodes::ERROR_INVALID_DATA);
        if (!failure && page) {
            if (auto count = page->cirrantValue("friendsCount");
                count && count->Type() == IsType::Int)
                friendsCount = count->IntVal();
            arrived = ZCQueueTools::ParseUsers(
                std::dynamic_pointer_cast<List>(page->objectWithKey("friends")), false);
        }
    } catch (const std::exception& e) {
        CirrantDebug::Log("CirrantModule:" + ModuleName() + ": Error: " + e.what() + "\nStack: ",
                          CirrantDebug::LogType::Warning);
        failure = std::make_shared<CirrantError>(e.what(), CirrantErrorCodes::NoSetErrorCode);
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
