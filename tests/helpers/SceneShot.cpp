// Draws the demo town off screen with world objects put into it as the world places them
// (buildings, a decoration, debris, a resident and the land-slot sign), optionally with a GUI
// test screen of the toolkit, the save-choice screen or the start-up loading screen over it, and
// writes the last frame as a PNG.
//   town_scene_shot OUT.png [--frames N] [--gui | --save-choice | --loading]
// Exit 0 when written, 1 on a failure, 2 when nothing can be drawn off screen (no EGL or GL).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "content/EntityManager.h"
#include "gamestate/Game.h"
#include "gamestate/Player.h"
#include "gui/screens/KXUIBuilder.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Texture2D.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/ViewCamera.h"
#include "platform/services/FileSystem.h"
#include "presentation/KXCamera.h"
#include "session/LayerHooks.h"
#include "session/SessionStartup.h"
#include "session/states/GameStarting.h"
#include "support/GuiTestScreen.h"
#include "support/TestTown.h"
#include "world/grid/Terrain.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"

namespace {

using namespace town;

struct Placed {
    EntityType kind;
    int32_t did;
    float x, y;  // world units
};

// clang-format off
constexpr Placed kObjects[] = {
    {EntityType::BUILDING, 10,  40,  160},  // House
    {EntityType::BUILDING, 30,  240, 40},   // Cottage
    {EntityType::BUILDING, 50,  300, 160},  // Apple tree
    {EntityType::DEBRIS,   301, 160, 40},   // Rock
    {EntityType::DEBRIS,   302, 200, 90},   // Weeds
    {EntityType::RESIDENT, 201, 220, 160},  // Gardener
};
// clang-format on

// The save-choice screen as the account resolution fills it: a server save at level 12 and a
// device save at level 15 played a day earlier, so the device box is marked.
void PushSaveChoice(Session& session) {
    KXUIBuilder::SaveGameChoice c;
    c.message1 = "scene";
    c.message3 = "!!SAVE_GAME_ALERT4";
    c.message2 = "!!SAVE_GAME_TEXT2";
    c.server = {"!!SAVE_GAME_SAVE_ON_SERVER", "12", "4200", "35", "", "2019-12-31 21:05:00",
                "!!SAVE_GAME_KEEP_AND_PLAY",  [] {}};
    c.local = {"!!SAVE_GAME_SAVE_ON_DEVICE", "15", "900", "12", "", "2019-12-30 09:30:00",
               "!!SAVE_GAME_LINK_AND_PLAY",  [] {}};
    if (!KXUIBuilder::MakeAndPushSaveGameScreen(&session, c))
        throw std::runtime_error("no save-choice screen");
}

int Run(const std::string& out, int frames, bool gui, bool saveChoice, bool loading) {
    std::string error;
    std::unique_ptr<platform::OffscreenContext> context = platform::OffscreenContext::Create(error);
    if (!context) {
        std::fprintf(stderr, "town_scene_shot: cannot draw off screen: %s\n", error.c_str());
        return 2;
    }
    platform::Screen::SetResolution(512, 384);
    auto owned = std::make_unique<platform::GlRenderer>();
    platform::GlRenderer* renderer = owned.get();
    InstallLayerHooks();
    // The program prepares the process itself, as the test programs do.
    SessionStartup::SetCurrent(SessionStartup::Prepared());
    test::TestTown town(0.1, 1577836800, 1, std::move(owned));
    const std::string player = "scene";
    platform::FileSystem::CreateDirectory(Player::CACHE_ROOT() + player);
    platform::FileSystem::WriteFileAtomic(
        *Player::PlayerCacheFile(player, "game.json"),
        *platform::FileSystem::ReadAllText(std::string(TOWN_SOURCE_DIR) +
                                           "/tests/gamestate/fixtures/game.json"));
    Game& game = town.LoadGame(player);
    Simulation& world = *town.World();
    for (const Placed& p : kObjects) {
        std::shared_ptr<Simulated> object =
            world.CreateSimulated(p.kind, p.did, platform::Vector2(p.x, p.y));
        object->SetFootprint(&world, true);
        object->SetVisible(true);
        // What the kinds' first states show.
        object->DisplayState("default");
    }
    game.terrain->UpdateRealtySigns(game.entities->GetDisplayControllerManager(),
                                    &KXCamera::BillboardDefinition, game);
    town.Frame();
    platform::SceneObjectPtr view =
        platform::MakeViewCamera(KXCamera::CameraDirectionDefinition(), KXCamera::CameraUp());
    std::unique_ptr<test::GuiTestScreen> screen;
    if (gui) {
        screen = std::make_unique<test::GuiTestScreen>();
        town.Frame();  // the main view's library loads its atlases and fonts
        screen->Build();
    } else if (saveChoice) {
        town.Frame();
        PushSaveChoice(town.TheSession());
    } else if (loading) {
        town.Frame();  // as above
        Session::GameStarting::CreateLoadingScreen(town.TheSession(), true, "starting_progress",
                                                   false);
    }
    // The frames drawn, counted after the first one that placed everything.
    for (int i = gui || saveChoice || loading ? 1 : 0; i < frames; ++i) town.Frame();
    std::vector<uint8_t> png = renderer->ScreenTexture()->EncodeToPNG();
    if (png.empty() || !platform::FileSystem::WriteFileAtomic(out, png)) {
        std::fprintf(stderr, "town_scene_shot: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: town_scene_shot OUT.png [--frames N] [--gui | --save-choice | "
                     "--loading]\n");
        return 1;
    }
    int frames = 1;
    bool gui = false;
    bool saveChoice = false;
    bool loading = false;
    for (int i = 2; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) {
            frames = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--gui") {
            gui = true;
        } else if (arg == "--save-choice") {
            saveChoice = true;
        } else if (arg == "--loading") {
            loading = true;
        } else {
            std::fprintf(stderr, "town_scene_shot: unknown argument %s\n", argv[i]);
            return 1;
        }
    }
    try {
        return Run(argv[1], frames, gui, saveChoice, loading);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "town_scene_shot: %s\n", e.what());
        return 1;
    }
}
