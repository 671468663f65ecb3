// The core's module calls, the stash of held-back calls, the handshake's start and end, the end
// of start-up and the offline flag.
#include <utility>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/accounts/CirrantServerTimeModule.h"
#include "backend/calls/CirrantAddFriendModule.h"
#include "backend/calls/CirrantAddFriendWithTagModule.h"
#include "backend/calls/CirrantApplyInviteCodeModule.h"
#include "backend/calls/CirrantChangePasswordModule.h"
#include "backend/calls/CirrantCheckRewardModule.h"
#include "backend/calls/CirrantGenerateInviteCodeModule.h"
#include "backend/calls/CirrantMarkMessageReadModule.h"
#include "backend/calls/CirrantRedeemRewardModule.h"
#include "backend/calls/CirrantRemoveFriendModule.h"
#include "backend/calls/CirrantRemoveFriendWithTagModule.h"
#include "backend/calls/CirrantRenewPasswordModule.h"
#include "backend/calls/CirrantResetPasswordModule.h"
#include "backend/calls/CirrantRetrieveABCampaigndModule.h"
#include "backend/calls/CirrantRetrieveFriendsModule.h"
#include "backend/calls/CirrantRetrieveMessagesModule.h"
#include "backend/calls/CirrantRetrieveProductModule.h"
#include "backend/calls/CirrantRetrievePurchasesModule.h"
#include "backend/calls/CirrantRetrieveSessionModule.h"
#include "backend/calls/CirrantRetrieveUserProfileModule.h"
#include "backend/calls/CirrantSaveSessionModule.h"
#include "backend/calls/CirrantSearchUsersModule.h"
#include "backend/calls/CirrantSendMessageModule.h"
#include "backend/calls/CirrantUpdateUserModule.h"
#include "backend/calls/CirrantVerifyServerRecieptModule.h"
#include "backend/core/Cirrant.h"
#include "backend/core/CirrantCreateUserModule.h"
#include "backend/core/CirrantDebug.h"
#include "backend/core/CirrantEncryption.h"
#include "backend/core/CirrantGenerateUserModule.h"
#include "backend/core/CirrantHandshakeFinishKeyModule.h"
#include "backend/core/CirrantHandshakeGetKeyModule.h"
#include "backend/core/CirrantHandshakeTestKeyModule.h"
#include "backend/core/CirrantInternal.h"
#include "backend/core/CirrantInternalProperties.h"
#include "backend/core/CirrantLoginUserModule.h"
#include "backend/core/CirrantLookupUserModule.h"
#include "backend/core/CirrantRegisterDeviceModule.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantErrorCodes.h"
#include "backend/data/CirrantValue.h"
#include "backend/services/CirrantDownloadModule.h"
#include "backend/services/CirrantFireEventModule.h"
#include "backend/services/CirrantSaveStatModule.h"
#include "backend/transport/CirrantDelegateArray.h"
#include "backend/transport/CirrantModule.h"
#include "backend/transport/ZCWebQueue.h"

namespace town {

namespace {

constexpr const char* kFirstHandshakeStep = "handshake_pt1";

}  // namespace

CirrantInternal::CirrantStashedCall::CirrantStashedCall(std::string moduleName,
                                                        std::shared_ptr<CirrantDictionary> callData,
                                                        std::shared_ptr<CirrantContext> context)
    : CirrantObjectBase(IsType::Object),
      ModuleName(std::move(moduleName)),
      CallData(std::move(callData)),
      Contex(std::move(context)) {}

std::shared_ptr<CirrantError> CirrantInternal::CreateInvalidCredentialsError(
    const std::string& text) {
    return std::make_shared<CirrantError>(text, CirrantErrorCodes::InvalidCredentials);
}

std::shared_ptr<CirrantError> CirrantInternal::CreateInvalidAuthCodeError() {
    return std::make_shared<CirrantError>("Invalid User Auth Code.",
                                          CirrantErrorCodes::InvalidAuthCode);
}

bool CirrantInternal::Authorized(const Refusal& refuse) const {
    if (IsAuthorized()) return true;
    if (refuse) refuse(CreateInvalidAuthCodeError());
    return false;
}

void CirrantInternal::UpdateServerTime(const std::shared_ptr<CirrantContext>& context) {
    if (!Authorized(
            [&](const auto& error) { Delegate()->OnServerTimeUpdated(false, error, 0, context); }))
        return;
    auto data = std::make_shared<CirrantDictionary>();
    data->setValue(std::make_shared<CirrantValue>(AuthorizationToken()), "authToken");
    CallModule(CirrantServerTimeModule::kName, data, context);
}

void CirrantInternal::RegisterModules() {
    if (CirrantInternalProperties::SecureCommunication()) {
        RegisterModule(std::make_shared<CirrantHandshakeGetKeyModule>(), false);
        RegisterModule(std::make_shared<CirrantHandshakeTestKeyModule>(), false);
        RegisterModule(std::make_shared<CirrantHandshakeFinishKeyModule>(), false);
    }
    RegisterModule(std::make_shared<CirrantLoginUserModule>(), false);
    RegisterModule(std::make_shared<CirrantCreateUserModule>(), false);
    RegisterModule(std::make_shared<CirrantGenerateUserModule>(), false);
    RegisterModule(std::make_shared<CirrantGenerateInviteCodeModule>(), false);
    RegisterModule(std::make_shared<CirrantUpdateUserModule>(), false);
    RegisterModule(std::make_shared<CirrantApplyInviteCodeModule>(), false);
    RegisterModule(std::make_shared<CirrantSearchUsersModule>(), false);
    RegisterModule(std::make_shared<CirrantRetrieveFriendsModule>(), false);
    RegisterModule(std::make_shared<CirrantSaveSessionModule>(), false);
    RegisterModule(std::make_shared<CirrantRetrieveSessionModule>(), false);
    RegisterModule(std::make_shared<CirrantRemoveFriendModule>(), false);
    RegisterModule(std::make_shared<CirrantAddFriendModule>(), false);
    RegisterModule(std::make_shared<CirrantCheckRewardModule>(), false);
    RegisterModule(std::make_shared<CirrantRedeemRewardModule>(), false);
    RegisterModule(std::make_shared<CirrantRetrieveMessagesModule>(), false);
    RegisterModule(std::make_shared<CirrantAddFriendWithTagModule>(), false);
    RegisterModule(std::make_shared<CirrantSendMessageModule>(), false);
    RegisterModule(std::make_shared<CirrantMarkMessageReadModule>(), false);
    RegisterModule(std::make_shared<CirrantRemoveFriendWithTagModule>(), false);
    RegisterModule(std::make_shared<CirrantRetrieveUserProfileModule>(), false);
    RegisterModule(std::make_shared<CirrantDownloadModule>(), false);
    RegisterModule(std::make_shared<CirrantResetPasswordModule>(), false);
    RegisterModule(std::make_shared<CirrantChangePasswordModule>(), false);
    RegisterModule(std::make_shared<CirrantRenewPasswordModule>(), false);
    RegisterModule(std::make_shared<CirrantRegisterDeviceModule>(), false);
    RegisterModule(std::make_shared<CirrantLookupUserModule>(), false);
    if (CirrantInternalProperties::EnableAnalytics()) {
        RegisterModule(std::make_shared<CirrantSaveStatModule>(), false);
        RegisterModule(std::make_shared<CirrantAnonymousSaveStatModule>(), false);
    }
    RegisterModule(std::make_shared<CirrantVerifyServerRecieptModule>(), false);
    RegisterModule(std::make_shared<CirrantRetrieveProductModule>(), false);
    RegisterModule(std::make_shared<CirrantRetrievePurchasesModule>(), false);
    RegisterModule(std::make_shared<CirrantRetrieveABCampaigndModule>(), false);
    RegisterModule(std::make_shared<CirrantFireEventModule>(), false);
}

bool CirrantInternal::CallModule(const std::string& moduleName,
                                 const std::shared_ptr<CirrantDictionary>& data,
                                 std::shared_ptr<CirrantContext> context) {
    if (!context) context = std::make_shared<CirrantContext>();
    if (moduleName.empty()) {
        Delegate()->OnComponentFinished(false, moduleName,
                                        std::make_shared<CirrantError>("No Module Name Found"),
                                        nullptr, context);
        return false;
    }
    auto module =
        std::dynamic_pointer_cast<CirrantModule>(mCirrantModules->objectWithKey(moduleName));
    if (!module) {
        Delegate()->OnComponentFinished(
            false, moduleName, std::make_shared<CirrantError>("No Module Found"), nullptr, context);
        return false;
    }
    if (module->ShouldEncryptCall()) {
        // While a handshake runs the key is being replaced: the call waits for its end, and
        // only one handshake runs at a time.
        const bool expired = mCirrantEncryption && mCirrantEncryption->HasExpired();
        if (IsHandshakeRunning() || expired) {
            // After a failed handshake a replay starts none, so a failing server is not asked
            // again in a loop; the next BeginHandshake sends these calls.
            if (!IsHandshakeRunning() && !mHandshakeFailed &&
                CirrantEncryption::IsEncryptionAvailable())
                BeginHandshake();
            if (!mCirrantStashedCall)
                mCirrantStashedCall = std::make_shared<CirrantArray<CirrantStashedCall>>();
            mCirrantStashedCall->addObject(
                std::make_shared<CirrantStashedCall>(moduleName, data, context));
            return true;
        }
    }
    module->CallModule(mCirrantData, data, context);
    return true;
}

void CirrantInternal::HandleStashedCalls() {
    if (!mCirrantStashedCall || mCirrantStashedCall->count() == 0) return;
    std::shared_ptr<CirrantArray<CirrantStashedCall>> calls = std::move(mCirrantStashedCall);
    mCirrantStashedCall = std::make_shared<CirrantArray<CirrantStashedCall>>();
    for (int32_t i = 0; i < calls->count(); ++i) {
        const std::shared_ptr<CirrantStashedCall>& call = calls->objectAtIndex(i);
        try {
            CallModule(call->ModuleName, call->CallData, call->Contex);
        } catch (...) {
            // One failing call must neither drop the others nor reach the handshake's reply
            // handler, which would end the handshake a second time.
            const std::string message = CirrantDebug::MessageOfCurrentException();
            CirrantDebug::Log("Error In Module: " + call->ModuleName + " : " + message + "\n",
                              CirrantDebug::LogType::Error);
            try {
                Delegate()->OnComponentFinished(false, call->ModuleName,
                                                std::make_shared<CirrantError>(message), nullptr,
                                                call->Contex);
            } catch (...) {
                CirrantDebug::Log("Error In Module: " + call->ModuleName + " : " +
                                      CirrantDebug::MessageOfCurrentException() + "\n",
                                  CirrantDebug::LogType::Error);
            }
        }
    }
    while (calls->count() > 0) calls->removeObjectAtIndex(calls->count() - 1);
}

void CirrantInternal::ClearCirrantWebQueue() {
    if (mWebQueue) mWebQueue->ClearConnections();
    if (!IsHandshakeRunning()) return;
    // The handshake's requests are gone and no reply will end it: it fails now, and the calls
    // that waited for it are refused once each instead of waiting for good.
    std::shared_ptr<CirrantArray<CirrantStashedCall>> waiting = std::move(mCirrantStashedCall);
    mCirrantStashedCall = std::make_shared<CirrantArray<CirrantStashedCall>>();
    const std::shared_ptr<CirrantContext> handshake = mHandshakeContext;
    EndHandshake(handshake, false, nullptr);
    for (int32_t i = 0; waiting && i < waiting->count(); ++i) {
        const std::shared_ptr<CirrantStashedCall>& call = waiting->objectAtIndex(i);
        try {
            auto module = std::dynamic_pointer_cast<CirrantModule>(
                mCirrantModules->objectWithKey(call->ModuleName));
            if (!module) continue;
            module->Web_Callback(
                CirrantModule::State::Failed,
                std::make_shared<CirrantError>(CirrantModule::kConnectionRequestFailure,
                                               CirrantErrorCodes::NoSetErrorCode),
                call->Contex,
                std::make_shared<CirrantValue>(CirrantModule::kConnectionRequestFailure));
        } catch (...) {
            CirrantDebug::Log("Error In Module: " + call->ModuleName + " : " +
                                  CirrantDebug::MessageOfCurrentException() + "\n",
                              CirrantDebug::LogType::Error);
        }
    }
}

int32_t CirrantInternal::StashedCallCount() const {
    return mCirrantStashedCall ? mCirrantStashedCall->count() : 0;
}

void CirrantInternal::BeginHandshake() { StartHandshake(std::make_shared<CirrantContext>()); }

void CirrantInternal::BeginHandshake(CirrantContextDelegate responder) {
    auto context = std::make_shared<CirrantContext>();
    context->SetContextResponder(std::move(responder));
    StartHandshake(context);
}

void CirrantInternal::StartHandshake(const std::shared_ptr<CirrantContext>& context) {
    // Without secure communication there is nothing to agree: the caller hears at once.
    if (!CirrantInternalProperties::SecureCommunication()) {
        InvokeResponder(context);
        return;
    }
    if (IsHandshakeRunning()) {
        if (context->ContextResponder()) mHandshakeWaiters.push_back(context);
        return;
    }
    mHandshakeFailed = false;
    if (mCirrantEncryption) mCirrantEncryption->SetEncryptionKey(std::nullopt);
    mHandshakeContext = context;
    if (!CallModule(kFirstHandshakeStep, std::make_shared<CirrantDictionary>(), context))
        EndHandshake(context, false, std::make_shared<CirrantError>("No Module Found"));
}

void CirrantInternal::EndHandshake(const std::shared_ptr<CirrantContext>& context, bool success,
                                   const std::shared_ptr<CirrantError>& error) {
    if (!context || context != mHandshakeContext) return;
    mHandshakeContext = nullptr;
    std::vector<std::shared_ptr<CirrantContext>> waiters;
    waiters.swap(mHandshakeWaiters);

    std::shared_ptr<CirrantEncryption> encryption;
    if (success)
        encryption =
            std::dynamic_pointer_cast<CirrantEncryption>(context->objectWithKey("encryption"));
    if (encryption) {
        mCirrantEncryption = encryption;
        encryption->StartUsingEncryption();
    } else {
        success = false;
        TriggerOfflineMode(true);
    }
    mHandshakeFailed = !success;

    if (IsInitialized())
        HandleStashedCalls();
    else
        HandleFinalGameInitialization(success, success ? nullptr : error);

    InvokeResponder(context);
    for (const auto& waiter : waiters) InvokeResponder(waiter);
}

void CirrantInternal::InvokeResponder(const std::shared_ptr<CirrantContext>& context) {
    if (!context || !context->ContextResponder()) return;
    try {
        context->ContextResponder()(context);
    } catch (...) {
        CirrantDebug::Log("Handshake responder: " + CirrantDebug::MessageOfCurrentException(),
                          CirrantDebug::LogType::Error);
    }
}

void CirrantInternal::HandleFinalGameInitialization(bool success) {
    HandleFinalGameInitialization(success, nullptr);
}

void CirrantInternal::HandleFinalGameInitialization(bool success,
                                                    const std::shared_ptr<CirrantError>& error) {
    Cirrant::SetInitialized(true);
    Delegate()->OnInitializing(success, error, nullptr);
    if (CirrantInternalProperties::LoginOnInitialize() && mPlayerData)
        mPlayerData->Load(std::string());
    if (success) HandleStashedCalls();
}

bool CirrantInternal::IsInitialized() const { return Cirrant::IsInitialized(); }

void CirrantInternal::TriggerOfflineMode(bool trigger) {
    // The forced offline mode is set once by start-up and kept.
    if (sIsOffline == trigger || CirrantInternalProperties::ForceOfflineModeUser()) return;
    CirrantDebug::Log(std::string("Cirrant: TriggerOfflineMode: ") + (trigger ? "True" : "False"),
                      CirrantDebug::LogType::Warning);
    sIsOffline = trigger;
    Delegate()->InternetStateChange(trigger);
}

void CirrantInternal::ClearOfflineMode() {
    S_CheckUpdateTimer = -1;
    if (CirrantInternalProperties::ForceOfflineModeUser()) return;
    sIsOffline = false;
}

CirrantInternal::CallState CirrantInternal::SaveCallState() const {
    CallState state;
    if (mCirrantStashedCall) {
        state.stash = std::make_shared<CirrantArray<CirrantStashedCall>>();
        for (int32_t i = 0; i < mCirrantStashedCall->count(); ++i)
            state.stash->addObject(mCirrantStashedCall->objectAtIndex(i));
    }
    state.handshake = mHandshakeContext;
    state.handshakeWaiters = mHandshakeWaiters;
    state.handshakeFailed = mHandshakeFailed;
    state.offline = sIsOffline;
    return state;
}

void CirrantInternal::RestoreCallState(CallState state) {
    mCirrantStashedCall = std::move(state.stash);
    mHandshakeContext = std::move(state.handshake);
    mHandshakeWaiters = std::move(state.handshakeWaiters);
    mHandshakeFailed = state.handshakeFailed;
    sIsOffline = state.offline;
}

}  // namespace town
