// Hook slots of the fixture tree, still to convert.
#pragma once

#include <functional>

struct Hooks {
    static inline std::function<void()> Ask;
};
