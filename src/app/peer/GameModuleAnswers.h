// The peer's answers to the game's own server modules, sent as custom queries: community-event
// values and gifts, the daily-bonus calendar, the migration of old ids and the fixed answers.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/peer/PeerTables.h"

namespace town::peer {

class GameModuleAnswers {
  public:
    using Json = nlohmann::ordered_json;

    // The reply's data for the service; an error reply body in error instead. None when the
    // service is not one of the game's modules.
    static std::optional<Json> Answer(const std::string& service, const Json& parameters,
                                      PeerTables& tables, std::string& error);

  private:
    // "validateRewardSignature": the verdict listed for the signature data's "signature" (the
    // whole data as compact JSON when it has none) under "signatures", else the entry's
    // "valid"; an entry without "signatures" is the fixed answer.
    static std::optional<Json> SignatureAnswer(const Json& parameters, PeerTables& tables);
    static Json EventAnswer(const std::string& service, const Json& parameters, PeerTables& tables,
                            std::string& error);
};

}  // namespace town::peer
