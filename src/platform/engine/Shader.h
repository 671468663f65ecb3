// A shader known by name, with the properties it declares and its default render queue.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace town::platform {

class Shader {
  public:
    static constexpr int32_t kGeometryQueue = 2000;

    Shader(std::string name, std::set<std::string> properties, int32_t renderQueue)
        : name_(std::move(name)), properties_(std::move(properties)), renderQueue_(renderQueue) {}

    const std::string& name() const { return name_; }
    int32_t renderQueue() const { return renderQueue_; }
    bool HasProperty(const std::string& property) const { return properties_.count(property) > 0; }

    // The shader of that name; the same object each time. Drawing is headless, so every name is
    // found: a name never declared gets a shader with no declared properties and the geometry
    // queue. An empty name gives none.
    static std::shared_ptr<Shader> Find(const std::string& name);
    // Declares (or redeclares) a shader's properties and queue; later Finds see the new object.
    static std::shared_ptr<Shader> Declare(const std::string& name,
                                           std::set<std::string> properties,
                                           int32_t renderQueue = kGeometryQueue);
    // Forgets every shader (tests).
    static void ResetAll();

  private:
    std::string name_;
    std::set<std::string> properties_;
    int32_t renderQueue_;
};

}  // namespace town::platform
