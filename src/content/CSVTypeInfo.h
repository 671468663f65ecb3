// One column of a typed sheet: its type code and its name.
#pragma once

#include <cstdint>
#include <string>

namespace town {

struct CSVTypeInfo {
    // Type codes of the type line's letters.
    static constexpr int32_t kText = 0;     // s
    static constexpr int32_t kInteger = 1;  // i
    static constexpr int32_t kFloat = 2;    // f
    static constexpr int32_t kOther = 3;    // any other letter: the column stays empty

    int32_t id = kOther;
    std::string colName;

    bool operator==(const CSVTypeInfo&) const = default;
};

}  // namespace town
