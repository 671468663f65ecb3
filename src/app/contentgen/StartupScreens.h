// The start-up screens: the splash atlases and the templates of the loading screens, the
// social-login offer and its age gate.
#pragma once

#include <filesystem>
#include <string>

#include "app/contentgen/DemoAtlases.h"
#include "app/contentgen/DemoScreens.h"

namespace town::contentgen {

// The main view's atlas index of each splash atlas, as its template lists them.
inline constexpr int kSplashBgAtlas = 2;
inline constexpr int kSplashBgWendleAtlas = 3;
inline constexpr int kLocalizedLogoAtlas = 4;
// The save-choice screen's atlas, which start-up unloads once a game is chosen.
inline constexpr int kSaveGameAtlas = 5;

// A sprite of the save-choice atlas's box picture, drawn at the size.
std::string SaveGameBoxSprite(int w, int h);

// Writes the three splash atlases, the save-choice atlas and the four templates under resources;
// the templates' other sprites point at the button atlas frames of frameOf.
bool WriteStartupScreens(const std::filesystem::path& resources, const FrameOf& frameOf,
                         const WriteFile& write);

}  // namespace town::contentgen
