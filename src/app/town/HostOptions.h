// The command line of the town host: one table of options, each filling a field.
#pragma once

#include <string>
#include <vector>

namespace town {

class HostOptions {
  public:
    std::string contentFolder;
    std::string dataFolder;

    // Starts from the defaults: the repository's content folder and the user's data folder.
    HostOptions();

    // Reads argv[1..]; false with Error() set on an unknown option or a missing value.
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
    };
    static const std::vector<Option>& Table();

    std::string error_;
};

}  // namespace town
