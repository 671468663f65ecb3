/*
 * Records what the game asks of the help desk and answers one request, the unread count, with a
 * message posted through the engine. Install supplies the configuration that names the receiver,
 * and the two count setters supply the text that is sent. One mutex guards all the state, and the
 * getters return copies.
 */
#include "platform/services/HelpDesk.h"

#include <utility>

#include "platform/engine/Engine.h"

namespace town::platform {

void HelpDesk::Install(std::string apiKey, std::string domain, std::string appId,
                       std::map<std::string, std::string> config) {
    std::lock_guard lock(mutex_);
    // Replaces the configuration as a whole, so keys of an earlier installation do not survive.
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
    // Copied out under the lock so that the engine is called without it; the mutex is not
    // recursive, and holding it there would tie it to the engine's own locking.
    std::string target;
    std::string count;
    {
        std::lock_guard lock(mutex_);
        // Counted before the checks below, so requests that get no answer are included.
        ++unreadCountRequests_;
        if (!installed_) return;
        auto found = installation_.config.find(kCallbackObjectKey);
        if (found == installation_.config.end()) return;
        target = found->second;
        count = unreadAnswer_;
    }
    // With no current engine the answer is dropped, not kept for later.
    if (Engine* engine = Engine::Current())
        engine->PostMessage(std::move(target), kUnreadCountMethod, std::move(count));
}

void HelpDesk::SetUnreadMessageCount(int32_t count) {
    // Must not lock here: the method it calls takes the same non-recursive mutex.
    SetUnreadMessageAnswer(std::to_string(count));
}

void HelpDesk::SetUnreadMessageAnswer(std::string answer) {
    std::lock_guard lock(mutex_);
    unreadAnswer_ = std::move(answer);
}

int32_t HelpDesk::UnreadCountRequests() const {
    std::lock_guard lock(mutex_);
    return unreadCountRequests_;
}

void HelpDesk::Login(std::string identifier, std::string name, std::string email) {
    std::lock_guard lock(mutex_);
    calls_.push_back(Call{"login", std::move(identifier), std::move(name), std::move(email), {}});
}

void HelpDesk::ShowFAQs(Options options) {
    std::lock_guard lock(mutex_);
    calls_.push_back(Call{"faq", {}, {}, {}, std::move(options)});
}

void HelpDesk::ShowConversation(Options options) {
    std::lock_guard lock(mutex_);
    calls_.push_back(Call{"conversation", {}, {}, {}, std::move(options)});
}

std::vector<HelpDesk::Call> HelpDesk::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

}  // namespace town::platform
