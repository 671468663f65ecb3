// "adServer": fetches the advert list for the library's own adverts.
#pragma once

#include <string>

#include "backend/transport/CirrantModule.h"

namespace town {

class CirrantAdServerModule : public CirrantModule {
  public:
    static constexpr const char* kName = "adServer";

    std::string ToString() const override { return "CirrantAdServerModule"; }
    int32_t ModuleChannel() override { return ZCWebQueue::Channel_Core; }
    std::string ModuleName() override { return kName; }
    // A non-empty "turl" is fetched with a plain GET (and kept in the context under "turl");
    // otherwise the standard envelope is posted.
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
    // Hands the list (none on failure) to the core's ad server.
    bool Web_Callback(State state, const ErrorPtr& error, const ObjectPtr& userData,
                      const ObjectPtr& data) override;
};

}  // namespace town
