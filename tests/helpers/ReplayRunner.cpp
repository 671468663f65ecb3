// Plays a town script headless as the replay does, for scripts/update-golden and the crash test:
//   replay_runner SCRIPT [--update | --no-compare] [--data DIR] [--trace DIR] [--exit-at N]
//                 [--ops]
// SCRIPT is a path of the source tree. --update writes the expected files instead of comparing
// them; --no-compare plays a script that has none. --data keeps the persistent data folder there
// (laid files and saves stay). --trace copies the player's game.json and actions.json into
// DIR/<N>/ after each completed write of either (an absent file is not copied) and prints
// "durable N" on stderr. --exit-at ends the process with _exit(3) just before the N-th
// operation on a file of the player's folder; --ops prints each such operation as
// "op N <call> <file>". Exits 0 when the script ran (and matched), 1 when it failed, 2 on bad
// arguments.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <mutex>
#include <string>

#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "platform/services/FileSystem.h"
#include "session/LayerHooks.h"
#include "session/SessionStartup.h"
#include "support/ReplayGolden.h"
#include "support/TownScript.h"

namespace {

// What the interposed calls below watch; set once before the script runs.
struct Watch {
    std::string folder;  // the player's folder, ending in '/'
    std::string trace;   // empty: no copies
    long exitAt = 0;     // 0: never
    bool printOps = false;
    long ops = 0;
    long durable = 0;
    bool active = false;
    std::string fdPath[4096];
};
Watch watch;
std::recursive_mutex watchLock;
thread_local bool inside = false;  // the watch's own file work is not watched

template <class F>
F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void Say(const std::string& line) {
    const std::string text = line + "\n";
    ssize_t ignored =
        Real<ssize_t (*)(int, const void*, size_t)>("write")(2, text.data(), text.size());
    (void)ignored;
}

bool Watched(const char* path) {
    return watch.active && !inside && path &&
           std::strncmp(path, watch.folder.c_str(), watch.folder.size()) == 0;
}

std::string NameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// One operation on the player's folder is about to happen.
void Operation(const char* call, const std::string& path) {
    std::lock_guard lock(watchLock);
    ++watch.ops;
    if (watch.printOps) Say("op " + std::to_string(watch.ops) + " " + call + " " + NameOf(path));
    if (watch.exitAt == watch.ops) {
        Say("exit at op " + std::to_string(watch.ops) + " " + call + " " + NameOf(path));
        _exit(3);
    }
}

// A write of game.json or actions.json has completed: both files are copied, then it is said.
void Completed(const std::string& path) {
    const std::string name = NameOf(path);
    if (name != "game.json" && name != "actions.json") return;
    std::lock_guard lock(watchLock);
    ++watch.durable;
    if (!watch.trace.empty()) {
        inside = true;
        using town::platform::FileSystem;
        const std::string copy = watch.trace + "/" + std::to_string(watch.durable);
        FileSystem::CreateDirectory(copy);
        for (const char* file : {"game.json", "actions.json"})
            if (auto bytes = FileSystem::ReadAllBytes(watch.folder + file))
                FileSystem::WriteAllBytes(copy + "/" + file, *bytes);
        inside = false;
    }
    Say("durable " + std::to_string(watch.durable));
}

bool Writes(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND)) != 0; }

void Opened(int fd, const char* path) {
    if (fd >= 0 && fd < 4096) {
        std::lock_guard lock(watchLock);
        watch.fdPath[fd] = path;
    }
}

int OpenWith(const char* call, int (*real)(const char*, int, ...), const char* path, int flags,
             mode_t mode) {
    const bool watched = Watched(path) && Writes(flags);
    if (watched) Operation(call, path);
    const int fd = real(path, flags, mode);
    if (watched) Opened(fd, path);
    return fd;
}

}  // namespace

// The file calls of the process pass through these while the watch is on.
extern "C" {

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = (flags & O_CREAT) ? static_cast<mode_t>(va_arg(args, int)) : 0;
    va_end(args);
    static auto real = Real<int (*)(const char*, int, ...)>("open");
    return OpenWith("open", real, path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = (flags & O_CREAT) ? static_cast<mode_t>(va_arg(args, int)) : 0;
    va_end(args);
    static auto real = Real<int (*)(const char*, int, ...)>("open64");
    return OpenWith("open", real, path, flags, mode);
}

FILE* fopen64(const char* path, const char* mode) {
    static auto real = Real<FILE* (*)(const char*, const char*)>("fopen64");
    const bool watched = Watched(path) && mode && mode[0] != 'r';
    if (watched) Operation("fopen", path);
    FILE* file = real(path, mode);
    if (watched && file) Opened(fileno(file), path);
    return file;
}

FILE* fopen(const char* path, const char* mode) {
    static auto real = Real<FILE* (*)(const char*, const char*)>("fopen");
    const bool watched = Watched(path) && mode && mode[0] != 'r';
    if (watched) Operation("fopen", path);
    FILE* file = real(path, mode);
    if (watched && file) Opened(fileno(file), path);
    return file;
}

ssize_t write(int fd, const void* data, size_t size) {
    static auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
    std::string path;
    if (fd >= 0 && fd < 4096 && watch.active && !inside) {
        std::lock_guard lock(watchLock);
        path = watch.fdPath[fd];
    }
    if (!path.empty()) Operation("write", path);
    return real(fd, data, size);
}

int fsync(int fd) {
    static auto real = Real<int (*)(int)>("fsync");
    std::string path;
    if (fd >= 0 && fd < 4096 && watch.active && !inside) {
        std::lock_guard lock(watchLock);
        path = watch.fdPath[fd];
    }
    if (!path.empty()) Operation("fsync", path);
    return real(fd);
}

// A closed file of the folder opened for writing: actions.json appended or truncated.
static void Closing(int fd, bool done) {
    if (fd < 0 || fd >= 4096 || !watch.active || inside) return;
    std::string path;
    {
        std::lock_guard lock(watchLock);
        path = watch.fdPath[fd];
        if (done) watch.fdPath[fd].clear();
    }
    if (path.empty()) return;
    if (!done) {
        Operation("close", path);
    } else if (NameOf(path) == "actions.json") {
        Completed(path);
    }
}

int close(int fd) {
    static auto real = Real<int (*)(int)>("close");
    Closing(fd, false);
    const int result = real(fd);
    Closing(fd, true);
    return result;
}

int fclose(FILE* file) {
    static auto real = Real<int (*)(FILE*)>("fclose");
    const int fd = file ? fileno(file) : -1;
    Closing(fd, false);
    const int result = real(file);
    Closing(fd, true);
    return result;
}

int rename(const char* from, const char* to) {
    static auto real = Real<int (*)(const char*, const char*)>("rename");
    const bool watched = Watched(to);
    if (watched) Operation("rename", to);
    const int result = real(from, to);
    if (watched && result == 0) Completed(to);
    return result;
}

int unlink(const char* path) {
    static auto real = Real<int (*)(const char*)>("unlink");
    const bool watched = Watched(path);
    if (watched) Operation("unlink", path);
    const int result = real(path);
    if (watched && result == 0) Completed(path);
    return result;
}

int remove(const char* path) {
    static auto real = Real<int (*)(const char*)>("remove");
    const bool watched = Watched(path);
    if (watched) Operation("remove", path);
    const int result = real(path);
    if (watched && result == 0) Completed(path);
    return result;
}

}  // extern "C"

int main(int argc, char** argv) {
    using namespace town;
    std::string script;
    std::string data;
    bool update = false;
    bool compare = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << arg << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--update") {
            update = true;
        } else if (arg == "--no-compare") {
            compare = false;
        } else if (arg == "--data") {
            data = next();
        } else if (arg == "--trace") {
            watch.trace = next();
        } else if (arg == "--exit-at") {
            watch.exitAt = std::stol(next());
        } else if (arg == "--ops") {
            watch.printOps = true;
        } else if (script.empty() && !arg.starts_with("--")) {
            script = arg;
        } else {
            std::cerr << "unknown argument " << arg << "\n";
            return 2;
        }
    }
    if (script.empty()) {
        std::cerr << "usage: replay_runner SCRIPT [--update | --no-compare] [--data DIR] "
                     "[--trace DIR] [--exit-at N] [--ops]\n";
        return 2;
    }
    InstallLayerHooks();
    // The program prepares the process itself, as the test programs do.
    SessionStartup::SetCurrent(SessionStartup::Prepared());
    try {
        test::TownScript loaded = test::TownScript::Load(script);
        if (!data.empty()) {
            platform::FileSystem::CreateDirectory(data);
            char* full = realpath(data.c_str(), nullptr);
            data = full ? full : data;
            std::free(full);
            loaded.Script()->Set("data_folder", data);
            watch.folder = data + "/" + loaded.PlayerId() + "/";
            watch.active = true;
        } else if (!watch.trace.empty() || watch.exitAt > 0 || watch.printOps) {
            std::cerr << "--trace, --exit-at and --ops watch the folder given with --data\n";
            return 2;
        }
        if (!watch.trace.empty()) platform::FileSystem::CreateDirectory(watch.trace);
        if (compare)
            test::ReplayGolden::RunScript(loaded, script, update);
        else
            loaded.Run();
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
