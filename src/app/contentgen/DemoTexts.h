// The demo languages' texts: the keys the game's code and screens ask for, in each language.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

namespace town::contentgen {

struct DemoLanguage {
    std::string_view code;  // "EN", "DE", "RU", "LatAm"
    std::vector<std::pair<std::string_view, std::string_view>> entries;
};

const std::vector<DemoLanguage>& DemoLanguages();

}  // namespace town::contentgen
