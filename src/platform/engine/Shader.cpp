// The process-wide table of shaders by name.
#include "platform/engine/Shader.h"

#include <map>
#include <mutex>

namespace town::platform {

namespace {

// The mutex guards byName only. Shaders are handed out as shared pointers, so one in use outlives
// its replacement or removal here.
struct Table {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Shader>> byName;
};

// Built on first use, so it is ready even for a call from another static initializer.
Table& TheTable() {
    static Table table;
    return table;
}

}  // namespace

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    if (name.empty()) return nullptr;
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    // Inserts an empty slot for a new name; filling it makes the next Find return the same object.
    auto& slot = t.byName[name];
    if (!slot) slot = std::make_shared<Shader>(name, std::set<std::string>{}, kGeometryQueue);
    return slot;
}

std::shared_ptr<Shader> Shader::Declare(const std::string& name, std::set<std::string> properties,
                                        int32_t renderQueue) {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    auto shader = std::make_shared<Shader>(name, std::move(properties), renderQueue);
    t.byName[name] = shader;
    return shader;
}

void Shader::ResetAll() {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    t.byName.clear();
}

}  // namespace town::platform
