// What can be loaded on request: sprites load their mesh, atlases their description.
#pragma once

namespace town::Quen {

class ILoadable {
  public:
    virtual ~ILoadable() = default;
    virtual void Load() = 0;
};

}  // namespace town::Quen
