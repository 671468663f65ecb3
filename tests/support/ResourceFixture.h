// An engine test whose resources root lies in a temp folder, with an empty resource cache.
#pragma once

#include <filesystem>
#include <string>

#include "platform/engine/resources/Resources.h"
#include "platform/services/Folders.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"
#include "support/ToolkitCaches.h"

namespace town::test {

// Resources go to "<temp>/content/Resources/"; the cache and the folders are reset around
// each test.
class ResourceFixture : public EngineFixture {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(temp_.Join("content/Resources"));
        std::filesystem::create_directories(temp_.Join("data"));
        platform::Folders::Reset();
        platform::Folders::SetContentFolder(temp_.Join("content"));
        platform::Folders::SetPersistentDataPath(temp_.Join("data"));
        platform::Resources::Clear();
        ResetToolkitCaches();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        platform::Resources::Clear();
        ResetToolkitCaches();
        platform::Folders::Reset();
    }

    // Writes a file under the resources root, e.g. "Materials/a.mat".
    void WriteResource(const std::string& file, const std::string& content) {
        temp_.Write("content/Resources/" + file, content);
    }

    TempFolder temp_;
};

}  // namespace town::test
