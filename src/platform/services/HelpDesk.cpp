#include "platform/services/HelpDesk.h"

#include <utility>

#include "platform/engine/Engine.h"

namespace town::platform {

void HelpDesk::Install(std::string apiKey, std::string domain, std::string appId,
                       std::map<std::string, std::string> config) {
    std::lock_guard lock(mutex_);
    installation_ =
        Installation{std::move(apiKey), std::move(domain), std::move(appId), std::move(config)};
    installed_ = true;
}

bool HelpDesk::IsInstalled() const {
    std::lock_guard lock(mutex_);
    return installed_;
}

HelpDesk::Installation HelpDesk::TheInstallation() const {
    std::lock_guard lock(mutex_);
    return installation_;
}

void HelpDesk::RequestUnreadMessageCount() {
    std::string target;
    std::string count;
    {
        std::lock_guard lock(mutex_);
        ++unreadCountRequests_;
        if (!installed_) return;
        auto found = installation_.config.find(kCallbackObjectKey);
        if (found == installation_.config.end()) return;
        target = found->second;
        count = std::to_string(unreadCount_);
    }
    if (Engine* engine = Engine::Current())
        engine->PostMessage(std::move(target), kUnreadCountMethod, std::move(count));
}

void HelpDesk::SetUnreadMessageCount(int32_t count) {
    std::lock_guard lock(mutex_);
    unreadCount_ = count;
}

int32_t HelpDesk::UnreadCountRequests() const {
    std::lock_guard lock(mutex_);
    return unreadCountRequests_;
}

}  // namespace town::platform
