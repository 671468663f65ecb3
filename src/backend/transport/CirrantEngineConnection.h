// The request queue's connection over the platform web client: a form POST or a GET per attempt.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/transport/CirrantConnection.h"
#include "platform/http/HttpClient.h"

namespace town {

// Only https addresses are fetched, or plain http to this machine (127.0.0.0/8, ::1,
// localhost): requests carry passwords and tokens, readable unless the session is enciphered.
class CirrantEngineConnection : public CirrantConnection {
  public:
    // Sends through the platform's client in use.
    CirrantEngineConnection();
    explicit CirrantEngineConnection(std::shared_ptr<platform::HttpClient> client);

    // False for a null or invalid record, with nothing sent. Otherwise starts the transfer at
    // once and returns true. A failure the client raises while starting reaches the caller.
    bool Create(std::shared_ptr<ZCWebQueue::ZCData> properties) override;
    bool IsDone() override;
    // Writes the body exactly as received to the save location, creating its folder: into a
    // temporary file renamed over the old one, so a failed save keeps the old file. False when
    // there is no location or the write fails (logged).
    bool SaveData() override;
    // Once the client reports a failure (transport, or status 400 or more) its text is kept
    // with the code -7 and stays.
    bool HasError() override;
    float Progress() override;
    // A record with a URL that the address rule allows.
    bool IsValid() override;
    std::optional<std::string> ContentAsText() override;
    std::optional<std::vector<uint8_t>> Content() override;

    // The address rule: https, or http to a loopback host; nothing else.
    static bool IsAllowedAddress(const std::string& url);
    // The record's URL, then "?" and its query parameters as key=value joined by "@", keys and
    // values percent-encoded; the URL alone without parameters.
    static std::string BuildAddress(const ZCWebQueue::ZCData& properties);

  private:
    const std::vector<uint8_t>& Body();

    std::shared_ptr<platform::HttpClient> client_;
    std::unique_ptr<platform::HttpTransfer> mConnection;
    std::optional<std::vector<uint8_t>> body_;
};

}  // namespace town
