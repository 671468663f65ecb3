#include "world/simulation/Simulated.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>
#include <utility>

#include "foundation/Exception.h"

namespace town {

namespace {

// The last name of a demangled class name, outside any template arguments
// ("town::Simulated::Building::PlacingAction" gives "PlacingAction").
std::string PlainClassName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<' || c == '(') ++depth;
        if (c == '>' || c == ')') --depth;
        if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

}  // namespace

std::string Simulated::StateAction::ToString() const { return PlainClassName(typeid(*this)); }

Simulated::Simulated([[maybe_unused]] Simulation& world, EntityPtr entity,
                     [[maybe_unused]] const platform::Vector2& position)
    : entity(std::move(entity)) {
    if (!this->entity) throw NullReferenceException("Simulated needs an entity");
}

void Simulated::Push(CommandPtr command) { commands.push_back(std::move(command)); }

}  // namespace town
