// The MVUtils texts and links that ask the backend: store-platform texts and the warnings that
// show them, the store-page link and the player's display name.
#include <algorithm>
#include <cctype>

#include "backend/accounts/CirrantPlatform.h"
#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/CirrantInternal.h"
#include "foundation/MVUtils.h"
#include "gui/toolkit/localization/Language.h"
#include "platform/services/UrlOpener.h"
#include "services/sync/KXSettings.h"

namespace town {

namespace {

// Every "{0}" of text replaced by value. Localised texts are filled this way rather than with
// the formatter, so that a stray brace in a translation cannot fail the caller.
std::string FillPlaceholder(std::string text, const std::string& value) {
    for (size_t at = text.find("{0}"); at != std::string::npos;
         at = text.find("{0}", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

// Only web pages may be handed to the address openers.
bool IsWebAddress(const std::string& url) {
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return (head.starts_with("http://") && url.size() > 7) ||
           (head.starts_with("https://") && url.size() > 8);
}

}  // namespace

void MVUtils::TriggerPurchaseWarning() {
    triggerIosUiError(Language::Get("!!PURCHASE_WARNING_TITLE"),
                      AssignStorePlatformText("!!PURCHASE_WARNING_TEXT").value_or(""),
                      Language::Get("!!PURCHASE_WARNING_OK"));
}

void MVUtils::TriggerIAPOfflineWarning() {
    triggerIosUiError(Language::Get("!!IAP_OFFLINE_TITLE"),
                      AssignStorePlatformText("!!IAP_OFFLINE_TEXT").value_or(""),
                      Language::Get("!!PURCHASE_WARNING_OK"));
}

std::optional<std::string> MVUtils::AssignStorePlatformText(const std::optional<std::string>& key) {
    if (!key || key->empty()) return key;
    std::string text = Language::Get(*key);
    if (text.find("{0}") == std::string::npos) return text;
    const char* store = CirrantInternal::PlatformType() == CirrantPlatformType::Amazon
                            ? "!!PLATFORM_AMAZON"
                            : "!!PLATFORM_GOOGLE";
    return FillPlaceholder(std::move(text), Language::Get(store));
}

void MVUtils::GotoAppstore() {
    const std::string url = KXSettings::STORE_APP_URL().value_or("");
    if (!IsWebAddress(url)) {
        WarningLog("Refused to open the store address \"" + url + "\": not an http(s) address");
        return;
    }
    if (CirrantPlatform::OpenURL(url)) return;
    WarningLog("Failed to open " + url + " with native handler");
    platform::UrlOpener::OpenURL(url);
}

std::string MVUtils::GetPlayerName(const CirrantPlayer* player, const std::string& format) {
    std::string name;
    if (player) {
        CirrantLoginType login = player->LoginType();
        if (login != CirrantLoginType::Device && login != CirrantLoginType::Cirrant)
            name = CirrantPlatform::PlatformUserAlias();
        if (name.empty()) name = player->UserTag();
    }
    if (name.empty()) name = CirrantPlatform::DeviceID();
    return FillPlaceholder(format, name);
}

}  // namespace town
