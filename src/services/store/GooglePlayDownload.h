// The first scene's check that the app's expansion file is on the device before the game starts.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace town {

// On start it asks the downloader for the expansion folder (without one the app stays in this
// scene), fetches the main file when it is missing, and checks for it every 0.5 s; once it is
// there the next scene is loaded.
class GooglePlayDownload : public platform::Component {
  public:
    // The scene with build index 1: the game's first scene after the download check.
    static constexpr int32_t kNextScene = 1;
    static constexpr double kCheckSeconds = 0.5;

    // Loads the scene of a build index; the host's game start.
    using SceneLoader = std::function<void(int32_t buildIndex)>;
    explicit GooglePlayDownload(SceneLoader loadScene) : loadScene_(std::move(loadScene)) {}

    void Start() override;

    // The expansion files' folder; none without external storage.
    std::optional<std::string> expPath;
    // The main expansion file; none while it is missing.
    std::optional<std::string> mainPath;

  private:
    platform::Routine WaitForMainFile();

    SceneLoader loadScene_;
};

}  // namespace town
