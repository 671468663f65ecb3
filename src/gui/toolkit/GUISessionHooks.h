// How GUI dialogs ask the session they are shown in for the game's managers, the sound player,
// the guidance's next pass and the game's services, through the services installed at start-up
// (see docs/ARCHITECTURE.md); without them dialogs get no managers and nothing plays.
#pragma once

#include <string>

#include "foundation/ServiceRegistry.h"
#include "gui/toolkit/GuiSessionService.h"
#include "guidance/GuidanceRequestService.h"
#include "presentation/SoundService.h"

namespace town {

struct GUISessionHooks {
    using Managers = GuiSessionService::Managers;

    static Managers ManagersOfSession(Session* session) {
        GuiSessionService* service = ServiceRegistry<GuiSessionService>::Installed();
        return session && service ? service->ManagersOf(*session) : Managers();
    }
    // Null without a session, its game or the service.
    static GameServices* ServicesOfSession(Session* session) {
        GuiSessionService* service = ServiceRegistry<GuiSessionService>::Installed();
        return session && service ? service->ServicesOf(*session) : nullptr;
    }
    // Plays the sound on the player, or on the process-wide one when none is given; nothing
    // plays while no sound service is installed.
    static void Play(SoundEffectManager* player, const std::string& soundId) {
        if (SoundService* sounds = ServiceRegistry<SoundService>::Installed())
            sounds->Play(player, soundId);
    }
    // Asks the session's guidance to process its steps on the next frame.
    static void RequestGuidanceProcess(Session& session) {
        if (GuidanceRequestService* guidance = ServiceRegistry<GuidanceRequestService>::Installed())
            guidance->RequestProcess(session);
    }
};

}  // namespace town
