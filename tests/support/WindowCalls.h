// The calls made by the recording actions of the window a town script opened last, in order.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace town::test {

inline std::vector<std::string>& WindowCalls() {
    static std::vector<std::string> calls;
    return calls;
}

// An action that records its name when called.
inline std::function<void()> RecordWindowCall(const std::string& name) {
    return [name] { WindowCalls().push_back(name); };
}

}  // namespace town::test
