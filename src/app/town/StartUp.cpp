/*
 * Runs the steps the host needs before its first frame. Hooks and plug-ins are registered first,
 * then settings, file lists, utilities and the start language are loaded inside one try block, and
 * last a summary goes to standard output. main sets the data folders and calls MVUtils::Init
 * before this, and it ends the process with code 1 when the result is false.
 */
#include "app/town/StartUp.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/accounts/CirrantPlatformAndroid.h"
#include "foundation/CommonUtils.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/localization/LanguageCode.h"
#include "platform/services/LinuxDevicePlugin.h"
#include "platform/services/LinuxLocalizationPlugin.h"
#include "platform/services/PhonePlugin.h"
#include "platform/services/SystemOpener.h"
#include "services/store/Config.h"
#include "services/sync/KXSettings.h"
#include "session/LayerHooks.h"

namespace town {

namespace {

// The Config list of a manifest category.
const std::optional<std::vector<std::string>>* CategoryList(std::string_view category) {
    // The result points at the static optional itself, so the caller can tell an unknown category
    // (null) from a list that is not set (an empty optional).
    if (category == Config::FEATURE_DATA_PATH_SA) return &Config::FEATURE_DATA_PATH;
    if (category == Config::MOVIE_PATH_SA) return &Config::MOVIE_PATH;
    if (category == Config::QUESTS_PATH_SA) return &Config::QUESTS_PATH;
    if (category == Config::TASKS_PATH_SA) return &Config::TASKS_PATH;
    if (category == Config::BLUEPRINT_DIRECTORY_PATH_SA) return &Config::BLUEPRINT_DIRECTORY_PATH;
    if (category == Config::TERRAIN_PATH_SA) return &Config::TERRAIN_PATH;
    return nullptr;
}

}  // namespace

bool RunStartUp() {
    InstallLayerHooks();
    // On the desktop the phone's plug-in is the Linux stand-in, and links open through xdg-open.
    platform::PhonePlugin::SetClass(CirrantPlatformAndroid::kPluginClass,
                                    std::make_shared<platform::LinuxDevicePlugin>());
    platform::PhonePlugin::SetClass(platform::LinuxLocalizationPlugin::kClassName,
                                    std::make_shared<platform::LinuxLocalizationPlugin>());
    platform::SystemOpener::Install();
    try {
        KXSettings::Init();
        MVUtils::RefreshSAFiles();
        CommonUtils::Init();
        // The start language before anything asks for a text: the new town's first texts (its
        // purchase warning, the buildings' taskbar lines) are looked up while it starts.
        if (Language::CurrentLanguage() == LanguageCode::N)
            Language::Init(MVUtils::GetPersistentAssetsPath());
    } catch (const Exception& ex) {
        // Only the project's own Exception type ends here; another exception type would leave the
        // function and main as well.
        std::fprintf(stderr, "town: %s\n", ex.ToString().c_str());
        return false;
    }

    std::printf("store: %s\n", KXSettings::StoreName().value_or("(none)").c_str());
    std::printf("bundle version: %s\n", KXSettings::BundleVersion().c_str());
    for (std::string_view category : Config::SA_FILES) {
        const auto* list = CategoryList(category);
        // An unknown category and an unset list both count as 0, so the line is still printed.
        size_t count = list && *list ? (*list)->size() : 0;
        // A string_view need not end in a zero byte, so its length is passed as the precision,
        // which printf expects as an int.
        std::printf("%.*s: %zu files\n", static_cast<int>(category.size()), category.data(), count);
    }
    std::printf("texture level: %s\n", CommonUtils::LevelName(CommonUtils::TextureLod()));
    return true;
}

}  // namespace town
