// The channel half of the request queue: building, polling and ending one request's attempts.
#include <utility>

#include "backend/core/CirrantDebug.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantErrorCodes.h"
#include "backend/data/CirrantValue.h"
#include "backend/transport/CirrantConnection.h"
#include "backend/transport/ZCWebQueue.h"
#include "platform/services/Clock.h"

namespace town {

namespace {

using Channel = ZCWebQueue::ZCWebChannel;
using State = ZCWebQueue::ZCWebQueueState;
using LogType = CirrantDebug::LogType;

double Now() { return platform::Clock::RealtimeSinceStartup(); }

std::shared_ptr<CirrantObjectBase> Progress(float value) {
    return std::make_shared<CirrantValue>(value);
}

}  // namespace

Channel::ZCWebChannel(ConnectionFactory factory) : mFactory(std::move(factory)) {}

void Channel::AddConnection(std::shared_ptr<ZCData> data) {
    if (data) mConnectionsPending.push_back(std::move(data));
}

bool Channel::BuildConnection(bool canRetry) {
    if (!mShouldRetry && mConnectionsPending.empty()) {
        CirrantDebug::Log("ZCWebQueue: Failed to build: No Pending Connections");
        return false;
    }
    mShouldRetry = false;
    if (canRetry && mCurrentData) {
        ++Retries;
    } else {
        // A request whose retries are used up is dropped here; its failure was reported.
        if (mConnectionsPending.empty()) {
            mCurrentData = nullptr;
            return false;
        }
        mCurrentData = std::move(mConnectionsPending.front());
        mConnectionsPending.pop_front();
        Retries = 0;
    }
    // Held for the whole build: a callback may end the request or clear the queue.
    std::shared_ptr<ZCData> data = mCurrentData;
    bool reported = false;
    try {
        std::shared_ptr<CirrantError> error;
        if (!data->PreformVerifyCallback(State::Updated, nullptr)) {
            error = std::make_shared<CirrantError>("Failed Call Verification.",
                                                   CirrantErrorCodes::ERROR_FAILED_VERIFY);
        } else {
            std::shared_ptr<CirrantConnection> connection = mFactory ? mFactory() : nullptr;
            if (connection && connection->Create(data)) {
                mConnection = std::move(connection);
                LastProgress = 0.0f;
                LastProgressTimestamp = ConnectionStartTime = Now();
                return true;
            }
            error = std::make_shared<CirrantError>("Invalid Connection Data.",
                                                   CirrantErrorCodes::ERROR_INVALID_DATA);
        }
        reported = true;
        PreformCallback(State::Failed, error, std::make_shared<CirrantValue>(error->Error()),
                        false);
        if (mCurrentData == data) FinalizeConnection(false);
        return false;
    } catch (...) {
        EndAfterFailure(data, CirrantDebug::MessageOfCurrentException(), !reported);
        return false;
    }
}

void Channel::PollConnection() {
    std::shared_ptr<ZCData> data = mCurrentData;
    if (!data) return;
    bool reported = false;
    try {
        if (!mConnection) {
            PreformCallback(State::Updated, nullptr, Progress(1.0f), false);
            if (mCurrentData != data) return;
            reported = Retries >= MaxRetries;
            FailAttempt(CirrantErrorCodes::ERROR_INVALID_CONNECTION,
                        "Connection Is Invalid or Null");
            return;
        }
        std::shared_ptr<CirrantConnection> connection = mConnection;
        if (connection->HasError()) {
            CirrantDebug::Log("ZCWebQueue: " + connection->Error().value_or(std::string()),
                              LogType::Warning);
            reported = Retries >= MaxRetries;
            FailAttempt(CirrantErrorCodes::ERROR_UNKNOWN_ERROR, "Could not connect to the server.");
            return;
        }
        if (connection->IsDone()) {
            PreformCallback(State::Updated, nullptr, Progress(1.0f), false);
            if (mCurrentData != data) return;
            std::shared_ptr<CirrantObjectBase> body;
            if (!(data->SaveLocation() && SaveData()))
                body = std::make_shared<CirrantValue>(connection->ContentAsText());
            reported = true;
            PreformCallback(State::Finished, nullptr, body, false);
            if (mCurrentData == data) FinalizeConnection(false);
            return;
        }
        const float progress = connection->Progress();
        if (progress != LastProgress) {
            LastProgress = progress;
            LastProgressTimestamp = Now();
            PreformCallback(State::Updated, nullptr, Progress(progress), false);
            return;
        }
        if (Now() + 0.01 - LastProgressTimestamp > Timeout) {
            reported = Retries >= MaxRetries;
            FailAttempt(CirrantErrorCodes::ERROR_CONNECTION_TIMEOUT, "Connection Timed Out");
        }
    } catch (...) {
        EndAfterFailure(data, CirrantDebug::MessageOfCurrentException(), !reported);
    }
}

void Channel::FailAttempt(int32_t code, const char* message) {
    std::shared_ptr<ZCData> data = mCurrentData;
    PreformCallback(State::Failed, std::make_shared<CirrantError>(message, code),
                    std::make_shared<CirrantValue>(message), true);
    if (mCurrentData != data) return;
    LastProgress = -1.0f;
    mConnection = nullptr;
    mShouldRetry = true;
}

void Channel::EndAfterFailure(const std::shared_ptr<ZCData>& data, std::string_view what,
                              bool reportFailure) {
    if (mCurrentData == data) FinalizeConnection(false);
    CirrantDebug::Log("ZCWebQueue: " + std::string(what), LogType::Error);
    if (!reportFailure || !data) return;
    try {
        data->PreformCallback(
            State::Failed,
            std::make_shared<CirrantError>(std::string(what), CirrantErrorCodes::NoSetErrorCode),
            std::make_shared<CirrantValue>(std::string(what)));
    } catch (...) {
        CirrantDebug::Log("ZCWebQueue: " + CirrantDebug::MessageOfCurrentException(),
                          LogType::Error);
    }
}

void Channel::FinalizeConnection(bool canRetry) {
    if (!canRetry) {
        std::string line = "Finalize: Retries: " + std::to_string(Retries) +
                           " Time: " + std::to_string(Now() - ConnectionStartTime);
        if (mConnection && mCurrentData) line += "\nUrl: " + mCurrentData->URL();
        CirrantDebug::Log(line);
        mCurrentData = nullptr;
        Retries = 0;
    }
    mConnection = nullptr;
    LastProgress = -1.0f;
    mShouldRetry = canRetry;
}

bool Channel::PreformCallback(ZCWebQueueState state, const std::shared_ptr<CirrantError>& error,
                              const std::shared_ptr<CirrantObjectBase>& data, bool canRetry) {
    if (state == State::Failed) {
        CirrantDebug::Log("ZCWebQueue: Failed: " + (data ? data->ToString() : std::string()));
        // A retry follows: only the last failure is reported.
        if (canRetry && Retries < MaxRetries) return true;
    }
    std::shared_ptr<ZCData> current = mCurrentData;
    if (!current) return false;
    return current->PreformCallback(state, error, data);
}

bool Channel::SaveData() {
    if (!mCurrentData || !mConnection) return false;
    return mConnection->SaveData();
}

void Channel::Reset() {
    FinalizeConnection(false);
    mConnectionsPending.clear();
}

}  // namespace town
