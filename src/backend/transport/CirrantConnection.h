// One attempt of one queued web request, as the request queue sees it: polled, never waited for.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/transport/ZCWebQueue.h"

namespace town {

// The base answers "nothing is happening"; CirrantEngineConnection is the working one.
class CirrantConnection {
  public:
    CirrantConnection() = default;
    virtual ~CirrantConnection() = default;
    CirrantConnection(const CirrantConnection&) = delete;
    CirrantConnection& operator=(const CirrantConnection&) = delete;

    // Stores the request record; false.
    virtual bool Create(std::shared_ptr<ZCWebQueue::ZCData> properties);
    virtual bool IsDone();
    // Writes the reply body to the record's save location; false.
    virtual bool SaveData();
    // Error() is not null.
    virtual bool HasError();
    virtual std::optional<std::string> Error();
    virtual int32_t ErrorCode();
    // 0 to 1.
    virtual float Progress();
    virtual int32_t Length();
    virtual bool IsValid();
    // The reply body as text; none here.
    virtual std::optional<std::string> ContentAsText();
    // The reply body as bytes; none here.
    virtual std::optional<std::vector<uint8_t>> Content();
    // -1: no request is a cached download.
    virtual int32_t CacheVersion();

    void BeginUpdates() {}
    void EndUpdates() {}

    const std::shared_ptr<ZCWebQueue::ZCData>& Properties() const { return mProperties; }

  protected:
    std::optional<std::string> mError;
    int32_t mErrorCode = 0;
    std::shared_ptr<ZCWebQueue::ZCData> mProperties;
};

}  // namespace town
