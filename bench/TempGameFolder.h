// A fresh game folder for a bench: "content/StreamingAssets" and "data" below a new temporary
// directory, made the game's content and persistent-data folders; removed again at the end.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "foundation/MVUtils.h"
#include "platform/services/Folders.h"

namespace town::bench {

class TempGameFolder {
  public:
    // prefix names the directory ("town-path" -> /tmp/town-path-XXXXXX).
    explicit TempGameFolder(const std::string& prefix) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder from " + pattern);
        root = pattern;
        std::filesystem::create_directories(Shipped());
        std::filesystem::create_directories(root / "data");
        platform::Folders::SetContentFolder((root / "content").string());
        platform::Folders::SetPersistentDataPath((root / "data").string());
        MVUtils::Init();
    }
    ~TempGameFolder() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    TempGameFolder(const TempGameFolder&) = delete;
    TempGameFolder& operator=(const TempGameFolder&) = delete;

    const std::filesystem::path& Root() const { return root; }
    // The shipped content: content/StreamingAssets.
    std::filesystem::path Shipped() const { return root / "content/StreamingAssets"; }
    // Writes text to the shipped file at relative, making its folders.
    void Ship(const std::filesystem::path& relative, std::string_view text) const {
        const std::filesystem::path path = Shipped() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

  private:
    std::filesystem::path root;
};

}  // namespace town::bench
