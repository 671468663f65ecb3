/*
 * Holds the one start-up object that new sessions use and lets a program swap it.
 */
#include "session/SessionStartup.h"

#include <utility>

namespace town {

namespace {

std::shared_ptr<SessionStartup>& Installed() {
    // Built on first use and never null, because SetCurrent turns null into a default start-up.
    static std::shared_ptr<SessionStartup> installed = std::make_shared<SessionStartup>();
    return installed;
}

class PreparedStartup : public SessionStartup {
  public:
    void InitUtilities() override {}
    void MakeCamera(Session&) override {}
    void MakePresentation(Session&) override {}
    void MakeGuiLayers(Session&) override {}
    void InitLanguage() override {}
    void MakePlacements(Session&) override {}
};

}  // namespace

std::shared_ptr<SessionStartup> SessionStartup::Prepared() {
    return std::make_shared<PreparedStartup>();
}

// The reference does not own the start-up: after SetCurrent, it stays valid only while someone
// holds the returned pointer.
SessionStartup& SessionStartup::Current() { return *Installed(); }

std::shared_ptr<SessionStartup> SessionStartup::SetCurrent(
    std::shared_ptr<SessionStartup> startup) {
    return std::exchange(Installed(),
                         startup ? std::move(startup) : std::make_shared<SessionStartup>());
}

}  // namespace town
