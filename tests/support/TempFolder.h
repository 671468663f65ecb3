// A fresh folder under /tmp for one test, removed with everything in it afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace town::test {

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    // Path() + "/" + relative.
    std::string Join(const std::string& relative) const { return path_ + "/" + relative; }
    // Writes a file below the folder, creating its parent folders.
    void Write(const std::string& relative, const std::string& content) const;

  private:
    std::string path_;
};

// A test whose persistent, content and resources folders lie in a temp folder; the folders are
// reset afterwards.
class TempFolderTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    TempFolder temp_;
};

}  // namespace town::test
