// The screens' reward row service with the resource textures answered by the test.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "gui/screens/ScreenRewardRows.h"

namespace town::test {

class ResourceTextureRows : public ScreenRewardRows {
  public:
    explicit ResourceTextureRows(std::function<std::string(int32_t did)> texture)
        : texture_(std::move(texture)) {}

    std::string ResourceTexture(Session&, int32_t resourceDid) override {
        return texture_(resourceDid);
    }

  private:
    std::function<std::string(int32_t did)> texture_;
};

}  // namespace town::test
