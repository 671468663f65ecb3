#include "backend/transport/ZCWebQueue.h"

#include <exception>
#include <utility>

#include "backend/core/CirrantDebug.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantValue.h"
#include "backend/transport/CirrantDelegate.h"
#include "backend/transport/CirrantEngineConnection.h"
#include "platform/services/Clock.h"

namespace town {

namespace {

using LogType = CirrantDebug::LogType;

// Game time is summed frame by frame; this absorbs the rounding of 0.1 s steps.
constexpr double kTickSlack = 1e-9;

ZCWebQueue::ConnectionFactory DefaultFactory() {
    return [] { return std::make_shared<CirrantEngineConnection>(); };
}

}  // namespace

ZCWebQueue::ZCData::ZCData(std::shared_ptr<CirrantObjectBase> userData, std::string url,
                           std::optional<std::string> saveLocation,
                           std::shared_ptr<CirrantDictionary> postParams,
                           std::shared_ptr<CirrantDictionary> getParams,
                           ZCWebQueueCallback callback, ZCWebQueueCallback verifyCallback)
    : mUserData(std::move(userData)),
      mGetParams(std::move(getParams)),
      mPostParams(std::move(postParams)),
      mURL(std::move(url)),
      mSaveLocation(std::move(saveLocation)),
      mCallback(std::move(callback)),
      mVerifyCallback(std::move(verifyCallback)) {}

bool ZCWebQueue::ZCData::PreformCallback(ZCWebQueueState state,
                                         const std::shared_ptr<CirrantError>& error,
                                         const std::shared_ptr<CirrantObjectBase>& data) const {
    if (!mCallback) return false;
    return mCallback(state, error, mUserData, data);
}

bool ZCWebQueue::ZCData::PreformVerifyCallback(ZCWebQueueState state,
                                               const std::shared_ptr<CirrantError>& error) const {
    if (!mVerifyCallback) return true;
    return mVerifyCallback(state, error, mUserData, nullptr);
}

ZCWebQueue::ZCWebQueue()
    : mEventQueue(std::make_shared<CirrantDictionary>()), mFactory(DefaultFactory()) {}

ZCWebQueue::~ZCWebQueue() = default;

void ZCWebQueue::Initialize(const std::string& sdk) {
    mRealTimeSinceStartup = platform::Clock::RealtimeSinceStartup();
    if (!mChannelList.empty()) return;
    ReportedSDK = sdk;
    mChannelList.reserve(static_cast<size_t>(Channel_Total));
    for (int32_t i = 0; i < Channel_Total; ++i)
        mChannelList.push_back(std::make_unique<ZCWebChannel>(mFactory));
    mPendingNewConnections.reserve(static_cast<size_t>(Channel_Total));
}

void ZCWebQueue::SetConnectionFactory(ConnectionFactory factory) {
    mFactory = factory ? std::move(factory) : DefaultFactory();
    for (auto& channel : mChannelList) channel->SetConnectionFactory(mFactory);
}

bool ZCWebQueue::StartConnection(int32_t channel, std::shared_ptr<CirrantObjectBase> userData,
                                 const std::string& url, std::optional<std::string> saveData,
                                 std::shared_ptr<CirrantDictionary> postData,
                                 std::shared_ptr<CirrantDictionary> urlData,
                                 ZCWebQueueCallback callback, ZCWebQueueCallback verifyCallback) {
    if (url.empty() || !callback) return false;
    // No caller uses another channel; one would have nowhere to run.
    if (channel < 0 || channel >= Channel_Total || mChannelList.empty()) {
        CirrantDebug::Log("ZCWebQueue: Invalid Channel: " + std::to_string(channel),
                          LogType::Error);
        return false;
    }
    auto data = std::make_shared<ZCData>(std::move(userData), url, std::move(saveData),
                                         std::move(postData), std::move(urlData),
                                         std::move(callback), std::move(verifyCallback));
    mPendingNewConnections.push_back(ZCPending{std::move(data), channel});
    return true;
}

bool ZCWebQueue::StartConnection(std::shared_ptr<CirrantObjectBase> userData,
                                 const std::string& url, std::optional<std::string> saveData,
                                 std::shared_ptr<CirrantDictionary> postData,
                                 std::shared_ptr<CirrantDictionary> urlData,
                                 ZCWebQueueCallback callback, ZCWebQueueCallback verifyCallback) {
    return StartConnection(Channel_Core, std::move(userData), url, std::move(saveData),
                           std::move(postData), std::move(urlData), std::move(callback),
                           std::move(verifyCallback));
}

bool ZCWebQueue::StartConnection(std::shared_ptr<CirrantObjectBase> userData,
                                 const std::string& url, ZCWebQueueCallback callback,
                                 ZCWebQueueCallback verifyCallback) {
    return StartConnection(Channel_Core, std::move(userData), url, std::nullopt, nullptr, nullptr,
                           std::move(callback), std::move(verifyCallback));
}

int32_t ZCWebQueue::GetTransportChannel() {
    const int32_t channel = mNextTransportChannel;
    if (++mNextTransportChannel >= Channel_Total) mNextTransportChannel = Channel_Transport;
    return channel;
}

bool ZCWebQueue::HasActiveConnections() const {
    for (const auto& channel : mChannelList)
        if (channel->HasConnectionsPending() || channel->HasActiveConnection()) return true;
    return false;
}

void ZCWebQueue::ClearConnections() {
    mPendingNewConnections.clear();
    for (auto& channel : mChannelList) channel->Reset();
}

void ZCWebQueue::Update(double gameDeltaSeconds) {
    // The core's per-frame step takes the real seconds since the previous frame.
    mRealTimeSinceStartup = platform::Clock::RealtimeSinceStartup();
    if (mIsActive) {
        if (gameDeltaSeconds > 0) mWaitElapsed += gameDeltaSeconds;
        if (mWaitElapsed + kTickSlack < QueueUpdateTime) return;
        mWaitElapsed = 0;
        mIsActive = Tick();
    } else if (!mChannelList.empty() && !mPendingNewConnections.empty()) {
        // The routine's first tick runs in the frame that starts it.
        mIsActive = true;
        mWaitElapsed = 0;
        mIsActive = Tick();
    }
}

bool ZCWebQueue::Tick() {
    // Requests added by callbacks during this tick wait for the next one.
    std::vector<ZCPending> arrived;
    arrived.swap(mPendingNewConnections);
    for (ZCPending& pending : arrived) {
        int32_t channel = pending.mChannel;
        if (channel == Channel_Transport) channel = GetTransportChannel();
        mChannelList[static_cast<size_t>(channel)]->AddConnection(
            std::move(pending.mConnectionData));
    }
    if (!HasActiveConnections()) return false;

    for (auto& owned : mChannelList) {
        ZCWebChannel& channel = *owned;
        try {
            if (channel.HasActiveConnection() && !channel.TestShouldRetry()) {
                channel.PollConnection();
            } else if (channel.HasConnectionsPending() || channel.TestShouldRetry()) {
                if (channel.BuildConnection(channel.Retries < ZCWebChannel::MaxRetries)) {
                    channel.PollConnection();
                } else {
                    CirrantDebug::Log("ZCWebQueue: Failed to build web connection: Retries: " +
                                      std::to_string(channel.Retries) + " of " +
                                      std::to_string(ZCWebChannel::MaxRetries));
                }
            }
        } catch (const std::exception& e) {
            // The channel already ends a request whose callback fails; this only keeps one
            // channel's fault from stopping the others.
            CirrantDebug::Log(std::string("ZCWebQueue: ") + e.what(), LogType::Error);
            channel.FinalizeConnection(false);
        } catch (...) {
            CirrantDebug::Log("ZCWebQueue: Unknown Exception Thrown", LogType::Error);
            channel.FinalizeConnection(false);
        }
    }
    return true;
}

void ZCWebQueue::RegisterEventMessage(const std::shared_ptr<CirrantContext>& context) {
    if (!context) {
        CirrantDebug::Log("RegisterEventMessage: No Context", LogType::Warning);
        return;
    }
    if (context->Name().empty()) {
        CirrantDebug::Log("RegisterEventMessage: No User Name", LogType::Warning);
        return;
    }
    CirrantDebug::Log("RegisterEventMessage: " + context->Name());
    mEventQueue->addValue(context, context->Name());
}

void ZCWebQueue::HandleEventMessage(const std::string& name) {
    if (name.empty()) {
        CirrantDebug::Log("ZCWebQueue: No Event Name", LogType::Warning);
        return;
    }
    auto context = std::dynamic_pointer_cast<CirrantContext>(mEventQueue->objectWithKey(name));
    if (!context) {
        CirrantDebug::Log("ZCWebQueue: Invalid Message Name: " + name, LogType::Error);
        return;
    }
    HandleEventMessage(context);
}

void ZCWebQueue::HandleEventMessage(const std::shared_ptr<CirrantContext>& context) {
    if (!context) {
        CirrantDebug::Log("ZCWebQueue: Invalid Message Name: ", LogType::Error);
        return;
    }
    if (context->ContextResponder()) {
        CirrantContextDelegate responder = context->ContextResponder();
        responder(context);
    } else if (std::shared_ptr<CirrantDelegate> main = context->Responder()) {
        main->OnComponentFinished(true, context->Name(), nullptr, nullptr, context);
    }
    mEventQueue->removeObjectWithKey(context->Name());
}

void ZCWebQueue::ClearEventMessage(const std::shared_ptr<CirrantContext>& context) {
    if (context) mEventQueue->removeObjectWithKey(context->Name());
}

void ZCWebQueue::onExternalMessage(const std::string& message) {
    if (message.empty()) {
        CirrantDebug::Log("onExternalMessage: Null Message", LogType::Warning);
        return;
    }
    CirrantDebug::Log("onExternalMessage: " + message);
    auto parsed = std::make_shared<CirrantDictionary>(std::string_view(message));
    CirrantDebug::Log("onExternalMessage: Json: " + parsed->ToJsonString());
    auto callValue = std::dynamic_pointer_cast<CirrantValue>(parsed->objectWithKey("call"));
    const std::string call = callValue ? callValue->ToString() : std::string();
    if (call.empty()) {
        CirrantDebug::Log("ZCWebQueue: No Call Name: " + message, LogType::Error);
        return;
    }
    auto context = std::dynamic_pointer_cast<CirrantContext>(mEventQueue->objectWithKey(call));
    if (!context) {
        CirrantDebug::Log("ZCWebQueue: Invalid Message Name: " + call, LogType::Error);
        return;
    }
    mEventQueue->removeObjectWithKey(call);
    if (std::shared_ptr<CirrantDelegate> main = context->Responder()) {
        main->OnComponentFinished(true, context->Name(), nullptr, parsed, context);
    } else if (context->ContextResponder()) {
        context->addValue(parsed, "message");
        CirrantContextDelegate responder = context->ContextResponder();
        responder(context);
    }
    CirrantDebug::Log("onExternalMessage: " + message + " done");
}

void ZCWebQueue::onMemoryWarningMessage(const std::string& message) {
    CirrantDebug::Log("onMemoryWarningMessage: " + message, LogType::Warning);
}

}  // namespace town
