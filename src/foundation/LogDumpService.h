// The backend's half of a log dump: foundation's LogDump asks, the backend builds the record,
// writes it and sends it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace town {

class CirrantDictionary;
class Exception;

// Service: registry (ServiceRegistry<LogDumpService>), logging holds no game. Without the
// service the backend is not part of the program: a dump is logged as before it starts.
class LogDumpService {
  public:
    virtual ~LogDumpService() = default;

    // gameJson reads the session's cached game at the point the record takes it.
    virtual void Send(std::string_view tag, const Exception* ex,
                      const std::function<std::optional<std::string>()>& gameJson,
                      const std::shared_ptr<CirrantDictionary>& logDataDictionary) = 0;
};

}  // namespace town
