// The rewarded-ad manager: ad placements and their rewards.
#pragma once

namespace town {

class Session;

// So far it only keeps the session; the ad service's reward event and the ad scopes are taken up
// once rewarded ads are built.
class KXUpsightADManager {
  public:
    explicit KXUpsightADManager(Session* session) : session(session) {}

    // The session whose game the rewards go to; not owned.
    Session* session;
};

}  // namespace town
