/*
 * Turns the command line into the host's settings. One option table drives both Parse, which looks
 * up a row and lets its function store the value, and Usage, which prints the rows. Values are
 * written into the object as they are read, so a failed Parse leaves the earlier ones applied and
 * a message in error_. Rules that tie options together are checked after the last argument, so the
 * order of the options does not matter to them.
 */
#include "app/town/HostOptions.h"

#include <charconv>
#include <cstdlib>

#include "platform/http/UrlCoding.h"

namespace town {

namespace {

// The whole text must be the number.
template <class T>
bool ParseNumber(const std::string& text, T& value, const char* option, std::string& error) {
    // from_chars takes neither leading spaces nor a plus sign and ignores the locale. For "12x" it
    // stops at the x, so end is short of the text's end and the value is refused; an empty text or
    // a number out of range sets ec.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        error = std::string(option) + " needs a number, not " + text;
        return false;
    }
    return true;
}

// Needed after ParseNumber, which accepts a minus sign for signed types.
template <class T>
bool NotNegative(T value, const char* option, std::string& error) {
    if (value >= 0) return true;
    error = std::string(option) + " must not be negative";
    return false;
}

// Real time is asked for by leaving the option out, so a value of 0 is refused.
bool AboveZero(double value, const char* option, std::string& error) {
    // Asked as "above 0" so that NaN, which from_chars can read, is refused as well.
    if (value > 0) return true;
    error = std::string(option) + " must be above 0";
    return false;
}

}  // namespace

// TOWN_SOURCE_DIR is set at build time, so the default content folder does not depend on the
// working directory.
HostOptions::HostOptions()
    : contentFolder(std::string(TOWN_SOURCE_DIR) + "/content"), dataFolder(DefaultDataFolder()) {}

std::string HostOptions::DefaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored. With HOME as /home/me the result is
    // /home/me/.local/share/town; without HOME it is relative to the working directory.
    if (xdg && *xdg == '/') return std::string(xdg) + "/town";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/town";
}

// Built once on the first call, so the pointers Parse takes to its rows stay valid. A row without
// a value name is a flag, and the short name comes last so that rows can leave it out. The
// functions capture nothing and write to the options they are given.
const std::vector<HostOptions::Option>& HostOptions::Table() {
    static const std::vector<Option> table = {
        {"--content", "DIR", "the content folder (application data)",
         [](HostOptions& o, const std::string& v, std::string&) {
             o.contentFolder = v;
             return true;
         }},
        {"--data", "DIR", "the persistent data folder (created when missing)",
         [](HostOptions& o, const std::string& v, std::string&) {
             o.dataFolder = v;
             return true;
         }},
        {"--frames", "N", "frames to run (default 0)",
         [](HostOptions& o, const std::string& v, std::string& error) {
             return ParseNumber(v, o.frames, "--frames", error) &&
                    NotNegative(o.frames, "--frames", error);
         }},
        {"--dt", "SECONDS", "run on fake time, SECONDS per frame (default: real time)",
         [](HostOptions& o, const std::string& v, std::string& error) {
             return ParseNumber(v, o.dt, "--dt", error) && AboveZero(o.dt, "--dt", error);
         }},
        {"--input", "SCRIPT", "replay a JSON input script",
         [](HostOptions& o, const std::string& v, std::string&) {
             o.inputScript = v;
             return true;
         }},
        {"--screenshot", "FILE", "draw the frames off screen and write the last one as a PNG",
         [](HostOptions& o, const std::string& v, std::string&) {
             o.screenshot = v;
             return true;
         }},
        {"--window", nullptr, "draw in a window; with --frames 0 until it is closed",
         [](HostOptions& o, const std::string&, std::string&) {
             o.window = true;
             return true;
         }},
        {"--mute", nullptr, "play no sound in a window (headless runs never do)",
         [](HostOptions& o, const std::string&, std::string&) {
             o.mute = true;
             return true;
         }},
        {"--size", "WxH", "the screen size in pixels (default: the device's)",
         [](HostOptions& o, const std::string& v, std::string& error) {
             // "1280x720" splits at the first x into 1280 and 720, while "1280x720x2" fails
             // because "720x2" is not a number. The missing x is tested first, before the position
             // is used. The message below replaces the one ParseNumber left.
             size_t x = v.find('x');
             if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.width, "--size", error) ||
                 !ParseNumber(v.substr(x + 1), o.height, "--size", error) || o.width < 1 ||
                 o.height < 1 || o.width > 16384 || o.height > 16384) {
                 error = "--size needs WIDTHxHEIGHT from 1x1 to 16384x16384, not " + v;
                 return false;
             }
             return true;
         }},
        {"--play", nullptr, "play the game: sign in, then load and play the own town",
         [](HostOptions& o, const std::string&, std::string&) {
             o.play = true;
             return true;
         }},
        {"--backend", "URL", "with --play: the backend to sign in with (default: one in-process)",
         [](HostOptions& o, const std::string& v, std::string& error) {
             std::optional<platform::UrlCoding::Parts> parts = platform::UrlCoding::Parse(v);
             // The address is parsed only to check its scheme and host; the text is stored as it
             // was given.
             if (!parts || (parts->scheme != "http" && parts->scheme != "https") ||
                 parts->host.empty()) {
                 error = "--backend needs an http or https address, not " + v;
                 return false;
             }
             o.backend = v;
             return true;
         }},
        {"--social-login", nullptr, "with --play: open the social-network login over the town",
         [](HostOptions& o, const std::string&, std::string&) {
             o.socialLogin = true;
             return true;
         }},
        {"--help", nullptr, "print this text and exit",
         [](HostOptions& o, const std::string&, std::string&) {
             o.help = true;
             return true;
         },
         "-h"},
    };
    return table;
}

// Starts at 1 to skip the program's name. Accepts "--frames 60" and "--frames=60" alike, and a
// repeated option overwrites its earlier value.
bool HostOptions::Parse(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool inlineValue = false;
        // Only the first "=" splits, so a URL with "=" in its query stays whole. Short names are
        // not split.
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        const Option* option = nullptr;
        for (const auto& candidate : Table()) {
            if (arg == candidate.name || (candidate.shortName && arg == candidate.shortName))
                option = &candidate;
        }
        if (!option) {
            error_ = "unknown option " + std::string(argv[i]);
            return false;
        }
        if (option->valueName && !inlineValue) {
            if (i + 1 >= argc) {
                error_ = arg + " needs " + option->valueName;
                return false;
            }
            // The next argument is taken whatever it looks like, so "--frames -1" reaches the
            // option's own check and gets its message.
            value = argv[++i];
        } else if (!option->valueName && inlineValue) {
            error_ = arg + " takes no value";
            return false;
        }
        // Catches "--data=" as well as an empty argument after the option.
        if (option->valueName && value.empty()) {
            error_ = arg + " needs " + option->valueName;
            return false;
        }
        if (!option->apply(*this, value, error_)) return false;
        // Help ends the parsing at once: later arguments are not looked at and the combination
        // checks are skipped, but a mistake before it still fails.
        if (help) return true;
    }
    if (!backend.empty() && !play) {
        error_ = "--backend needs --play";
        return false;
    }
    if (socialLogin && !play) {
        error_ = "--social-login needs --play";
        return false;
    }
    // Off screen, the default of 0 frames would leave no last frame to write. A window may run
    // with 0 frames until it is closed, so it is exempt.
    if (!screenshot.empty() && !window && frames < 1) {
        error_ = "--screenshot needs --frames of at least 1";
        return false;
    }
    return true;
}

std::string HostOptions::Usage(const std::string& program) {
    std::string text = "usage: " + program;
    for (const auto& option : Table()) {
        text += " [" + std::string(option.name);
        if (option.valueName) text += " " + std::string(option.valueName);
        text += "]";
    }
    text += "\n";
    for (const auto& option : Table()) {
        std::string left = "  ";
        if (option.shortName) left += std::string(option.shortName) + ", ";
        left += option.name;
        if (option.valueName) left += " " + std::string(option.valueName);
        // resize would cut a longer text, hence the size test. "  --frames N" has 12 characters
        // and gets 8 spaces, so the help texts line up after the extra space.
        if (left.size() < 20) left.resize(20, ' ');
        text += left + " " + option.help + "\n";
    }
    return text;
}

}  // namespace town
