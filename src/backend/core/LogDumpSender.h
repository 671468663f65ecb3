// The backend's half of a log dump: the record of a failure, its file and its upload.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/LogDumpService.h"

namespace town {

class LogDumpSender : public LogDumpService {
  public:
    // Makes MVUtils::LogDump build and send its records through the backend
    // (ServiceRegistry<LogDumpService>).
    static void Install();
    // Builds the record of ex, the logs, the cached game (gameJson) and the device; without
    // logDataDictionary writes it to the dump file and sends it, with it leaves the keys there.
    // Logs and does nothing else until the backend library has started. Never throws.
    void Send(std::string_view tag, const Exception* ex,
              const std::function<std::optional<std::string>()>& gameJson,
              const std::shared_ptr<CirrantDictionary>& logDataDictionary) override;
};

}  // namespace town
