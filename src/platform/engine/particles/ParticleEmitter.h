// The older kind of particle source: emits while its emit flag is on and it is enabled.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/PlaybackLog.h"

namespace town::platform {

class ParticleEmitter : public Component {
  public:
    bool emit() const { return emit_; }
    void SetEmit(bool emit);
    // Emitting now: the flag is on and the component is enabled on an active object.
    bool emitting() const { return emit_ && isActiveAndEnabled(); }

    // "emit on" / "emit off".
    std::vector<std::string> Log() const { return log_.Lines(); }
    void ClearLog() { log_.Clear(); }

  private:
    bool emit_ = true;
    PlaybackLog log_;
};

}  // namespace town::platform
