/*
 * Supplies the parts of PropertyBag that need no template parameter: readable type names, the cast
 * error and the 32-bit range check that the header's Read and GetObject call.
 */
#include "world/simulation/entities/PropertyBag.h"

#include <cxxabi.h>

#include <cstdlib>
#include <limits>

#include "foundation/Exception.h"

namespace town {

std::string PropertyBag::TypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // The text is copied into name before the buffer is freed; a failed demangling falls back to
    // the raw name.
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    // Drop namespaces and enclosing classes, but not inside template arguments.
    size_t end = name.find('<');
    // Searching backwards from the first '<' turns town::Cost into Cost and
    // std::vector<town::Cost> into vector<town::Cost>.
    size_t cut = name.rfind("::", end == std::string::npos ? std::string::npos : end);
    if (cut != std::string::npos) name.erase(0, cut + 2);
    return name;
}

void PropertyBag::ThrowCast(std::string_view key, const Value& value, std::string_view wanted) {
    throw InvalidCastException("Property '" + std::string(key) + "' holds " + value.KindName() +
                               ", not " + std::string(wanted) + ".");
}

// 4294967295 passes and 4294967296 throws, so a stored value is never silently cut to its low 32
// bits.
uint32_t PropertyBag::CheckUInt32(uint64_t value, std::string_view key) {
    if (value > std::numeric_limits<uint32_t>::max())
        throw OverflowException(
            "Property '" + std::string(key) +
            "' is too large for an unsigned 32-bit value: " + std::to_string(value));
    return static_cast<uint32_t>(value);
}

}  // namespace town
