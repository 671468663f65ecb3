#include "platform/services/AdService.h"

#include <mutex>

namespace town::platform {

namespace {

std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::string>& Recorded() {
    static std::vector<std::string> milestones;
    return milestones;
}

}  // namespace

void AdService::RecordMilestone(std::string_view placement) {
    std::lock_guard lock(Mutex());
    Recorded().emplace_back(placement);
}

std::vector<std::string> AdService::Milestones() {
    std::lock_guard lock(Mutex());
    return Recorded();
}

void AdService::Reset() {
    std::lock_guard lock(Mutex());
    Recorded().clear();
}

}  // namespace town::platform
