/*
 * Throws a caught exception again as its own kind with a longer message, testing its dynamic type
 * against a fixed list, one kind per recursion step. A kind outside the list becomes a plain
 * Exception.
 */
#include "foundation/RaisePrefixed.h"

#include <utility>

#include "foundation/NotImplementedException.h"

namespace town {

namespace {

// Derived kinds come before their bases.
template <class Kind, class... Rest>
[[noreturn]] void RaiseSameKind(const Exception& error, std::string message) {
    // The cast also accepts types derived from Kind, so a base listed too early would catch them
    // and lose the narrower type.
    if (dynamic_cast<const Kind*>(&error) != nullptr) throw Kind(std::move(message), error.Clone());
    if constexpr (sizeof...(Rest) > 0) {
        RaiseSameKind<Rest...>(error, std::move(message));
    } else {
        throw Exception(std::move(message), error.Clone());
    }
}

}  // namespace

void RaisePrefixed(const Exception& error, const std::string& prefix) {
    RaiseSameKind<EndOfStreamException, IOException, KeyNotFoundException, NullReferenceException,
                  InvalidCastException, FormatException, OverflowException, ArgumentException,
                  InvalidOperationException, AssertionException, NotImplementedException>(
        error, prefix + error.Message());
}

}  // namespace town
