/*
 * Turns one queue record into one web transfer and then answers polling questions about it. Create
 * stores the record, checks its address, chooses POST or GET and starts the client; the transfer
 * it gets back in mConnection is what the other methods ask about progress, end, error and bytes.
 * Body and error are taken from the transfer only once it is done and are then kept in this
 * object, so later calls give the same answer. SaveData and the content getters share that kept
 * body, so call them after IsDone turns true.
 */
#include "backend/transport/CirrantEngineConnection.h"

#include <exception>
#include <filesystem>
#include <utility>

#include "backend/core/CirrantDebug.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantErrorCodes.h"
#include "platform/http/UrlCoding.h"
#include "platform/services/FileSystem.h"

namespace town {

namespace {

// Each entry as (key, the value's text), in order; a missing value gives the empty text.
std::vector<std::pair<std::string, std::string>> TextEntries(const CirrantDictionary& dictionary) {
    // Keys and values are matched by index, so entry i pairs allKeys()[i] with allValues()[i].
    std::vector<std::pair<std::string, std::string>> entries;
    const int32_t count = dictionary.count();
    entries.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const auto& value = dictionary.allValues()[static_cast<size_t>(i)];
        entries.emplace_back(dictionary.allKeys()[static_cast<size_t>(i)],
                             value ? value->ToString() : std::string());
    }
    return entries;
}

// Null and empty count alike, so a record with an empty set of post parameters is sent as a GET.
bool HasEntries(const std::shared_ptr<CirrantDictionary>& dictionary) {
    return dictionary && dictionary->count() > 0;
}

}  // namespace

CirrantEngineConnection::CirrantEngineConnection()
    : CirrantEngineConnection(platform::HttpClient::Instance()) {}

CirrantEngineConnection::CirrantEngineConnection(std::shared_ptr<platform::HttpClient> client)
    : client_(std::move(client)) {}

// An address that cannot be parsed is refused. The host decides only for http: http to localhost
// passes, http to another host does not, and a scheme such as ftp fails whatever the host.
bool CirrantEngineConnection::IsAllowedAddress(const std::string& url) {
    auto parts = platform::UrlCoding::Parse(url);
    if (!parts) return false;
    if (parts->scheme == "https") return true;
    return parts->scheme == "http" && platform::UrlCoding::IsLoopbackHost(parts->host);
}

std::string CirrantEngineConnection::BuildAddress(const ZCWebQueue::ZCData& properties) {
    std::string address = properties.URL();
    if (!HasEntries(properties.GetParams())) return address;
    address.push_back('?');
    bool first = true;
    for (const auto& [key, value] : TextEntries(*properties.GetParams())) {
        // The flag keeps the separator away from the first pair: entries a=1 and b=2 add
        // "?a=1@b=2".
        if (!first) address.push_back('@');
        first = false;
        address += platform::UrlCoding::PercentEncode(key);
        address.push_back('=');
        address += platform::UrlCoding::PercentEncode(value);
    }
    return address;
}

bool CirrantEngineConnection::IsValid() {
    return mProperties && !mProperties->URL().empty() && IsAllowedAddress(mProperties->URL());
}

// Use one object for one transfer: a body or error kept from an earlier one is not cleared here.
bool CirrantEngineConnection::Create(std::shared_ptr<ZCWebQueue::ZCData> properties) {
    if (!properties) return false;
    mProperties = std::move(properties);
    // IsValid reads mProperties, so the record must be stored before this check; a refused record
    // therefore stays stored, while mConnection is left as it was.
    if (!IsValid() || !client_) return false;
    const std::string address = BuildAddress(*mProperties);
    // The query cannot move the request elsewhere, but the rule holds for what is sent.
    if (!IsAllowedAddress(address)) return false;

    platform::HttpRequest request;
    if (HasEntries(mProperties->PostParams())) {
        request = platform::HttpRequest::PostForm(address, TextEntries(*mProperties->PostParams()));
        request.headers.Add("content-type", "application/x-www-form-urlencoded");
        request.headers.Add("cirrant-sdk", ZCWebQueue::ReportedSDK);
    } else {
        request = platform::HttpRequest::Get(address);
    }
    mConnection = client_->Start(request);
    return mConnection != nullptr;
}

bool CirrantEngineConnection::IsDone() { return mConnection && mConnection->IsDone(); }

bool CirrantEngineConnection::HasError() {
    // The first error is kept and not read again. Until the transfer ends the answer is false, so
    // false alone does not mean success.
    if (!mError && mConnection && mConnection->IsDone()) {
        if (auto error = mConnection->Error()) {
            mError = std::move(*error);
            mErrorCode = CirrantErrorCodes::ERROR_UNKNOWN_ERROR;
        }
    }
    return mError.has_value();
}

float CirrantEngineConnection::Progress() { return mConnection ? mConnection->Progress() : 0.0f; }

const std::vector<uint8_t>& CirrantEngineConnection::Body() {
    // The body is complete only once the transfer is done; keep it from then on.
    if (!body_ && mConnection && mConnection->IsDone()) body_ = mConnection->Body();
    // Body returns a reference, so the empty case needs an object that outlives the call.
    static const std::vector<uint8_t> kEmpty;
    return body_ ? *body_ : kEmpty;
}

// Null means that no transfer was started. While one is running the result is an empty text
// instead, and the bytes are copied without any change of encoding.
std::optional<std::string> CirrantEngineConnection::ContentAsText() {
    if (!mConnection) return std::nullopt;
    const std::vector<uint8_t>& body = Body();
    return std::string(body.begin(), body.end());
}

std::optional<std::vector<uint8_t>> CirrantEngineConnection::Content() {
    if (!mConnection) return std::nullopt;
    return Body();
}

// Body() is empty until the transfer is done, so a call before that would write an empty file over
// the old one.
bool CirrantEngineConnection::SaveData() {
    if (!mProperties || !mProperties->SaveLocation() || mProperties->SaveLocation()->empty())
        return false;
    try {
        const std::string& path = *mProperties->SaveLocation();
        const std::string folder = std::filesystem::path(path).parent_path().string();
        // A bare file name has no parent folder, so there is nothing to create: "a.bin" gives an
        // empty folder, "saves/a.bin" gives "saves".
        if (!folder.empty() && !platform::FileSystem::CreateDirectory(folder)) {
            CirrantDebug::Log("CirrantEngineConnection: cannot create the folder of " + path,
                              CirrantDebug::LogType::Error);
            return false;
        }
        if (!platform::FileSystem::WriteFileAtomic(path, std::span<const uint8_t>(Body()))) {
            CirrantDebug::Log("CirrantEngineConnection: cannot write " + path,
                              CirrantDebug::LogType::Error);
            return false;
        }
        return true;
    } catch (const std::exception& failure) {
        CirrantDebug::Log(failure.what(), CirrantDebug::LogType::Error);
        return false;
    }
}

}  // namespace town
