#include <gtest/gtest.h>

#include <string>

#include "platform/services/FileSystem.h"
#include "platform/services/FileWriteStream.h"
#include "support/TempFolder.h"

namespace town::platform {
namespace {

TEST(FileSystemTest, JoinInsideRefusesPathsThatLeaveTheRoot) {
    struct Case {
        std::string relative;
        std::optional<std::string> joined;
    };
    const Case cases[] = {
        {"Quests/q.json", "/root/Quests/q.json"},
        {"a..b/c", "/root/a..b/c"},
        {"", "/root"},
        {"../x", std::nullopt},
        {"a/../../x", std::nullopt},
        {"a/..", std::nullopt},
        {"..", std::nullopt},
        {"/etc/x", std::nullopt},
        {"a\\b", std::nullopt},
        {"http://x", std::nullopt},
        {std::string("a\0b", 3), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileSystem::JoinInside("/root", c.relative), c.joined) << c.relative;
    }
    EXPECT_EQ(FileSystem::JoinInside("/root/", "x"), "/root/x");
}

class FileSystemFolderTest : public ::testing::Test {
  protected:
    test::TempFolder temp_;
};

TEST_F(FileSystemFolderTest, ReadTextsKeepRoomAfterTheirEnd) {
    // Empty, short, and across the reader's chunks.
    for (const size_t size : {size_t{0}, size_t{5}, size_t{16384}, size_t{70000}}) {
        std::string text(size, 'a');
        for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + i % 26);
        const std::string path = temp_.Join("t.json");
        ASSERT_TRUE(FileSystem::WriteAllText(path, text));
        const auto read = FileSystem::ReadAllText(path);
        ASSERT_TRUE(read) << size;
        EXPECT_EQ(*read, text) << size;
        EXPECT_GE(read->capacity() - read->size(), FileSystem::kReadRoom) << size;
    }
}

TEST_F(FileSystemFolderTest, WriteFileAtomicReplacesTheWholeFileAndLeavesNoTemporary) {
    const std::string path = temp_.Join("save.json");
    ASSERT_TRUE(FileSystem::WriteFileAtomic(path, std::string_view("a much longer first text")));
    ASSERT_TRUE(FileSystem::WriteFileAtomic(path, std::string_view("short")));
    EXPECT_EQ(FileSystem::ReadAllText(path), "short");
    EXPECT_EQ(FileSystem::ListFiles(temp_.Path(), "*"), std::vector<std::string>{path});

    // A missing folder or a folder in the way fails, and the old content stays.
    EXPECT_FALSE(FileSystem::WriteFileAtomic(temp_.Join("none/x.json"), std::string_view("x")));
    ASSERT_TRUE(FileSystem::CreateDirectory(temp_.Join("dir")));
    EXPECT_FALSE(FileSystem::WriteFileAtomic(temp_.Join("dir"), std::string_view("x")));
    EXPECT_EQ(FileSystem::ListFiles(temp_.Path(), "*"), std::vector<std::string>{path});
}

TEST_F(FileSystemFolderTest, WriteStreamOpensWithoutTruncating) {
    const std::string path = temp_.Join("log.bin");
    ASSERT_TRUE(FileSystem::WriteAllText(path, "abcdef"));
    {
        auto stream = FileWriteStream::Open(path);
        ASSERT_TRUE(stream);
        const uint8_t xy[] = {'X', 'Y'};
        ASSERT_TRUE(stream->Write(xy));
        EXPECT_EQ(stream->Position(), 2);
        EXPECT_EQ(stream->Length(), 6);
    }
    EXPECT_EQ(FileSystem::ReadAllText(path), "XYcdef");

    auto append = FileWriteStream::Open(path, FileWriteStream::Mode::Append);
    const uint8_t z[] = {'Z'};
    ASSERT_TRUE(append->Write(z));
    append->Close();
    EXPECT_EQ(FileSystem::ReadAllText(path), "XYcdefZ");

    FileWriteStream::Open(path, FileWriteStream::Mode::Truncate);
    EXPECT_EQ(FileSystem::ReadAllText(path), "");
    EXPECT_FALSE(FileWriteStream::Open(temp_.Join("none/x")));
}

TEST_F(FileSystemFolderTest, FilesAndFolders) {
    temp_.Write("a/one.json", "1");
    temp_.Write("a/b/two.json", "2");
    temp_.Write("a/b/three.txt", "3");
    EXPECT_EQ(FileSystem::ListFiles(temp_.Join("a"), "*.json"),
              (std::vector<std::string>{temp_.Join("a/b/two.json"), temp_.Join("a/one.json")}));
    EXPECT_EQ(FileSystem::ListFiles(temp_.Join("a"), "*.json", false),
              std::vector<std::string>{temp_.Join("a/one.json")});
    EXPECT_TRUE(FileSystem::ListFiles(temp_.Join("missing"), "*").empty());

    EXPECT_TRUE(FileSystem::Move(temp_.Join("a/one.json"), temp_.Join("a/moved.json")));
    EXPECT_FALSE(FileSystem::Move(temp_.Join("a/moved.json"), temp_.Join("a/b/two.json")));
    EXPECT_EQ(FileSystem::ReadAllText(temp_.Join("a/moved.json")), "1");
    EXPECT_EQ(FileSystem::ReadAllText(temp_.Join("a/b/two.json")), "2");

    EXPECT_TRUE(FileSystem::DeleteFile(temp_.Join("a/moved.json")));
    EXPECT_FALSE(FileSystem::Exists(temp_.Join("a/moved.json")));
    EXPECT_FALSE(FileSystem::ReadAllBytes(temp_.Join("a/moved.json")));
    EXPECT_FALSE(FileSystem::ReadAllText(temp_.Join("a")));  // a folder is not a file

    EXPECT_TRUE(FileSystem::DeleteDirectory(temp_.Join("a")));
    EXPECT_FALSE(FileSystem::Exists(temp_.Join("a")));
    EXPECT_TRUE(FileSystem::CreateDirectory(temp_.Join("x/y/z")));
    EXPECT_TRUE(FileSystem::CreateFile(temp_.Join("x/y/z/f")));
    EXPECT_EQ(FileSystem::ReadAllBytes(temp_.Join("x/y/z/f")), std::vector<uint8_t>{});
}

}  // namespace
}  // namespace town::platform
