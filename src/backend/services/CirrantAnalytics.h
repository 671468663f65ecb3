// The backend library's stat buffers and statistics identity: two logs kept in memory and on
// disk and sent in batches, the device id and its sequence numbers.
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "backend/data/CirrantArray.h"
#include "backend/transport/CirrantDelegate.h"

namespace town {

class CirrantDictionary;

// Every 10 s a log with entries sends all of them at once ("saveStat" with the player's token,
// "saveAnonymousStat" with the game id) and empties its file when the server takes them.
// Entries recorded while a send is in flight wait in the log's temporary buffer.
class CirrantAnalytics : public std::enable_shared_from_this<CirrantAnalytics> {
  public:
    using Entries = std::shared_ptr<CirrantArray<CirrantObjectBase>>;

    static inline bool _bERROR_LOG = true;
    static constexpr int32_t kStandardLog = 0;
    static constexpr int32_t kAnonymousLog = 1;
    static constexpr int32_t kIdentityVersion = 1;
    static constexpr const char* kIdentityFile = "CirrantAnalytic.dat";

    // One buffer file: records separated by "|", each {"entries": [...]} as JSON, a "|" inside
    // a text written as \u007c.
    class Buffer {
      public:
        // Reads back what the file holds; a damaged tail is dropped (with a warning) and the
        // file rewritten with the records before it. False when the file cannot be used.
        bool Open(const std::string& path);
        // Adds the entries and writes their record at once; nothing while closed or once the
        // file reached the buffer size.
        void Append(const Entries& entries);
        // No entries, the file cut to length 0.
        void Clear();
        void Close();
        bool IsOpen() const { return mStreamWriter != nullptr; }
        const Entries& Data() const { return mData; }

      private:
        bool OpenWriter(std::ios::openmode mode);

        Entries mData = std::make_shared<CirrantArray<CirrantObjectBase>>();
        std::string mPath;
        std::unique_ptr<std::ofstream> mStreamWriter;
        uint64_t mFileSize = 0;
    };

    class BufferContainer {
      public:
        Buffer mBuffer;
        Buffer mBufferTemp;
        bool mWaitingForResponse = false;
        float mUpdateTime = 0;
        float mUpdateInterval = 10.0f;
    };

    // Hands a send's reply back to the analytics that sent it.
    class CirrantAnalyticsDelegate : public CirrantDelegate {
      public:
        explicit CirrantAnalyticsDelegate(std::weak_ptr<CirrantAnalytics> analytics)
            : mAnalytics(std::move(analytics)) {}
        std::string ToString() const override { return "CirrantAnalyticsDelegate"; }
        void OnSaveStat(bool success, bool anonymous, const ErrorPtr& error,
                        const ContextPtr& context) override;

      private:
        std::weak_ptr<CirrantAnalytics> mAnalytics;
    };

    CirrantAnalytics() = default;
    ~CirrantAnalytics();
    CirrantAnalytics(const CirrantAnalytics&) = delete;
    CirrantAnalytics& operator=(const CirrantAnalytics&) = delete;

    // Once: seeds the random step, loads the identity, opens both buffers of both logs.
    void Initialize();
    bool IsInitialized() const { return mInitialized; }
    void LogEvent(const std::string& key, const std::shared_ptr<CirrantObjectBase>& value,
                  int32_t logIndex);
    void LogAnonymousEvent(const std::string& key, const std::shared_ptr<CirrantObjectBase>& value);
    void LogEvents(const Entries& entries, int32_t logIndex);
    void LogAnonymousEvents(const Entries& entries);
    // The send step, with the real seconds since the previous frame.
    void Update(double deltaTime);
    // Closes every buffer and saves the identity.
    void Shutdown();
    void OnSaveStat(bool success, int32_t nLogIndex, const std::shared_ptr<CirrantError>& error,
                    const std::shared_ptr<CirrantContext>& context);
    const BufferContainer& Container(int32_t logIndex) const { return mBuffersData[logIndex]; }

    // The server-adjusted time in Unix seconds.
    static uint64_t AnalyticTime();
    // The decimal AnalyticTime, then the low 16 bits of Fast_Rand and of the millisecond tick
    // count, each in decimal without separators.
    static std::string GenerateGUID();
    // The device's statistics id: read from the identity file, or made and saved when it has
    // none; the same text afterwards.
    static const std::string& DeviceGUID();
    // The next sequence number of the device id: 0, 1, 2, ...
    static uint64_t DeviceSequenceID();
    // The library's cheap random draw: the step mRandSeed added once when it is even, twice when
    // it is odd (32-bit wrap-around).
    static uint32_t Fast_Rand();
    // The fixed device facts and, fresh each call, "guid", "device_seq_num", "device_seq_id"
    // and "event_time".
    static std::shared_ptr<CirrantDictionary> StampDeviceMetadata();

    // The step = the low 32 bits of AnalyticTime; the device id is forgotten. Done on first use.
    static void Reset();
    // "CirrantAnalytic.dat" in the "Cirrant" folder of the persistent data folder; none while no
    // persistent folder is set.
    static std::optional<std::string> IdentityPath();

  private:
    static void LoadCirrantAnalytics();
    static void SaveCirrantAnalyticFile();
    // The id and number of the file's bytes; false when they are not a version 1 identity.
    static bool ReadIdentity(const std::string& path);

    bool mInitialized = false;
    std::array<BufferContainer, 2> mBuffersData;

    static inline std::string mDeviceGUID;
    static inline uint64_t mGUIDSequenceID = 0;
    static inline std::shared_ptr<CirrantDictionary> sMetaData;
    static inline uint32_t mRandSeed = 0;
    static inline uint32_t mRandVal = 0;
    static inline bool seeded = false;
};

}  // namespace town
