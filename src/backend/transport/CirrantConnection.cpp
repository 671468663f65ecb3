/*
 * Inert defaults for a polled web request: nothing starts, finishes or yields content, and the
 * only state is the request record, an error text and its code.
 */
#include "backend/transport/CirrantConnection.h"

namespace town {

// Shares ownership of the record; a second call replaces it.
bool CirrantConnection::Create(std::shared_ptr<ZCWebQueue::ZCData> properties) {
    mProperties = std::move(properties);
    return false;
}

// Stays false even after Create, so polling a plain base object for completion would never end.
bool CirrantConnection::IsDone() { return false; }

bool CirrantConnection::SaveData() { return false; }

// Goes through the virtual Error(), not mError, so overriding Error() alone changes this answer
// too.
bool CirrantConnection::HasError() { return Error().has_value(); }

std::optional<std::string> CirrantConnection::Error() { return mError; }

int32_t CirrantConnection::ErrorCode() { return mErrorCode; }

float CirrantConnection::Progress() { return 0.0f; }

int32_t CirrantConnection::Length() { return 0; }

bool CirrantConnection::IsValid() { return false; }

std::optional<std::string> CirrantConnection::ContentAsText() { return std::nullopt; }

std::optional<std::vector<uint8_t>> CirrantConnection::Content() { return std::nullopt; }

int32_t CirrantConnection::CacheVersion() { return -1; }

}  // namespace town
