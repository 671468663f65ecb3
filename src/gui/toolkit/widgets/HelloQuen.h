// A demonstration component: at start it hangs two logging listeners on the object's TapButton.
#pragma once

#include "platform/engine/Component.h"

namespace town {

class HelloQuen : public platform::Component {
  public:
    void Start() override;

  private:
    void SayHello();
    void SayFoo();
};

}  // namespace town
