// The preference file: whatever it holds, the store reads what it can and saves it; the saved
// file reads back to values that save to the same text.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>

#include "platform/services/Preferences.h"
#include "support/FuzzSupport.h"

namespace {

std::string SavedText(const std::string& path) {
    town::fuzz::Check(town::platform::Preferences::Save(), "the preferences are not saved");
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using town::platform::Preferences;
    static const std::string path = town::fuzz::Setup() + "/data/" + Preferences::kFileName;
    town::fuzz::WriteScratch(std::string("data/") + Preferences::kFileName, std::span(data, size));
    Preferences::Reload();
    const std::string first = SavedText(path);
    Preferences::Reload();
    town::fuzz::Check(SavedText(path) == first, "the saved preferences save to another text");
    return 0;
}
