// What the harnesses of game files share: the demo content loaded once as the host loads it,
// with the game's hooks, a clock that stands still until a frame moves it and a seeded random
// source.
#pragma once

#include <memory>
#include <string>

namespace town {
class Game;
class Session;
class StaticContentLoader;
namespace platform {
class EngineHost;
}
}  // namespace town

namespace town::fuzz {

class GameFuzzing {
  public:
    // Once per process: the scratch data folder with the repository's content folder, the layer
    // hooks, the clock at 2020-01-01 00:00:00 UTC and seed 1, then the host's content load of
    // the demo content (a failure stops the run). Answers the scratch folder.
    static const std::string& LoadContent();
    // The clock back to the start time and the random source back to seed 1, so that every
    // input meets the same time and draws.
    static void Rewind();
    // One host frame of 0.1 s, the clock moved on with it.
    static void LoadingFrame();
    // A play frame of the session's game: the engine, then, when it ran, the world; the clock
    // moved on with it.
    static void PlayFrame();
    // The game started as the loading pipeline starts the own town: the session's player and
    // game, the world, with saving off the loading steps and the expansion slices a loading
    // frame each, a play frame, then saving on, the server save (replaying the log, forced after
    // a migration) and the treasure timers. A failing step's exception passes on.
    static void StartTown(const std::shared_ptr<Game>& game, int32_t migrationStatus);

    // The session and the harness let go of the game, and what its town left in the engine's
    // scene is destroyed: the host runs one town a process, here towns follow each other.
    static void DropTown(std::shared_ptr<Game>& game);

    static Session& TheSession();
    static const StaticContentLoader& Loader();
};

}  // namespace town::fuzz
