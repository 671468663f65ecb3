// The player's saved game as the own town starts from it: read (with its migration), started
// and saved. A start that is refused, with one of the game's failures or as a save of a newer
// protocol, leaves game.json as it was; after a migration the start writes game.json. The
// started town's text, and what the start wrote, each start again with no migration to a town
// that saves the same text (but for the treasure timers' state, which the start-up save lacks).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "content/StaticContentLoader.h"
#include "economy/treasure/TreasureManager.h"
#include "economy/treasure/TreasureSpawner.h"
#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "gamestate/PersistedActionBuffer.h"
#include "gamestate/Player.h"
#include "services/sync/GamestateMigrator.h"
#include "session/Session.h"
#include "support/FuzzSupport.h"
#include "support/GameFuzzing.h"

namespace {

using town::Game;
using town::GamestateMigrator;
using town::fuzz::Check;
using town::fuzz::GameFuzzing;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, std::string_view bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) town::fuzz::Fail("cannot write " + path);
}

// The game of game.json started as the own town; null when the start is refused.
std::shared_ptr<Game> Start(const std::shared_ptr<town::Player>& player, int32_t& status) {
    GameFuzzing::Rewind();
    // The content load makes the treasure spawners for one game; here every start shares them,
    // so each start first finds them as a fresh load leaves them.
    if (const auto& treasures = GameFuzzing::Loader().TheTreasureManager()) {
        for (const auto& spawner : treasures->TreasureSpawners()) spawner->Stop();
    }
    std::shared_ptr<Game> game;
    try {
        game = Game::LoadFromCache(player, nullptr, GameFuzzing::Loader(), status, nullptr);
        if (!game) return nullptr;
        GameFuzzing::StartTown(game, status);
    } catch (const town::Exception&) {
        GameFuzzing::DropTown(game);
        return nullptr;
    }
    return game;
}

// The saved text without the treasure timers' state.
std::string WithoutTreasureState(const std::string& text) {
    const town::DictPtr state = town::Json::Parse(text).AsDictionary();
    const town::Value* farm = state->Find("farm");
    if (farm && farm->IsDictionary()) farm->AsDictionary()->Remove("treasure_state");
    return town::Json::Write(town::Value(state));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GameFuzzing::LoadContent();
    static const auto player = std::make_shared<town::Player>("fuzz");
    static const std::string path = Game::GamePath(*player).value();
    static const std::string log =
        std::filesystem::path(path).parent_path() / town::PersistedActionBuffer::ACTION_LIST_FILE;
    const std::string_view input = town::fuzz::Text(data, size);
    WriteFile(path, input);
    std::filesystem::remove(log);

    int32_t status = 0;
    std::shared_ptr<Game> game = Start(player, status);
    if (!game) {
        Check(ReadFile(path) == input, "a refused start changed game.json");
        return 0;
    }
    const std::optional<std::string> saved = game->SaveLocally(0, true, true, false);
    Check(saved.has_value(), "a started town does not save");
    const std::string written = ReadFile(path);
    if (status == GamestateMigrator::STATUS_MIGRATION_PERFORMED) {
        Check(written != input, "a migrated save was not written at the start");
    }
    GameFuzzing::DropTown(game);

    // The town's text starts again, with no migration, to a town that saves the same text.
    // So does what the start wrote, but for the treasure timers: they start after the start-up
    // save, so a save without their state draws a new spawn time.
    const std::string withoutTimers = WithoutTreasureState(*saved);
    for (const std::string& text : {*saved, written}) {
        WriteFile(path, text);
        std::filesystem::remove(log);
        game = Start(player, status);
        Check(game != nullptr, "a started town's save does not start again");
        Check(status == GamestateMigrator::STATUS_NO_MIGRATION_PERFORMED,
              "a started town's save is migrated again");
        const std::optional<std::string> again = game->SaveLocally(0, true, true, false);
        Check(again.has_value(), "a town started again does not save");
        if (text == *saved) {
            Check(*again == *saved,
                  "a started town's save starts to a town that saves another text");
        } else {
            Check(WithoutTreasureState(*again) == withoutTimers,
                  "the start-up save starts to a town that saves another text");
        }
        GameFuzzing::DropTown(game);
    }
    return 0;
}
