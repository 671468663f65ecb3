// The replay runner started as a process of its own, as scripts/update-golden starts it: each
// run gets fresh process-wide state (tag counter, identity source), so a script plays the same
// alone or after others.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/FileSystem.h"

extern char** environ;

namespace town::test {

struct RunnerProcess {
    int status = -1;     // waitpid's status; -1 when it did not start
    std::string err;     // what it printed on stderr
    double seconds = 0;  // how long it ran

    bool Exited(int code) const {
        return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == code;
    }

    // Runs the runner with the arguments, its stderr kept in errFile; with killAfter above 0
    // it is killed (SIGKILL) after that many seconds.
    static RunnerProcess Run(std::vector<std::string> args, const std::string& errFile,
                             double killAfter = 0) {
        args.insert(args.begin(), TOWN_REPLAY_RUNNER);
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        RunnerProcess run;
        const auto begin = std::chrono::steady_clock::now();
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        if (spawned != 0) return run;
        if (killAfter > 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(killAfter));
            kill(pid, SIGKILL);
        }
        waitpid(pid, &run.status, 0);
        run.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        run.err = platform::FileSystem::ReadAllText(errFile).value_or("");
        return run;
    }
};

}  // namespace town::test
