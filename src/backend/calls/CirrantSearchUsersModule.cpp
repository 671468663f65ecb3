/*
 * Sends a user search and gives the delegate the users found. The callback treats an empty result
 * as a failure, so a handler that sees success has at least one entry.
 */
#include "backend/calls/CirrantSearchUsersModule.h"

#include <memory>
#include <vector>

#include "backend/accounts/CirrantUser.h"
#include "backend/calls/CirrantCallText.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/transport/CirrantDelegateArray.h"
#include "backend/transport/ZCQueueTools.h"

namespace town {

void CirrantSearchUsersModule::CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                                          const ContextPtr& context) {
    PushCorePostDataToQueue(CirrantCallText::Request(data, kName, callData), ModuleChannel(),
                            context, false);
}

void CirrantSearchUsersModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    bool success = moduleData->state;
    std::vector<std::shared_ptr<CirrantUser>> users;
    // A failed call skips the parsing and reports an empty vector.
    if (success) {
        std::shared_ptr<CirrantArray<CirrantUser>> found;
        if (moduleData->data)
            found =
                ZCQueueTools::ParseUsers(std::dynamic_pointer_cast<CirrantArray<CirrantObjectBase>>(
                                             moduleData->data->objectWithKey("users")),
                                         true);
        // The null test covers a reply without data, where nothing was parsed.
        for (int32_t i = 0; found && i < found->count(); ++i)
            users.push_back(found->objectAtIndex(i));
        // The error is passed on unchanged, so a handler must check the success flag and not rely
        // on an error being set.
        if (users.empty()) success = false;
    }
    CirrantInternal::Delegate()->OnFindUser(success, moduleData->error, users, moduleData->context);
}

}  // namespace town
