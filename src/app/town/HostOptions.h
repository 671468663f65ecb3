// The command line of the town host: one table of options, each filling a field.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace town {

class HostOptions {
  public:
    std::string contentFolder;
    std::string dataFolder;
    // Frames to run; the host then prints "frames=N time=T". 0 runs none.
    int64_t frames = 0;
    // Seconds per frame on fake time, above 0 when given; left at 0 (no --dt) it runs on real
    // time.
    double dt = 0.0;
    // A JSON input script replayed as touches and keys, its times counted from the first frame
    // after the start-up; empty for none. In a window its mouse events arrive as the window's
    // own.
    std::string inputScript;
    // After the frames, the last one drawn off screen is written here as a PNG; empty for none.
    std::string screenshot;
    // Frames are drawn in a window (until it is closed when frames is 0).
    bool window = false;
    // A window run plays its sound through the null audio output too (as headless runs do).
    bool mute = false;
    // The screen size; 0 keeps the device's.
    int32_t width = 0;
    int32_t height = 0;
    // The game's start-up road: the session starts in "Authorizing" against a backend, then
    // the own town is loaded and played. Without it the session stays in its first state.
    bool play = false;
    // With play: the backend's address, kept for the sign-in; empty starts the loopback peer
    // in this process.
    std::string backend;
    // With play: the social-network login is opened over the town once it plays (its web view
    // and buttons, for a look at them).
    bool socialLogin = false;
    // --help or -h: the caller prints Usage to standard output and exits 0; the options after
    // it are not read.
    bool help = false;

    // Starts from the defaults: the repository's content folder and the user's data folder.
    HostOptions();

    // Reads argv[1..]; false with Error() set on an unknown option, a missing value or one out
    // of range.
    bool Parse(int argc, char** argv);
    const std::string& Error() const { return error_; }
    static std::string Usage(const std::string& program);

    // $XDG_DATA_HOME/town, else ~/.local/share/town.
    static std::string DefaultDataFolder();

  private:
    struct Option {
        const char* name;
        const char* valueName;  // null for a flag
        const char* help;
        bool (*apply)(HostOptions& options, const std::string& value, std::string& error);
        const char* shortName = nullptr;  // another spelling ("-h"), or null
    };
    static const std::vector<Option>& Table();

    std::string error_;
};

}  // namespace town
