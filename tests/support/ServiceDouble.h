// Puts a double in a game's service slot for the rest of that game's life and hands it back, so
// a test whose game is its own can change the double's answers while it runs.
#pragma once

#include <memory>
#include <utility>

namespace town::test {

template <class Double, class Service, class... Args>
Double* PutDouble(std::unique_ptr<Service>& slot, Args&&... args) {
    auto made = std::make_unique<Double>(std::forward<Args>(args)...);
    Double* kept = made.get();
    slot = std::move(made);
    return kept;
}

}  // namespace town::test
