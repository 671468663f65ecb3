// The file locator's source order, name handling and readers.
#include <gtest/gtest.h>

#include "foundation/ResourceUtils.h"
#include "platform/services/FileSystem.h"
#include "support/ContentFolders.h"

namespace town {
namespace {

using platform::FileSystem;
using RU = ResourceUtils;

class ResourceUtilsTest : public test::ContentFoldersTest {};

TEST(ResourceUtilsNamesTest, CropAndSplitNames) {
    // A lone slash and a double slash both come down to an empty text, while a null offset stays
    // null and does not turn into an empty one.
    const std::pair<std::optional<std::string>, std::optional<std::string>> crops[] = {
        {"/a/b/", "a/b"}, {"/", ""}, {"//", ""},
        {"a", "a"},       {"", ""},  {std::nullopt, std::nullopt}};
    for (const auto& [offset, cropped] : crops)
        EXPECT_EQ(RU::CropOffsetPath(offset), cropped) << offset.value_or("null");
    EXPECT_EQ(RU::FileNameWithoutExtension("a.b/c"), "a");
    EXPECT_EQ(RU::FileNameWithoutExtension("dir/x"), "dir/x");
    EXPECT_EQ(RU::FileNameWithoutPath("a/b/c.txt"), "c.txt");
    EXPECT_EQ(RU::FileNameWithoutPath("c.txt"), "c.txt");
    // 0x105 cut to its low 8 bits is 5, and both bits of 5 are set in 7. Below, 1 and 3 share a
    // bit, but the other bit of 3 is not in 1, so sharing one bit is not enough.
    EXPECT_TRUE(RU::_CheckKey(7, 0x105));  // only the lowest 8 bits of the option count
    EXPECT_FALSE(RU::_CheckKey(1, 3));
}

TEST_F(ResourceUtilsTest, SourcesAnswerInTheirFixedOrder) {
    temp_.Write("data/dir/both.txt", "p");
    Shipped("dir/both.txt", "s");
    Shipped("dir/shipped.txt", "s");
    struct Case {
        const char* name;
        std::optional<std::string> offset;
        int32_t options;
        bool check;
        std::optional<std::string> path;
        int32_t source;
    };
    const std::string persistent = temp_.Join("data/");
    const std::string streamed = temp_.Join("content/StreamingAssets/");
    // With options 7 the data folder is asked first, then StreamingAssets, then resources:
    // both.txt answers source 1, shipped.txt source 4, none.txt source 2. A resource path is
    // answered even with the check on and no such file, and without its extension, so x.txt gives
    // dir/x. With the check off, the first permitted folder answers unseen. Source 128 comes with
    // a null path, for nothing found and for refused names. One slash before an offset is
    // accepted, two are not.
    const Case cases[] = {
        {"x.txt", "dir/", 2, true, "dir/x", 2},
        {"both.txt", "/dir/", 6, true, streamed + "dir/both.txt", 4},
        {"both.txt", "dir", 7, true, persistent + "dir/both.txt", 1},
        {"shipped.txt", "dir", 7, true, streamed + "dir/shipped.txt", 4},
        {"none.txt", "dir", 5, true, std::nullopt, 128},
        {"none.txt", "dir", 7, true, "dir/none", 2},
        {"none.txt", "dir", 1, false, persistent + "dir/none.txt", 1},
        {"none.txt", "dir", 12, false, streamed + "dir/none.txt", 4},
        {"none.txt", "dir", 8, false, std::nullopt, 128},
        {"../data/dir/both.txt", "dir", 7, false, std::nullopt, 128},
        {"both.txt", "//data", 7, false, std::nullopt, 128},
        {"a\\b.txt", std::nullopt, 2, false, std::nullopt, 128},
    };
    for (const Case& c : cases) {
        // No row expects 0, so a call that left the source unset would show.
        int32_t source = 0;
        EXPECT_EQ(RU::GetFilePath(c.name, c.offset, c.options, c.check, source), c.path)
            << c.name << " " << c.options;
        EXPECT_EQ(source, c.source) << c.name << " " << c.options;
    }
    EXPECT_TRUE(log_.Contains(platform::LogLevel::Error, "Refused content path: a\\b.txt"));
}

TEST_F(ResourceUtilsTest, ReadersGiveTheFoundBytesOrNull) {
    temp_.Write("data/p.bin", "abc");
    temp_.Write("data/empty.bin", "");
    temp_.Write("content/Resources/res/r.bytes", "xyz");
    // The extension is passed without its dot and joined to the name, so this finds p.bin.
    auto reader = RU::GetFileStream("p", std::nullopt, "bin");
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->ReadAllBytes(), (std::vector<uint8_t>{'a', 'b', 'c'}));
    // The resource is found although the name carries its extension and the offset has no slash.
    auto resource = RU::GetFileStream("r.bytes", "res", std::nullopt, RU::FileSys_Resources);
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resource->ReadAllBytes(), (std::vector<uint8_t>{'x', 'y', 'z'}));
    EXPECT_EQ(RU::GetFileStream(std::nullopt), nullptr);
    EXPECT_EQ(RU::GetFileStream("gone.bin", std::nullopt, std::nullopt, 1), nullptr);

    // The file exists but holds no bytes, and the raw reader treats that like a missing file.
    EXPECT_EQ(RU::GetRawFileStream("empty.bin"), nullptr);
    auto raw = RU::GetRawFileStream("p.bin");
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*raw), {}), "abc");

    EXPECT_EQ(RU::GetVersionedFileBytes("p", "bin"), (std::vector<uint8_t>{'a', 'b', 'c'}));
    // A missing resource gives null bytes, not an empty vector.
    EXPECT_EQ(RU::GetFileBytes("missing", "res", "bytes", 2), std::nullopt);
}

TEST_F(ResourceUtilsTest, WritePathsAndMetaFilesStayPut) {
    EXPECT_EQ(RU::GetWritePath("f.json", "/dir/", 0), temp_.Join("data/dir/f.json"));
    EXPECT_EQ(RU::GetWritePath("f.json", std::nullopt, 0), temp_.Join("data/f.json"));
    // dir/../f.json would still land inside the data folder, yet a name that climbs is refused
    // outright with a null path.
    EXPECT_EQ(RU::GetWritePath("../f.json", "dir", 0), std::nullopt);
    EXPECT_EQ(RU::GetWritePath("f.json", "//..", 0), std::nullopt);

    temp_.Write("old.txt.meta", "m");
    temp_.Write("new.txt.meta", "stale");
    // The new path comes first, the old one second, both without the .meta ending. With the flag
    // set the old meta file is moved: it replaces the stale one and is gone from its former place.
    RU::CopyMeta(temp_.Join("new.txt"), temp_.Join("old.txt"), true);
    EXPECT_EQ(FileSystem::ReadAllText(temp_.Join("new.txt.meta")), "m");
    EXPECT_FALSE(FileSystem::FileExists(temp_.Join("old.txt.meta")));
}

}  // namespace
}  // namespace town
