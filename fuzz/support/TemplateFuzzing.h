// What the template and bundle harnesses share: a scene to make copies in, and the copies a
// template makes, checked and destroyed at once.
#pragma once

#include <memory>

#include "platform/engine/resources/ObjectTemplate.h"

namespace town::fuzz {

class TemplateFuzzing {
  public:
    // Copies the template, then copies that copy; each copy has as many objects as the
    // template, and destroying both leaves the scene as empty as before.
    static void CheckCopies(const std::shared_ptr<platform::ObjectTemplate>& original);
};

}  // namespace town::fuzz
