// What field readers get while an object template is read: asset loading and object references.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/resources/AssetFormats.h"

namespace town::platform {

// A reference to an object of the template being read, by the number it got when read.
struct ReferenceId {
    int32_t id = -1;  // -1: none
};

class TemplateReadContext {
  public:
    explicit TemplateReadContext(const AssetFormats::Context& assets) : assets_(assets) {}

    // Loads the resources that fields refer to.
    const AssetFormats::Context& assets() const { return assets_; }
    // Records a reference to the object at `path` (names from the template's root, "/"
    // between them; "" is the root itself). The template checks every path once it is read.
    ReferenceId AddReference(std::string path, std::string place) {
        references_.push_back({std::move(path), std::move(place)});
        return ReferenceId{static_cast<int32_t>(references_.size() - 1)};
    }

    struct Reference {
        std::string path;
        std::string place;  // where in the file it was written, for errors
    };
    const std::vector<Reference>& references() const { return references_; }
    // The place of the value being read, set by the template reader for AddReference.
    std::string place;

  private:
    const AssetFormats::Context& assets_;
    std::vector<Reference> references_;
};

}  // namespace town::platform
