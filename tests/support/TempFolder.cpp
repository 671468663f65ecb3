/*
 * Makes a uniquely named folder, fills it on request and deletes it on destruction; the test
 * fixture points the process-wide folders into it.
 */
#include "support/TempFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/services/Folders.h"

namespace town::test {

TempFolder::TempFolder() {
    std::string pattern = "/tmp/town-test-XXXXXX";
    // mkdtemp replaces the X's in place, so path_ is taken only afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // With the error code, a failed removal is ignored instead of throwing from the destructor.
    std::filesystem::remove_all(path_, ec);
}

void TempFolder::Write(const std::string& relative, const std::string& content) const {
    std::filesystem::path file = Join(relative);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << content;
}

void TempFolderTest::SetUp() {
    std::filesystem::create_directories(temp_.Join("content/Resources"));
    std::filesystem::create_directories(temp_.Join("content/StreamingAssets"));
    std::filesystem::create_directories(temp_.Join("data"));
    platform::Folders::Reset();
    platform::Folders::SetContentFolder(temp_.Join("content"));
    platform::Folders::SetPersistentDataPath(temp_.Join("data"));
}

// Runs before temp_ is destroyed, so the folders stop pointing there first.
void TempFolderTest::TearDown() { platform::Folders::Reset(); }

}  // namespace town::test
