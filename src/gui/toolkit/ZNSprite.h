// The mesh sprite under every GUI drawable. So far what touch bodies follow: the mesh and the
// event fired after each mesh update.
#pragma once

#include <memory>

#include "gui/toolkit/EventDispatcher.h"
#include "platform/engine/Component.h"
#include "platform/engine/Mesh.h"

namespace town {

class ZNSprite : public platform::Component {
  public:
    // The built mesh; none before the first build.
    std::shared_ptr<platform::Mesh> mesh;
    // Fired after each mesh update that went through.
    EventDispatcher<> MeshUpdateEvent;
};

}  // namespace town
