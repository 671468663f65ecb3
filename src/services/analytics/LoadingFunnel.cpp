#include "services/analytics/LoadingFunnel.h"

namespace town {

void LoadingFunnel::Initialize(const DictPtr& commonData) {
    LogStep(kEngineInitialized, commonData);
}

void LoadingFunnel::LogStep(const std::string& stepName, const DictPtr& eventData) {
    queue.push_back({stepName, eventData});
}

}  // namespace town
