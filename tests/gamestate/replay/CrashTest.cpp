// The saved game survives the process dying at any moment: runs of a large town killed at
// random instants or stopped just before one file operation leave a folder that loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "gamestate/replay/LargeTown.h"
#include "gamestate/replay/RunnerProcess.h"
#include "platform/services/FileSystem.h"
#include "support/ReplayGolden.h"
#include "support/TempFolder.h"

namespace town::test {
namespace {

using platform::FileSystem;

constexpr const char* kPlayer = "crash-player";
constexpr const char* kPlay = "tests/gamestate/replay/crash/crash_town.json";
constexpr const char* kVerify = "tests/gamestate/replay/crash/crash_verify.json";
constexpr int kKilledRuns = 52;
constexpr int kParallel = 4;
// The town's first copies stand in the world; the rest of its megabyte is stashed.
constexpr int kPlacedRounds = 10;

std::string Read(const std::string& path) { return FileSystem::ReadAllText(path).value_or(""); }

// The runner on a script over a data folder, without expected files.
RunnerProcess Start(const std::string& script, const std::string& data, const std::string& errFile,
                    std::vector<std::string> extra, double killAfter = 0) {
    std::vector<std::string> args = {script, "--data", data, "--no-compare"};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunnerProcess::Run(args, errFile, killAfter);
}

int LastDurable(const std::string& err) {
    int last = 0;
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("durable ")) last = std::stoi(line.substr(8));
    return last;
}

class CrashTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The town as the game left it: a large saved state and three records not yet saved.
        const LargeTown town = LargeTown::Make(7, 1 << 20, 3, kPlacedRounds);
        FileSystem::CreateDirectory(Copy(0));
        FileSystem::WriteAllText(Copy(0) + "/game.json", town.game);
        FileSystem::WriteAllText(Copy(0) + "/actions.json", town.actions);
    }

    // Reference copy k: 0 the start, then the copies the traced run made.
    std::string Copy(int k) const {
        return k == 0 ? temp_.Join("start") : temp_.Join("reference/trace/" + std::to_string(k));
    }
    // A fresh data folder holding the starting town.
    std::string Fresh(const std::string& name) const {
        const std::string data = temp_.Join(name);
        FileSystem::CreateDirectory(data + "/" + kPlayer);
        for (const char* file : {"game.json", "actions.json"})
            FileSystem::WriteAllText(data + "/" + kPlayer + "/" + file, Read(Copy(0) + "/" + file));
        return data;
    }

    // The folder of a stopped run: only the game's files and at most one temporary one; both
    // files as reference copy k or k + 1 left them; then a verification run loads it, saves,
    // plays and quits with an empty log. Returns the failures.
    std::string CheckStopped(const std::string& what, const std::string& data, int k,
                             int copies) const {
        std::string failures;
        const std::string folder = data + "/" + kPlayer;
        int temporary = 0;
        for (const std::string& path : FileSystem::ListFiles(folder, "*", false)) {
            const std::string name = path.substr(path.find_last_of('/') + 1);
            if (name == "game.json" || name == "actions.json" || name == "timestamp" ||
                name == "lastETag")
                continue;
            if (name.find(".tmp-") != std::string::npos && ++temporary == 1) continue;
            failures += what + ": stray file " + name + "\n";
        }
        const std::string game = Read(folder + "/game.json");
        const std::string actions = Read(folder + "/actions.json");
        bool matched = false;
        for (int copy = k; copy <= std::min(k + 1, copies) && !matched; ++copy)
            matched = game == Read(Copy(copy) + "/game.json") &&
                      actions == Read(Copy(copy) + "/actions.json");
        if (!matched)
            failures += what + ": the files are neither copy " + std::to_string(k) + " nor " +
                        std::to_string(k + 1) + "\n";
        const RunnerProcess verify = Start(kVerify, data, data + "/verify.err", {});
        if (!verify.Exited(0))
            failures += what + ": the verification run failed:\n" + verify.err + "\n";
        else if (!Read(folder + "/actions.json").empty())
            failures += what + ": actions.json is not empty after the verification run\n";
        return failures;
    }

    TempFolder temp_;
};

TEST_F(CrashTest, AKilledOrStoppedGameLeavesAFolderThatLoads) {
    // The reference run: every completed write copied, every file operation listed.
    const std::string refData = Fresh("reference/data");
    const RunnerProcess reference = Start(kPlay, refData, temp_.Join("reference.err"),
                                          {"--trace", temp_.Join("reference/trace"), "--ops"});
    ASSERT_TRUE(reference.Exited(0)) << reference.err;
    const int copies = LastDurable(reference.err);
    ASSERT_GE(copies, 4) << reference.err;
    // The operations of the start-up save and of the first periodic save: up to the second
    // replacement of game.json.
    std::vector<int> ops;
    int startupCopies = 0;  // the copies the start-up save made
    {
        std::istringstream lines(reference.err);
        int renames = 0;
        for (std::string line; std::getline(lines, line) && renames < 2;) {
            if (line.starts_with("durable ")) startupCopies = std::stoi(line.substr(8));
            if (!line.starts_with("op ")) continue;
            ops.push_back(std::stoi(line.substr(3)));
            if (line.ends_with(" rename game.json")) ++renames;
        }
        ASSERT_EQ(renames, 2) << reference.err;
    }

    const unsigned seed = std::getenv("TOWN_CRASH_SEED")
                              ? static_cast<unsigned>(std::stoul(std::getenv("TOWN_CRASH_SEED")))
                              : std::random_device{}();
    std::cout << "crash test seed " << seed << " (TOWN_CRASH_SEED repeats it); reference run "
              << reference.seconds << " s, " << copies << " copies, " << ops.size()
              << " operations stopped at\n";
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> instant(0.05, reference.seconds);
    struct Job {
        std::string name;
        double killAfter;
        int exitAt;
    };
    std::vector<Job> jobs;
    for (int i = 0; i < kKilledRuns; ++i)
        jobs.push_back({"killed" + std::to_string(i), instant(random), 0});
    for (int op : ops) jobs.push_back({"exit" + std::to_string(op), 0, op});

    std::mutex lock;
    std::string failures;
    int afterAWrite = 0;  // killed runs that had finished a write first
    size_t next = 0;
    auto worker = [&] {
        for (;;) {
            Job job;
            {
                std::lock_guard guard(lock);
                if (next == jobs.size()) return;
                job = jobs[next++];
            }
            const std::string data = Fresh(job.name);
            std::vector<std::string> extra = {"--trace", data + "/trace"};
            if (job.exitAt) extra.insert(extra.end(), {"--exit-at", std::to_string(job.exitAt)});
            const RunnerProcess run = Start(kPlay, data, data + "/run.err", extra, job.killAfter);
            std::string failure;
            if (job.exitAt && !run.Exited(3))
                failure = job.name + ": did not stop at its operation:\n" + run.err + "\n";
            else
                failure = CheckStopped(
                    job.name + (job.killAfter ? " at " + std::to_string(job.killAfter) + " s" : ""),
                    data, LastDurable(run.err), copies);
            std::lock_guard guard(lock);
            failures += failure;
            if (!job.exitAt && LastDurable(run.err) > 0) ++afterAWrite;
        }
    };
    std::vector<std::thread> workers;
    for (int i = 0; i < kParallel; ++i) workers.emplace_back(worker);
    for (std::thread& thread : workers) thread.join();
    EXPECT_EQ(failures, "");
    std::cout << afterAWrite << " of " << kKilledRuns << " killed runs had written\n";

    // The start-up save replays the records, writes game.json, then empties the log: the town
    // before it, after the write and after each step of the emptying loads to one game.
    std::string verified;
    for (int copy = 0; copy <= startupCopies; ++copy) {
        const std::string data = temp_.Join("copy" + std::to_string(copy));
        FileSystem::CreateDirectory(data + "/" + kPlayer);
        for (const char* file : {"game.json", "actions.json"})
            FileSystem::WriteAllText(data + "/" + kPlayer + "/" + file,
                                     Read(Copy(copy) + "/" + file));
        const RunnerProcess verify = Start(kVerify, data, data + "/verify.err", {});
        ASSERT_TRUE(verify.Exited(0)) << "copy " << copy << ": " << verify.err;
        const std::string game =
            ReplayGolden::CanonicalGame(Read(data + "/" + kPlayer + "/game.json"));
        if (copy == 0)
            verified = game;
        else
            EXPECT_EQ(ReplayGolden::Diff(verified, game), "") << "copy " << copy;
    }
}

}  // namespace
}  // namespace town::test
