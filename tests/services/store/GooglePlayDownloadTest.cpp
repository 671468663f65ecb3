// The expansion-file check of the first scene on the fixed-step clock: no external storage, a
// file already there, and a file that the fetch brings later.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/services/ExpansionFiles.h"
#include "platform/services/FileSystem.h"
#include "platform/services/LogSink.h"
#include "services/store/GooglePlayDownload.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace town {
namespace {

using platform::ExpansionFiles;

// Runs the download component on engine frames and records the scene indexes it asks for.
// Started() puts the component on a scene object, hands it a callback that appends to loaded_, and
// runs the first frame, in which the check begins. A test therefore sets the expansion folder, and
// writes the file if it is to be there already, before it calls Started(). What happens later is
// driven by RunFrames alone.
class GooglePlayDownloadTest : public test::EngineFixture {
  protected:
    void TearDown() override {
        EngineFixture::TearDown();
        // The folder and the fetch count are static state, so they would carry over into the next
        // test.
        ExpansionFiles::Reset();
    }
    // The check on its scene object, started by the first frame.
    GooglePlayDownload& Started() {
        object_ = platform::SceneObject::Create("download");
        download_ = object_->AddComponent<GooglePlayDownload>(
            [this](int32_t index) { loaded_.push_back(index); });
        RunFrames(1);
        return *download_;
    }
    void WriteMainFile() {
        platform::FileSystem::WriteAllText(folder_.Path() + "/" + ExpansionFiles::kMainFileName,
                                           "obb");
    }

    test::TempFolder folder_;
    platform::SceneObjectPtr object_;
    std::shared_ptr<GooglePlayDownload> download_;
    std::vector<int32_t> loaded_;
};

TEST_F(GooglePlayDownloadTest, WithoutExternalStorageTheAppStaysInTheFirstScene) {
    GooglePlayDownload& download = Started();
    RunFrames(50);
    EXPECT_FALSE(download.expPath);
    EXPECT_TRUE(loaded_.empty());
    EXPECT_EQ(ExpansionFiles::Fetches(), 0);
    EXPECT_TRUE(logs().Contains(platform::LogLevel::Error, "External storage is not available!"));
}

TEST_F(GooglePlayDownloadTest, APresentFileLoadsTheNextSceneHalfASecondAfterStart) {
    // With 0.125 s a frame, half a second is exactly four frames. After the frame in Started(),
    // three more make 0.375 s with nothing loaded, and the fourth reaches 0.5 s.
    clock().SetStep(0.125);
    ExpansionFiles::SetExpansionFolder(folder_.Path());
    WriteMainFile();
    GooglePlayDownload& download = Started();
    EXPECT_EQ(download.mainPath, folder_.Path() + "/" + ExpansionFiles::kMainFileName);
    EXPECT_EQ(ExpansionFiles::Fetches(), 0);
    RunFrames(3);
    EXPECT_TRUE(loaded_.empty());
    RunFrames(1);
    EXPECT_EQ(loaded_, std::vector<int32_t>{1});
    // Twenty further frames, 2.5 s, show that the load is not repeated.
    RunFrames(20);
    EXPECT_EQ(loaded_.size(), 1u);
}

TEST_F(GooglePlayDownloadTest, AMissingFileIsFetchedAndTheSceneLoadsOnceItIsThere) {
    ExpansionFiles::SetExpansionFolder(folder_.Path());
    GooglePlayDownload& download = Started();
    EXPECT_EQ(ExpansionFiles::Fetches(), 1);
    EXPECT_FALSE(download.mainPath);
    RunFrames(30);
    EXPECT_TRUE(loaded_.empty());

    WriteMainFile();
    RunFrames(5);  // the next check, at most 0.5 s later
    EXPECT_EQ(loaded_, std::vector<int32_t>{1});
    // The count is still 1, so the repeated checks while waiting did not start another fetch.
    EXPECT_EQ(ExpansionFiles::Fetches(), 1);
}

}  // namespace
}  // namespace town
