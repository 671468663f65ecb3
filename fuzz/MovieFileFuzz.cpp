// A movie description file: it adds a movie or none (a file that does not read is logged and
// skipped, a movie object without its keys is refused with one of the game's failures). The
// added movie is found by its did and unlocked into the game state once; the same file again is
// refused as a duplicate, with the catalog kept.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "content/DatabaseManager.h"
#include "content/MovieManager.h"
#include "foundation/Exception.h"
#include "services/store/Config.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using town::fuzz::Check;
    static const std::string file = town::fuzz::Setup() + "/data/movie.json";
    static const town::DatabaseManager empty;
    town::fuzz::WriteScratch("data/movie.json", std::span(data, size));
    town::Config::MOVIE_PATH = std::vector<std::string>{file};
    town::MovieManager movies(empty);
    try {
        movies.LoadMovies();
    } catch (const town::Exception&) {
        Check(movies.Movies().empty(), "a refused movie file added a movie");
        return 0;
    }
    Check(movies.Movies().size() <= 1, "one file added more than one movie");
    for (const auto& [did, movie] : movies.Movies()) {
        Check(movies.GetMovieInfoById(did).Did() == did, "a movie is not found by its did");
    }
    const size_t unlocked = town::fuzz::FarmListAfterUnlockingTwice(
        [&movies](const town::DictPtr& state) { movies.UnlockAllMoviesToGamestate(state); },
        "movies");
    Check(unlocked == movies.Movies().size(), "the game state does not hold each movie once");
    if (movies.Movies().empty()) return 0;
    try {
        movies.LoadMovies();
        town::fuzz::Fail("the same movie was added twice");
    } catch (const town::ArgumentException&) {
    }
    Check(movies.Movies().size() == 1, "a refused duplicate changed the catalog");
    return 0;
}
