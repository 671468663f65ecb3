// The emit flag of the older particle sources.
#include "platform/engine/particles/ParticleEmitter.h"

namespace town::platform {

void ParticleEmitter::SetEmit(bool emit) {
    if (emit == emit_) return;
    emit_ = emit;
    log_.Add(emit ? "emit on" : "emit off");
}

}  // namespace town::platform
