// Puts the backend library's process-wide state back after a test and runs it on fake time.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/accounts/CirrantTime.h"
#include "backend/core/CirrantEncryption.h"
#include "backend/core/CirrantInternal.h"
#include "backend/core/CirrantInternalProperties.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantValue.h"
#include "backend/support/ReplyRecorder.h"
#include "backend/transport/CirrantDelegateArray.h"
#include "backend/transport/ZCWebQueue.h"
#include "platform/services/Clock.h"
#include "support/FakeClock.h"

namespace town::test {

// Covers the reported SDK version, the secure-communication switch, the session key, id and
// encryption in use, the request address, the server time, the core's queue, delegates and
// player data. The clock is a fake one for the test's lifetime.
class BackendTestState {
  public:
    // The core's queue is made first, so the version it reports is the one restored.
    BackendTestState()
        : sdk_((CirrantInternal::instance()->WebQueue(), ZCWebQueue::ReportedSDK)),
          secure_(CirrantInternalProperties::SecureCommunication()),
          key_(CirrantEncryption::EncryptionKey()),
          sid_(CirrantEncryption::SID()),
          encryption_(CirrantInternal::Encryption()),
          webSdk_(CirrantInternal::WEB_SDK),
          serverTime_(CirrantTime::SaveState()) {
        platform::Clock::SetSource(clock_);
    }

    ~BackendTestState() {
        CirrantInternal& core = *CirrantInternal::instance();
        core.WebQueue()->ClearConnections();
        core.WebQueue()->SetConnectionFactory(nullptr);
        for (const auto& registered : CirrantInternal::Delegate()->Modules())
            core.UnregisterDelegate(registered);
        core.UpdatePlayerData(std::make_shared<CirrantDictionary>(), true);
        ZCWebQueue::ReportedSDK = sdk_;
        CirrantInternalProperties::SecureCommunication(secure_);
        CirrantEncryption(std::nullopt).SetEncryptionKey(key_);
        CirrantEncryption::SetSID(sid_);
        CirrantInternal::Encryption(encryption_);
        CirrantInternal::WEB_SDK = webSdk_;
        CirrantTime::RestoreState(serverTime_);
        platform::Clock::SetSource(nullptr);
    }

    BackendTestState(const BackendTestState&) = delete;
    BackendTestState& operator=(const BackendTestState&) = delete;

    FakeClock& Clock() { return *clock_; }

  private:
    std::shared_ptr<FakeClock> clock_ = std::make_shared<FakeClock>();
    std::string sdk_;
    bool secure_;
    std::optional<CirrantEncryption::Bytes> key_;
    std::optional<std::string> sid_;
    std::shared_ptr<CirrantEncryption> encryption_;
    std::optional<std::string> webSdk_;
    CirrantTime::State serverTime_;
};

// A reply callback that hands every report to the recorder, which checks the one-terminal
// contract.
inline ZCWebQueue::ZCWebQueueCallback RecordInto(ReplyRecorder& recorder) {
    return
        [&recorder](ZCWebQueue::ZCWebQueueState state, const std::shared_ptr<CirrantError>& error,
                    const std::shared_ptr<CirrantObjectBase>&,
                    const std::shared_ptr<CirrantObjectBase>& data) {
            auto value = std::dynamic_pointer_cast<CirrantValue>(data);
            switch (state) {
                case ZCWebQueue::ZCWebQueueState::Updated:
                    recorder.Updated(value ? static_cast<float>(value->FloatVal()) : -1.0f);
                    break;
                case ZCWebQueue::ZCWebQueueState::Finished:
                    recorder.Finished(value ? value->StringVal() : std::nullopt);
                    break;
                case ZCWebQueue::ZCWebQueueState::Failed:
                    recorder.Failed(error ? error->ErrorCode() : 0,
                                    error ? error->Error() : std::nullopt);
                    break;
            }
            return true;
        };
}

}  // namespace town::test
