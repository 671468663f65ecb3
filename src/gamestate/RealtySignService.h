// Refreshes the terrain's for-sale signs, which face the camera by the presentation's billboard
// rule: the expansion record and the game's object loading ask, the presentation answers.
#pragma once

namespace town {

// Service: a game's services.realtySigns (the game a record applies to, the game loading its
// objects). Without it the signs stay as they are.
class RealtySignService {
  public:
    virtual ~RealtySignService() = default;

    // Refreshes the signs with the camera's standard billboard rule; nothing without a terrain.
    virtual void UpdateRealtySigns() = 0;
};

}  // namespace town
