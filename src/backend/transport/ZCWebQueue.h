// The backend library's request queue: numbered channels of web requests, ticked from the frame.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/data/CirrantObjectBase.h"

namespace town {

class CirrantConnection;
class CirrantContext;
class CirrantDictionary;
class CirrantError;

class ZCWebQueue {
  public:
    static constexpr int32_t Channel_Core = 0;
    static constexpr int32_t Channel_User = 1;
    static constexpr int32_t Channel_Components = 2;
    static constexpr int32_t Channel_Analytics = 3;
    // Any of the transport channels: each such request gets the next one in turn.
    static constexpr int32_t Channel_Transport = 4;
    static inline int32_t Transport_Channels = 10;
    static inline int32_t Channel_Total = Transport_Channels + 4;
    // The library version sent with every form request; "0" until Initialize sets it.
    static inline std::string ReportedSDK = "0";

    // Game seconds between ticks.
    static constexpr double QueueUpdateTime = 0.1;

    enum class ZCWebQueueState : int32_t { Failed = 0, Finished = 1, Updated = 2 };

    // (state, error or null, the request's user data, data): data is the progress as a Float
    // value for Updated, the body text (or null when saved to file) for Finished, the error's
    // message for Failed. The answer is ignored by the queue.
    using ZCWebQueueCallback =
        std::function<bool(ZCWebQueueState state, const std::shared_ptr<CirrantError>& error,
                           const std::shared_ptr<CirrantObjectBase>& userData,
                           const std::shared_ptr<CirrantObjectBase>& data)>;
    // (id, success, path) of one downloaded file.
    using ZCDownloadCallback =
        std::function<void(const std::string& id, bool success, const std::string& path)>;

    // Lets a reply callback travel inside a dictionary (the call data of a module).
    class ZCWebCallbackObject : public CirrantObjectBase {
      public:
        explicit ZCWebCallbackObject(ZCWebQueueCallback cb = {})
            : CirrantObjectBase(IsType::Object), callback(std::move(cb)) {}
        ZCWebQueueCallback callback;
    };

    class ZCDownloadCallbackObject : public CirrantObjectBase {
      public:
        explicit ZCDownloadCallbackObject(ZCDownloadCallback cb = {})
            : CirrantObjectBase(IsType::Object), callback(std::move(cb)) {}
        ZCDownloadCallback callback;
    };

    // One request: where it goes, what it sends, and who hears of it.
    class ZCData {
      public:
        ZCData(std::shared_ptr<CirrantObjectBase> userData, std::string url,
               std::optional<std::string> saveLocation,
               std::shared_ptr<CirrantDictionary> postParams,
               std::shared_ptr<CirrantDictionary> getParams, ZCWebQueueCallback callback,
               ZCWebQueueCallback verifyCallback);

        const std::shared_ptr<CirrantObjectBase>& UserData() const { return mUserData; }
        const std::shared_ptr<CirrantDictionary>& GetParams() const { return mGetParams; }
        void SetGetParams(std::shared_ptr<CirrantDictionary> params) {
            mGetParams = std::move(params);
        }
        // Form fields; present and not empty makes the request a form POST.
        const std::shared_ptr<CirrantDictionary>& PostParams() const { return mPostParams; }
        void SetPostParams(std::shared_ptr<CirrantDictionary> params) {
            mPostParams = std::move(params);
        }
        const std::string& URL() const { return mURL; }
        void SetURL(std::string url) { mURL = std::move(url); }
        // Where the body is saved instead of being handed back; none for no file.
        const std::optional<std::string>& SaveLocation() const { return mSaveLocation; }
        void SetSaveLocation(std::optional<std::string> path) { mSaveLocation = std::move(path); }

        // The reply callback's answer; false when there is none.
        bool PreformCallback(ZCWebQueueState state, const std::shared_ptr<CirrantError>& error,
                             const std::shared_ptr<CirrantObjectBase>& data) const;
        // The still-valid check's answer; true when there is none.
        bool PreformVerifyCallback(ZCWebQueueState state,
                                   const std::shared_ptr<CirrantError>& error) const;

      private:
        std::shared_ptr<CirrantObjectBase> mUserData;
        std::shared_ptr<CirrantDictionary> mGetParams;
        std::shared_ptr<CirrantDictionary> mPostParams;
        std::string mURL;
        std::optional<std::string> mSaveLocation;
        ZCWebQueueCallback mCallback;
        ZCWebQueueCallback mVerifyCallback;
    };

    // A request accepted since the last tick, not yet on its channel.
    struct ZCPending {
        std::shared_ptr<ZCData> mConnectionData;
        int32_t mChannel = 0;
    };

    // Makes the connection for one attempt; the default is the engine connection.
    using ConnectionFactory = std::function<std::shared_ptr<CirrantConnection>()>;

    // One channel: its requests run one at a time in arrival order.
    class ZCWebChannel {
      public:
        static constexpr double Timeout = 30.0;
        static constexpr int32_t MaxRetries = 3;

        explicit ZCWebChannel(ConnectionFactory factory);

        // Progress last seen: 0 when an attempt starts, -1 without one.
        float LastProgress = -1.0f;
        // Real seconds since start-up of the last progress change (or of the start).
        double LastProgressTimestamp = 0.0;
        double ConnectionStartTime = 0.0;
        int32_t Retries = 0;

        void AddConnection(std::shared_ptr<ZCData> data);
        bool HasConnectionsPending() const { return !mConnectionsPending.empty(); }
        bool HasActiveConnection() const { return mCurrentData != nullptr; }
        bool TestShouldRetry() const { return mShouldRetry; }
        const std::shared_ptr<CirrantConnection>& Connection() const { return mConnection; }
        const std::shared_ptr<ZCData>& CurrentData() const { return mCurrentData; }

        // Starts an attempt: the same request again when canRetry, else the next waiting one.
        bool BuildConnection(bool canRetry);
        // Forgets the current request unless canRetry; always drops the connection.
        void FinalizeConnection(bool canRetry);
        // Reports to the current request; a Failed that a retry will follow is only logged.
        bool PreformCallback(ZCWebQueueState state, const std::shared_ptr<CirrantError>& error,
                             const std::shared_ptr<CirrantObjectBase>& data, bool canRetry);
        // Asks the connection to save its reply to the request's save location.
        bool SaveData();
        // Ends the current request without a callback and forgets every waiting one.
        void Reset();
        // One tick's look at the running attempt: done, failed, moved or stalled.
        void PollConnection();

        void SetConnectionFactory(ConnectionFactory factory) { mFactory = std::move(factory); }

      private:
        // An attempt failed: reported only when no retry follows; the next build retries.
        void FailAttempt(int32_t code, const char* message);
        // A failure escaped the request's callback or its connection: ends the request with
        // one Failed report unless it had already been given its final answer.
        void EndAfterFailure(const std::shared_ptr<ZCData>& data, std::string_view what,
                             bool reportFailure);

        std::deque<std::shared_ptr<ZCData>> mConnectionsPending;
        std::shared_ptr<ZCData> mCurrentData;
        std::shared_ptr<CirrantConnection> mConnection;
        bool mShouldRetry = false;
        ConnectionFactory mFactory;
    };

    ZCWebQueue();
    ~ZCWebQueue();
    ZCWebQueue(const ZCWebQueue&) = delete;
    ZCWebQueue& operator=(const ZCWebQueue&) = delete;

    // Records the time; the first call also sets ReportedSDK and makes the channels.
    void Initialize(const std::string& sdk);

    // Queues a request for the next tick; false (nothing queued) for an empty url, no
    // callback, or a channel outside 0 to 13.
    bool StartConnection(int32_t channel, std::shared_ptr<CirrantObjectBase> userData,
                         const std::string& url, std::optional<std::string> saveData,
                         std::shared_ptr<CirrantDictionary> postData,
                         std::shared_ptr<CirrantDictionary> urlData, ZCWebQueueCallback callback,
                         ZCWebQueueCallback verifyCallback);
    bool StartConnection(std::shared_ptr<CirrantObjectBase> userData, const std::string& url,
                         std::optional<std::string> saveData,
                         std::shared_ptr<CirrantDictionary> postData,
                         std::shared_ptr<CirrantDictionary> urlData, ZCWebQueueCallback callback,
                         ZCWebQueueCallback verifyCallback);
    bool StartConnection(std::shared_ptr<CirrantObjectBase> userData, const std::string& url,
                         ZCWebQueueCallback callback, ZCWebQueueCallback verifyCallback);

    // The next transport channel, 4 to 13 in turn.
    int32_t GetTransportChannel();
    bool HasActiveConnections() const;
    // Drops every request, waiting or running, without calling anyone back.
    void ClearConnections();

    // The host's per-frame step with the frame's game seconds (0 while the game is stopped).
    void Update(double gameDeltaSeconds);

    bool IsActive() const { return mIsActive; }
    bool IsInitialized() const { return !mChannelList.empty(); }
    size_t PendingCount() const { return mPendingNewConnections.size(); }
    const ZCWebChannel& Channel(int32_t index) const { return *mChannelList.at(index); }

    // Replaces how attempts get their connection (tests script the transport).
    void SetConnectionFactory(ConnectionFactory factory);
    const ConnectionFactory& GetConnectionFactory() const { return mFactory; }

    // Contexts waiting for a message from the app's native side, by context name.
    void RegisterEventMessage(const std::shared_ptr<CirrantContext>& context);
    void HandleEventMessage(const std::string& name);
    void HandleEventMessage(const std::shared_ptr<CirrantContext>& context);
    void ClearEventMessage(const std::shared_ptr<CirrantContext>& context);
    void onExternalMessage(const std::string& message);
    void onMemoryWarningMessage(const std::string& message);

  private:
    // One run of the tick routine; false when it has ended.
    bool Tick();

    int32_t mNextTransportChannel = Channel_Transport;
    bool mIsActive = false;
    // Game seconds since the routine's current wait began.
    double mWaitElapsed = 0.0;
    std::shared_ptr<CirrantDictionary> mEventQueue;
    std::vector<std::unique_ptr<ZCWebChannel>> mChannelList;
    std::vector<ZCPending> mPendingNewConnections;
    double mRealTimeSinceStartup = 0.0;
    ConnectionFactory mFactory;
};

}  // namespace town
