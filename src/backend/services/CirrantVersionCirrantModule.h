// "retrieveVersions": fetches the content server's manifest for the content versions.
#pragma once

#include <string>

#include "backend/transport/CirrantModule.h"

namespace town {

class CirrantVersionCirrantModule : public CirrantModule {
  public:
    static constexpr const char* kName = "retrieveVersions";

    std::string ToString() const override { return "CirrantVersionCirrantModule"; }
    int32_t ModuleChannel() override { return ZCWebQueue::Channel_Core; }
    std::string ModuleName() override { return kName; }
    // A non-empty "turl" is fetched with a plain GET; otherwise the standard envelope is posted.
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
    // Hands the manifest (or the failure) to the core's content versions.
    bool Web_Callback(State state, const ErrorPtr& error, const ObjectPtr& userData,
                      const ObjectPtr& data) override;
};

}  // namespace town
