// Content versions against the content peer: the core's versions object on a temporary content
// folder, every OnFileVersionsUpdated heard as one line.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/peer/ContentPeer.h"
#include "backend/core/SignInFixture.h"
#include "backend/services/CirrantVersions.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Random.h"

namespace town::test {

using peer::ContentPeer;

// "Update", "Update 0.25", "Success" or "Fail <code> <text>".
class VersionsListener : public CirrantDelegate {
  public:
    void OnFileVersionsUpdated(CirrantState state, const ErrorPtr& error,
                               const std::shared_ptr<CirrantObjectBase>& data) override {
        std::string line = state == CirrantState::Success ? "Success"
                           : state == CirrantState::Fail  ? "Fail"
                                                          : "Update";
        if (error)
            line += " " + std::to_string(error->ErrorCode()) + " " + error->Error().value_or("");
        if (auto value = std::dynamic_pointer_cast<CirrantValue>(data)) {
            progress.push_back(CirrantValue::ToFloat(value));
            line += " progress";
        }
        heard.push_back(line);
    }
    // The reports without the progress ones.
    std::vector<std::string> Results() const {
        std::vector<std::string> results;
        for (const std::string& line : heard)
            if (line != "Update progress") results.push_back(line);
        return results;
    }
    bool Ended() const {
        return std::any_of(heard.begin(), heard.end(), [](const std::string& line) {
            return line.starts_with("Success") || line.starts_with("Fail");
        });
    }
    std::vector<std::string> heard;
    std::vector<float> progress;
};

class VersionsFixture : public SignInFixture {
  public:
    using Files = std::vector<std::pair<std::string, std::string>>;
    static constexpr const char* kContent = "data/Cirrant/Content";

  protected:
    void SetUp() override {
        SignInFixture::SetUp();
        platform::Random::Shared().Seed(7);
        CirrantVersions::SetCampaignGroupSource(nullptr);
        core.RegisterDelegate(versionsListener);
        content_ = temp_.Join(kContent);
        MakeVersions();
    }
    void TearDown() override {
        CirrantVersions::SetCampaignGroupSource(nullptr);
        core.Versions(nullptr);
        SignInFixture::TearDown();
    }

    // A fresh versions object, as after a restart: it reads the manifest the last one saved.
    void MakeVersions() {
        core.WebQueue()->ClearConnections();
        core.Versions(nullptr);
        auto versions = std::make_shared<CirrantVersions>(cdn.Root());
        core.Versions(versions);
        versions->SetVersionServer(cdn.ManifestUrl(), cdn.Root(), content_, "manifest.json");
    }
    CirrantVersions& Versions() { return *core.Versions(); }

    std::string MD5(const std::string& bytes) {
        return CirrantVersions::CalculateMD5Hash(
                   std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
            .value_or("");
    }
    // The local state of a device that applied a manifest: the files and the manifest naming
    // them; the versions object is made again to read it.
    void Installed(int64_t version, const std::string& commit, const std::string& source,
                   const Files& files) {
        ContentPeer::Json contents = ContentPeer::Json::array();
        for (const auto& [name, bytes] : files) {
            temp_.Write(std::string(kContent) + "/" + name, bytes);
            contents.push_back({{"n", name}, {"d", MD5(bytes)}, {"l", 1}});
        }
        ContentPeer::Json manifest = {
            {"version", version}, {"commit", commit}, {"source", source}, {"contents", contents}};
        temp_.Write("data/manifest.json", manifest.dump(1));
        MakeVersions();
    }
    // Runs a check to its final report.
    bool Check(bool updateFiles = true, int maxFrames = 20000) {
        versionsListener->heard.clear();
        core.CheckFilesForUpdates(updateFiles);
        return pump.RunUntil([&] { return versionsListener->Ended(); }, maxFrames, 60.0);
    }
    // Every file below the content folder, name -> bytes.
    std::map<std::string, std::string> OnDisk() const {
        std::map<std::string, std::string> files;
        for (const std::string& path : platform::FileSystem::ListFiles(content_, "*"))
            files[std::filesystem::relative(path, content_).generic_string()] =
                platform::FileSystem::ReadAllText(path).value_or("");
        return files;
    }
    std::string ManifestText() const {
        return platform::FileSystem::ReadAllText(temp_.Join("data/manifest.json"))
            .value_or("(none)");
    }

    std::string content_;
    ContentPeer cdn{backend};
    std::shared_ptr<VersionsListener> versionsListener = std::make_shared<VersionsListener>();
};

}  // namespace town::test
