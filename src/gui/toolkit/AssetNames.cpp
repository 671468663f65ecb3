// Refusing names that would leave the folder they are looked up in.
#include "gui/toolkit/AssetNames.h"

#include <string>

#include "foundation/MVUtils.h"

namespace town {

bool AssetNames::IsPlain(std::string_view name, std::string_view what) {
    if (name.empty()) return false;
    // Without separators a ".." can only be the whole name.
    bool plain =
        name.find_first_of("/\\:") == std::string_view::npos && name != "." && name != "..";
    if (!plain) {
        MVUtils::ErrorLog(Value("Refused " + std::string(what) + " name: " + std::string(name)));
    }
    return plain;
}

}  // namespace town
