// The social-network login of the player: whether the player is logged in there.
#pragma once

namespace town {

// Least form: nobody is logged in until the social login is built.
class KXFacebookManager {
  public:
    static KXFacebookManager* Instance() {
        static KXFacebookManager instance;
        return &instance;
    }
    bool FacebookLoggedIn() const { return false; }
};

}  // namespace town
