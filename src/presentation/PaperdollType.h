// The kinds of paperdoll (Paperdoll::PaperdollType), apart so that loaders can name them.
#pragma once

#include <cstdint>

namespace town {

enum class PaperdollType : int32_t { Character = 0, Building = 1, Other = 2 };

}  // namespace town
