// The catalog of every movie, from the sheet "Movies" and the "Video" files, and the unlocked set.
#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "content/MovieInfo.h"
#include "foundation/Dictionary.h"

namespace town {

class DatabaseManager;

class MovieManager {
  public:
    using Catalog = tsl::ordered_map<int32_t, MovieInfoPtr>;

    // The content category of movie description files.
    static constexpr const char* MOVIE_PATH = "Video";

    // An empty catalog and set, then LoadMoviesFromSpread from the game's database.
    MovieManager();
    // The same over the given database.
    explicit MovieManager(const DatabaseManager& database);

    // Fills the catalog from the sheet "Movies", walking its numbered rows. A missing or empty
    // sheet logs an error and adds nothing; a did already in the catalog raises an
    // ArgumentException "Duplicate movie did: " + did, the movies before it kept.
    void LoadMoviesFromSpread();
    // Adds the movies of the "Video" files whose "type" is "movie", in file order. A file that
    // cannot be read or holds no JSON object logs "Failed to read movie info: " + path and is
    // skipped; a known did raises as above.
    void LoadMovies();
    // The file list of the manifest category "Video" (empty before the manifest is read).
    std::vector<std::string> GetFilesToLoad() const;
    std::string GetFilePathFromString(const std::string& filePath) const { return filePath; }

    // Marks the did unlocked, known to the catalog or not.
    void UnlockMovie(int32_t id);
    // An unknown did is a KeyNotFoundException.
    const MovieInfo& GetMovieInfoById(int32_t id) const;
    // A copy of the unlocked set.
    std::unordered_set<int32_t> UnlockedMovies() const { return unlocked; }
    void UnlockAllMovies();
    // Appends every catalog did, in catalog order, that the game state's "farm" -> "movies"
    // list does not hold yet (compared as numbers); makes the list when it is absent.
    void UnlockAllMoviesToGamestate(const DictPtr& gameState) const;

    const Catalog& Movies() const { return movies; }

  private:
    void AddMovie(MovieInfoPtr movie);

    const DatabaseManager& database_;
    std::unordered_set<int32_t> unlocked;
    Catalog movies;
};

}  // namespace town
