// "retrieveGameSession": fetches stored game sessions by identifiers; the reply leaves the
// player's data alone.
#pragma once

#include <string>

#include "backend/transport/CirrantModule.h"

namespace town {

class CirrantRetrieveSessionModule : public CirrantModule {
  public:
    static constexpr const char* kName = "retrieveGameSession";

    std::string ToString() const override { return "CirrantRetrieveSessionModule"; }
    int32_t ModuleChannel() override { return 1; }
    std::string ModuleName() override { return kName; }
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
    // OnRequestingSessionData with the sessions' "custom" entries, or the reply's own "custom".
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;
};

}  // namespace town
