// The core's profile, password and friend-list operations: argument checks and call data.
#include <memory>

#include "backend/calls/CirrantChangePasswordModule.h"
#include "backend/calls/CirrantRenewPasswordModule.h"
#include "backend/calls/CirrantResetPasswordModule.h"
#include "backend/calls/CirrantRetrieveFriendsModule.h"
#include "backend/calls/CirrantRetrieveUserProfileModule.h"
#include "backend/calls/CirrantUpdateUserModule.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantValue.h"
#include "backend/transport/CirrantDelegateArray.h"

namespace town {

namespace {

std::shared_ptr<CirrantValue> TextValue(const std::string& text) {
    return std::make_shared<CirrantValue>(text);
}

bool PasswordLengthFits(const std::string& password) {
    return password.size() >= 6 && password.size() <= 16;
}

}  // namespace

void CirrantInternal::RetrieveUserProfile(const std::string& userID,
                                          const std::shared_ptr<CirrantContext>& context) {
    if (!Authorized([&](const auto& error) {
            Delegate()->OnRetrieveUserProfile(false, error, nullptr, context);
        }))
        return;
    auto callData = std::make_shared<CirrantDictionary>(2);
    callData->addValue(TextValue(AuthorizationToken()), "authToken");
    if (!userID.empty()) callData->addValue(TextValue(userID), "userId");
    CallModule(CirrantRetrieveUserProfileModule::kName, callData, context);
}

void CirrantInternal::UpdatePlayerProfile(const std::shared_ptr<CirrantDictionary>& custom,
                                          const std::shared_ptr<CirrantContext>& context) {
    UpdatePlayerProfile(std::shared_ptr<CirrantDictionary>(), custom, context);
}

void CirrantInternal::UpdatePlayerProfile(const std::shared_ptr<CirrantDictionary>& userData,
                                          const std::shared_ptr<CirrantDictionary>& custom,
                                          const std::shared_ptr<CirrantContext>& context) {
    if (!Authorized([&](const auto& error) {
            Delegate()->OnUpdatingUserProfile(false, error, nullptr, context);
        }))
        return;
    auto callData = std::make_shared<CirrantDictionary>();
    if (userData) {
        // The caller's dictionary stays as it was: the address moves only in the call's copy.
        std::shared_ptr<CirrantDictionary> fields = userData->makeCopy();
        const std::string email =
            CirrantValue::ToText(fields->cirrantValue("emails")).value_or(std::string());
        if (fields->containsKey("emails") && !email.empty()) {
            if (!ValidateEmailFormat(email)) {
                Delegate()->OnUpdatingUserProfile(
                    false, std::make_shared<CirrantError>("Invalid Email Format"), nullptr,
                    context);
                return;
            }
            auto emails = std::make_shared<CirrantArray<CirrantObjectBase>>(1);
            emails->addObject(TextValue(email));
            callData->addValue(emails, "emails");
            fields->removeObjectWithKey("emails");
        }
        for (int32_t i = 0; i < fields->count(); ++i)
            callData->addValue(fields->objectAtIndex(i), fields->allKeys()[static_cast<size_t>(i)]);
    }
    if (custom) callData->addValue(custom, "custom");
    callData->addValue(TextValue(AuthorizationToken()), "authToken");
    CallModule(CirrantUpdateUserModule::kName, callData, context);
}

void CirrantInternal::UpdatePlayerProfile(const std::string& tag, const std::string& status,
                                          const std::shared_ptr<CirrantContext>& context) {
    auto userData = std::make_shared<CirrantDictionary>(2);
    if (!tag.empty()) userData->addValue(TextValue(tag), "tag");
    if (!status.empty()) userData->addValue(TextValue(status), "status");
    UpdatePlayerProfile(userData, nullptr, context);
}

void CirrantInternal::UpdatePlayerFacebookID(const std::string& facebookID, const std::string& icon,
                                             const std::shared_ptr<CirrantContext>& context) {
    if (!Authorized([&](const auto& error) {
            Delegate()->OnUpdatingUserProfile(false, error, nullptr, context);
        }))
        return;
    if (facebookID.empty()) {
        Delegate()->OnUpdatingUserProfile(
            false, std::make_shared<CirrantError>("Invalid Facebook ID."), nullptr, context);
        return;
    }
    auto callData = std::make_shared<CirrantDictionary>(3);
    if (!icon.empty()) callData->addValue(TextValue(icon), "icon");
    callData->addValue(TextValue(facebookID), "facebookId");
    callData->addValue(TextValue(AuthorizationToken()), "authToken");
    CallModule(CirrantUpdateUserModule::kName, callData, context);
}

void CirrantInternal::ChangePassword(const std::string& oldPassword, const std::string& newPassword,
                                     const std::shared_ptr<CirrantContext>& context) {
    if (!Authorized(
            [&](const auto& error) { Delegate()->OnPasswordChanged(false, error, context); }))
        return;
    if (oldPassword.empty() || newPassword.empty()) {
        Delegate()->OnPasswordChanged(false, CreateInvalidCredentialsError("Invaid Password"),
                                      context);
        return;
    }
    if (!PasswordLengthFits(newPassword)) {
        Delegate()->OnPasswordChanged(
            false,
            CreateInvalidCredentialsError("Password must be between 6 and 16 characters in length"),
            context);
        return;
    }
    auto callData = std::make_shared<CirrantDictionary>(3);
    callData->addValue(TextValue(mAuthorizationToken), "authToken");
    callData->addValue(TextValue(oldPassword), "oldPassword");
    callData->addValue(TextValue(newPassword), "newPassword");
    CallModule(CirrantChangePasswordModule::kName, callData, context);
}

void CirrantInternal::ResetPassword(const std::string& username, const std::string& email) {
    if (username.empty() || !ValidateUserName(username, CirrantLoginType::Cirrant)) {
        Delegate()->OnPasswordReset(false, CreateInvalidCredentialsError("Invaid Username"));
        return;
    }
    if (email.empty() || !ValidateEmailFormat(email)) {
        Delegate()->OnPasswordReset(false, CreateInvalidCredentialsError("Invaid Email"));
        return;
    }
    auto callData = std::make_shared<CirrantDictionary>(3);
    callData->addValue(
        TextValue(
            CirrantValue::ToText(mCirrantData->cirrantValue("gameId")).value_or(std::string())),
        "gameId");
    callData->addValue(TextValue(username), "tag");
    callData->addValue(TextValue(email), "email");
    CallModule(CirrantResetPasswordModule::kName, callData, nullptr);
}

void CirrantInternal::ResetPasswordConfirm(const std::string& username,
                                           const std::string& confirmCode,
                                           const std::string& password) {
    if (username.empty() || !ValidateUserName(username, CirrantLoginType::Cirrant)) {
        Delegate()->OnPasswordResetConfirmed(false,
                                             CreateInvalidCredentialsError("Invaid Username"));
        return;
    }
    if (confirmCode.empty() || password.empty() || !PasswordLengthFits(password)) {
        Delegate()->OnPasswordResetConfirmed(false,
                                             std::make_shared<CirrantError>("Invaid Confirm Code"));
        return;
    }
    auto callData = std::make_shared<CirrantDictionary>(4);
    callData->addValue(
        TextValue(
            CirrantValue::ToText(mCirrantData->cirrantValue("gameId")).value_or(std::string())),
        "gameId");
    callData->addValue(TextValue(username), "tag");
    callData->addValue(TextValue(password), "password");
    callData->addValue(TextValue(confirmCode), "resetToken");
    CallModule(CirrantRenewPasswordModule::kName, callData, nullptr);
}

void CirrantInternal::UpdateFriendsList(int32_t startRange, int32_t endRange,
                                        const std::string& order, const std::string& mode,
                                        const std::shared_ptr<CirrantContext>& context) {
    mFriendsLastOrder = order;
    mFriendsLastMode = mode;
    if (!Authorized(
            [&](const auto& error) { Delegate()->OnUpdateFriendList(false, error, {}, context); }))
        return;
    auto callData = std::make_shared<CirrantDictionary>(3);
    callData->addValue(TextValue(AuthorizationToken()), "authToken");
    if (!order.empty() && !mode.empty()) {
        auto sort = std::make_shared<CirrantDictionary>(2);
        sort->addValue(TextValue(mode), "field");
        sort->addValue(TextValue(order), "mode");
        callData->addValue(sort, "sort");
    }
    if (startRange != -1 && endRange != -1) {
        auto range = std::make_shared<CirrantArray<CirrantObjectBase>>(2);
        range->addObject(std::make_shared<CirrantValue>(startRange));
        range->addObject(std::make_shared<CirrantValue>(endRange));
        callData->addValue(range, "range");
    }
    CallModule(CirrantRetrieveFriendsModule::kName, callData, context);
}

void CirrantInternal::UpdateFriendsListWithLastSettings(
    int32_t startRange, int32_t endRange, const std::shared_ptr<CirrantContext>& context) {
    UpdateFriendsList(startRange, endRange, mFriendsLastOrder, mFriendsLastMode, context);
}

}  // namespace town
