// A content check in a helper process killed with SIGKILL, at a stalled file and at seeded random
// moments: every file keeps its old or its new bytes, never a part, and the next run fetches only
// what the manifest does not yet record and ends with the new version.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <set>
#include <thread>

#include "backend/services/VersionsFixture.h"

extern char** environ;

namespace town::test {

using peer::ContentPeer;
namespace {

class CirrantVersionsKillTest : public VersionsFixture {
  protected:
    static constexpr int kFiles = 12;

    static std::string Old(int i) { return "old bytes of file " + std::to_string(i); }
    static std::string New(int i) {
        return std::string(2000 + 500 * i, static_cast<char>('a' + i)) + std::to_string(i);
    }
    static std::string Name(int i) { return "f" + std::to_string(i); }

    void SetUp() override {
        VersionsFixture::SetUp();
        Files files;
        for (int i = 0; i < kFiles; ++i) files.push_back({Name(i), New(i)});
        cdn.SetManifest(cdn.Manifest(6, "c6", "s1", files));
    }
    void Reinstall() {
        Files old;
        for (int i = 0; i < kFiles; ++i) old.push_back({Name(i), Old(i)});
        std::filesystem::remove_all(temp_.Join("data"));
        Installed(5, "c5", "s1", old);
    }
    pid_t Spawn() {
        const std::string helper = TOWN_CONTENT_CHECK_HELPER;
        const std::string root = cdn.Root();
        const std::string data = temp_.Join("data");
        char* args[] = {const_cast<char*>(helper.c_str()), const_cast<char*>(root.c_str()),
                        const_cast<char*>(data.c_str()), nullptr};
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, helper.c_str(), nullptr, nullptr, args, environ), 0);
        return pid;
    }
    static int Wait(pid_t pid) {
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    // After a kill: each file holds its old or its new bytes, and the manifest never vouches
    // for new bytes a file does not hold (it may still name the old digest of a file replaced
    // just before the kill, which is then fetched again). Answers the digests still to fetch.
    std::set<std::string> CheckKilledState() {
        std::map<std::string, std::string> disk = OnDisk();
        MakeVersions();
        std::set<std::string> missing;
        for (int i = 0; i < kFiles; ++i) {
            const std::string& bytes = disk[Name(i)];
            EXPECT_TRUE(bytes == Old(i) || bytes == New(i)) << Name(i) << " holds a part";
            const std::optional<std::string> recorded = Versions().GetFileHash(Name(i));
            EXPECT_TRUE(recorded == MD5(bytes) || recorded == MD5(Old(i))) << Name(i);
            if (recorded != MD5(New(i))) missing.insert(MD5(New(i)));
        }
        return missing;
    }
    // Runs the helper to its end and checks what it fetched and left.
    void Resume(const std::set<std::string>& missing) {
        cdn.ClearRequests();
        // A run that was killed after it finished leaves nothing to do.
        ASSERT_EQ(Wait(Spawn()), missing.empty() ? 3 : 0);
        const std::vector<std::string> requested = cdn.RequestedDigests();
        EXPECT_EQ(std::set<std::string>(requested.begin(), requested.end()), missing);
        std::map<std::string, std::string> disk = OnDisk();
        ASSERT_EQ(disk.size(), static_cast<size_t>(kFiles));  // no side file either
        for (int i = 0; i < kFiles; ++i) EXPECT_EQ(disk[Name(i)], New(i)) << Name(i);
        MakeVersions();
        EXPECT_EQ(Versions().VersioningVersion(), 6);
    }
};

TEST_F(CirrantVersionsKillTest, KilledWhileAFileStalls) {
    Reinstall();
    const std::string stalled = MD5(New(6));
    cdn.FaultFile(stalled, ContentPeer::Fault::Stall, 1);
    const pid_t pid = Spawn();
    for (int i = 0; i < 2000; ++i) {
        const std::vector<std::string> requested = cdn.RequestedDigests();
        if (std::find(requested.begin(), requested.end(), stalled) != requested.end()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(pid, SIGKILL);
    EXPECT_EQ(Wait(pid), -SIGKILL);
    backend.Release();
    const std::set<std::string> missing = CheckKilledState();
    EXPECT_TRUE(missing.count(stalled));
    Resume(missing);
}

TEST_F(CirrantVersionsKillTest, KilledAtTenSeededRandomMoments) {
    std::mt19937 random(20261227);
    std::uniform_int_distribution<int> moment(0, 250);
    for (int run = 0; run < 10; ++run) {
        const int ms = moment(random);
        SCOPED_TRACE("killed after " + std::to_string(ms) + " ms");
        Reinstall();
        // A cut and a wrong download on the way: the old bytes must survive both.
        cdn.FaultFile(MD5(New(run % kFiles)), ContentPeer::Fault::Truncate, 1);
        cdn.FaultFile(MD5(New((run + 5) % kFiles)), ContentPeer::Fault::WrongBytes, 1);
        const pid_t pid = Spawn();
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        kill(pid, SIGKILL);
        Wait(pid);
        cdn.ClearFaults();
        Resume(CheckKilledState());
    }
}

}  // namespace
}  // namespace town::test
