// The start-up steps the game passed through, each with the recorder's common values, kept in
// the order recorded on a scene object of its own.
#pragma once

#include <deque>
#include <string>

#include "foundation/Dictionary.h"
#include "platform/engine/Component.h"

namespace town {

class LoadingFunnel : public platform::Component {
  public:
    // The first step, recorded when the recorder is made.
    static constexpr const char* kEngineInitialized = "EngineInitialized";

    struct LogInfo {
        std::string stepName;
        DictPtr eventData;
    };

    LoadingFunnel() = default;

    // Records the engine-initialised step with commonData.
    void Initialize(const DictPtr& commonData);
    void LogStep(const std::string& stepName, const DictPtr& eventData);

    // Only grows: nothing in the game reads the steps back but tests.
    const std::deque<LogInfo>& Steps() const { return queue; }

  private:
    std::deque<LogInfo> queue;
};

}  // namespace town
