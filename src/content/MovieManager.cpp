/*
 * Builds the movie catalog from two sources: the sheet, read during construction, and the
 * description files, read when LoadMovies is called. Both paths shape a movie as a dictionary,
 * construct a MovieInfo from it and pass it to AddMovie, which keeps dids unique across the two.
 * The unlocked set is separate from the catalog and is not checked against it.
 * UnlockAllMoviesToGamestate leaves that set alone and edits the game state's own list.
 */
#include "content/MovieManager.h"

#include "content/DatabaseManager.h"
#include "content/NumberedRowWalk.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "services/store/Config.h"
#include "services/sync/DebugOperation.h"

namespace town {

namespace {

constexpr const char* kSheetName = "Movies";

// The list's own element kind for a new did, so a typed list accepts it.
Value DidFor(const List& list, int32_t did) {
    switch (list.ElementKind()) {
        case ListKind::Int64:
            return Value(static_cast<int64_t>(did));
        case ListKind::UInt32:
            return Value(static_cast<uint32_t>(did));
        case ListKind::UInt64:
            return Value(static_cast<uint64_t>(did));
        case ListKind::Float:
            return Value(static_cast<float>(did));
        case ListKind::Double:
            return Value(static_cast<double>(did));
        default:
            return Value(did);
    }
}

bool HoldsNumber(const List& list, int32_t did) {
    for (const Value& v : list) {
        if (v.IsNumber() && v.NumberAsDouble() == static_cast<double>(did)) return true;
    }
    return false;
}

}  // namespace

MovieManager::MovieManager() : MovieManager(DatabaseManager::Instance()) {}

// Only a reference to the database is kept, so the database must outlive the manager.
MovieManager::MovieManager(const DatabaseManager& database) : database_(database) {
    LoadMoviesFromSpread();
}

void MovieManager::AddMovie(MovieInfoPtr movie) {
    // The did is copied out first because the pointer is moved into the map below. The explicit
    // count check matters too: emplace on a known key would quietly keep the old movie.
    const int32_t did = movie->Did();
    if (movies.count(did)) throw ArgumentException("Duplicate movie did: " + std::to_string(did));
    movies.emplace(did, std::move(movie));
}

// The constructor has already run this, so a second call on the same filled sheet throws at its
// first did.
void MovieManager::LoadMoviesFromSpread() {
    NumberedRowWalk walk(database_, kSheetName);
    if (!walk.IsValid()) return;
    const int32_t sheet = walk.SheetIndex();
    // Columns are looked up once, before the loop, since they are the same for each row.
    const int32_t didColumn = database_.GetColumnIndexInSheet(sheet, "did");
    const int32_t nameColumn = database_.GetColumnIndexInSheet(sheet, "name");
    const int32_t descriptionColumn = database_.GetColumnIndexInSheet(sheet, "description");
    const int32_t collectColumn = database_.GetColumnIndexInSheet(sheet, "collect name");
    const int32_t movieColumn = database_.GetColumnIndexInSheet(sheet, "movie");
    const int32_t textureColumn = database_.GetColumnIndexInSheet(sheet, "texture");
    NumberedRowWalk::Step step;
    while (walk.Next(step)) {
        auto dict = std::make_shared<Dictionary>(6);
        // Cells come from step.row, the row named by the id, not from step.walkedRow. The keys are
        // those MovieInfo reads, so the sheet's "collect name" column becomes "collect_name".
        dict->Add("did", database_.GetIntCell(sheet, step.row, didColumn));
        dict->Add("name", Value(database_.GetStringCell(sheet, step.row, nameColumn)));
        dict->Add("description",
                  Value(database_.GetStringCell(sheet, step.row, descriptionColumn)));
        dict->Add("collect_name", Value(database_.GetStringCell(sheet, step.row, collectColumn)));
        dict->Add("movie", Value(database_.GetStringCell(sheet, step.row, movieColumn)));
        dict->Add("texture", Value(database_.GetStringCell(sheet, step.row, textureColumn)));
        AddMovie(std::make_shared<MovieInfo>(dict));
    }
}

std::vector<std::string> MovieManager::GetFilesToLoad() const {
    // Config::MOVIE_PATH is the optional file list, not this class's constant of the same name.
    return Config::MOVIE_PATH.value_or(std::vector<std::string>{});
}

void MovieManager::LoadMovies() {
    for (const std::string& file : GetFilesToLoad()) {
        const std::string path = GetFilePathFromString(file);
        MVUtils::DebugLog("Loading movie info: " + path);
        Value parsed;
        try {
            // Both a failed parse and an IOException end as a null value, so the single dictionary
            // check below handles them along with valid JSON that is not an object. Other
            // exceptions, such as one for a duplicate did, leave the method and stop the remaining
            // files.
            if (!Json::TryParse(MVUtils::ReadAllText(path), parsed)) parsed = Value();
        } catch (const IOException&) {
            parsed = Value();
        }
        if (!parsed.IsDictionary()) {
            MVUtils::ErrorLog("Failed to read movie info: " + path);
            continue;
        }
        DictPtr dict = parsed.AsDictionary();
        // Files of another type are skipped without a log line, as they are not errors.
        if (MVUtils::TryLoadString(dict, "type") != std::optional<std::string>("movie")) continue;
        AddMovie(std::make_shared<MovieInfo>(dict));
    }
}

void MovieManager::UnlockMovie(int32_t id) { unlocked.insert(id); }

// The reference points into a MovieInfo held by shared pointer, so adding more movies does not
// move it.
const MovieInfo& MovieManager::GetMovieInfoById(int32_t id) const {
    auto it = movies.find(id);
    if (it == movies.end())
        throw KeyNotFoundException("The given key '" + std::to_string(id) +
                                   "' was not present in the dictionary.");
    return *it->second;
}

void MovieManager::UnlockAllMovies() {
    if (DebugOperation::RefusedInProduction()) return;
    // Covers only the movies loaded so far; one added later needs another call.
    for (const auto& [did, movie] : movies) unlocked.insert(did);
}

void MovieManager::UnlockAllMoviesToGamestate(const DictPtr& gameState) const {
    if (DebugOperation::RefusedInProduction()) return;
    if (!gameState)
        throw NullReferenceException("Object reference not set to an instance of an object.");
    DictPtr farm = gameState->Get("farm").AsDictionary();
    if (!farm)
        throw NullReferenceException("Object reference not set to an instance of an object.");
    ListPtr list;
    if (const Value* existing = farm->Find("movies")) list = existing->AsList();
    if (!list) {
        list = List::Create();
        farm->Set("movies", list);
    }
    for (const auto& [did, movie] : movies) {
        // Existing entries keep their place: with catalog 1, 2, 3 and a list of 1, 3, only 2 is
        // added, giving 1, 3, 2. A repeated call therefore adds nothing for them.
        if (!HoldsNumber(*list, did)) list->Add(DidFor(*list, did));
    }
}

}  // namespace town
