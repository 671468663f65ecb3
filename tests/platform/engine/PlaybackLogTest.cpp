// The playback record keeps its most recent lines, oldest first, however long a component runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/PlaybackLog.h"

namespace town::platform {
namespace {

TEST(PlaybackLogTest, KeepsTheNewestLinesInOrderOnceFull) {
    PlaybackLog log;
    const size_t written = PlaybackLog::kMaxLines + 10;
    for (size_t i = 0; i < written; ++i) log.Add("line " + std::to_string(i));
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), PlaybackLog::kMaxLines);
    EXPECT_EQ(lines.front(), "line 10");
    EXPECT_EQ(lines.back(), "line " + std::to_string(written - 1));
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], "line " + std::to_string(10 + i)) << i;

    log.Clear();
    log.Add("again");
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"again"});
}

}  // namespace
}  // namespace town::platform
