// The movie catalog from a fixture sheet and "Video" files, and the unlocked movies.
#include <gtest/gtest.h>

#include "content/DatabaseManager.h"
#include "content/MovieManager.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "services/store/Config.h"
#include "services/sync/KXSettings.h"
#include "support/ContentFolders.h"
#include "support/ProductionBuild.h"

namespace town {
namespace {

using platform::LogLevel;

// Maps the sheet name "Movies" to its file. The second line, "names", is not read as data, so rows
// start on the third.
constexpr const char* kLookUp = "s_name,s_file\nnames\nMovies,Movies.csv\n";
// Ends after the same kind of filler line, so a test's rows can be appended directly. The cells of
// each row must follow this column order.
constexpr const char* kHeader =
    "i_id,i_did,s_name,s_description,s_collect name,s_movie,s_texture\ncolumns\n";

// Each test first loads a sheet into db_, then builds a MovieManager from it. The order matters
// because the constructor reads the sheet: rows added later would not be in the catalog. Movies
// from files come in separately, through LoadMovies.
class MovieManagerTest : public test::ContentFoldersTest {
  protected:
    // Loads a database whose "Movies" sheet has the given rows.
    void LoadSheet(const std::string& rows) {
        Shipped("Spreadsheets/Database_LookUp.csv", kLookUp);
        Shipped("Spreadsheets/Movies.csv", std::string(kHeader) + rows);
        db_.Initialize();
        // ASSERT_TRUE needs a function returning void, and on failure it leaves only LoadSheet,
        // not the calling test.
        ASSERT_TRUE(db_.LoadDatabaseFromCSV("Database_LookUp.csv"));
    }
    // Writes each text under "Video/" and makes Config::MOVIE_PATH list exactly these files, in
    // the given order. The list is static and is replaced, not extended, so call this before
    // LoadMovies.
    void VideoFiles(const std::vector<std::pair<std::string, std::string>>& files) {
        std::vector<std::string> paths;
        for (const auto& [name, text] : files) {
            Shipped("Video/" + name, text);
            paths.push_back(ShippedPath("Video/" + name));
        }
        Config::MOVIE_PATH = paths;
    }

    DatabaseManager db_;
};

TEST_F(MovieManagerTest, ReadsTheSheetByItsNumberedRows) {
    LoadSheet(
        "0,7,movie_a,desc_a,collect_a,a.mp4,a.png\n"
        "1,9,movie_b,desc_b,collect_b,b.mp4\n");
    MovieManager movies(db_);
    ASSERT_EQ(movies.Movies().size(), 2u);
    // The lookup goes by i_did, not by i_id: the row numbered 0 is found as 7.
    const MovieInfo& a = movies.GetMovieInfoById(7);
    EXPECT_EQ(a.Name(), "movie_a");
    EXPECT_EQ(a.Description(), "desc_a");
    EXPECT_EQ(a.CollectName(), "collect_a");
    EXPECT_EQ(a.MovieFile(), "a.mp4");
    EXPECT_EQ(a.MovieInfoTexture(), "a.png");
    // A row without its texture cell gives no picture name.
    EXPECT_EQ(movies.GetMovieInfoById(9).MovieInfoTexture(), std::nullopt);
    // No row has did 8, and the lookup raises instead of returning an empty movie.
    EXPECT_THROW(movies.GetMovieInfoById(8), KeyNotFoundException);
}

TEST_F(MovieManagerTest, DuplicateDidInTheSheetRaises) {
    LoadSheet(
        "0,7,movie_a,d,c,a.mp4,a.png\n"
        "1,7,movie_b,d,c,b.mp4,b.png\n");
    // The constructor itself raises, so the manager is built inside the try. A catch is used
    // because the message, which names the repeated did, is checked too.
    try {
        MovieManager movies(db_);
        FAIL() << "no failure";
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.Message(), "Duplicate movie did: 7");
    }
}

TEST_F(MovieManagerTest, MissingSheetLeavesTheCatalogEmpty) {
    // The lookup sheet is valid but names only "Other", so the database loads and just the movie
    // sheet is absent. The constructor then logs an error and does not raise.
    Shipped("Spreadsheets/Database_LookUp.csv", "s_name,s_file\nnames\nOther,Other.csv\n");
    Shipped("Spreadsheets/Other.csv", "i_id\nx\n0\n");
    db_.Initialize();
    ASSERT_TRUE(db_.LoadDatabaseFromCSV("Database_LookUp.csv"));
    MovieManager movies(db_);
    EXPECT_TRUE(movies.Movies().empty());
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "Cannot find database with sheet name: Movies"));
}

TEST_F(MovieManagerTest, LoadMoviesAddsMovieFilesOnly) {
    KXSettings::ConsoleLoggingEnabled = true;
    LoadSheet("0,7,movie_a,d,c,a.mp4,a.png\n");
    // Only b.json becomes a movie. c.json has another type and is passed over, while d.json is an
    // array, not an object, and gives an error line without making LoadMovies raise. With did 7
    // from the sheet, that makes two movies.
    VideoFiles({
        {"b.json", R"({"type": "movie", "did": 9, "name": "n9", "collect_name": "c9",
                      "description": "d9", "movie": "m9.mp4", "texture": null})"},
        {"c.json", R"({"type": "sound", "did": 10, "name": "n", "collect_name": "c",
                      "description": "d", "movie": "m", "texture": "t"})"},
        {"d.json", "[1, 2]"},
    });
    MovieManager movies(db_);
    movies.LoadMovies();
    EXPECT_EQ(movies.Movies().size(), 2u);
    EXPECT_EQ(movies.GetMovieInfoById(9).MovieFile(), "m9.mp4");
    // A JSON null reads the same as a missing texture cell in the sheet.
    EXPECT_EQ(movies.GetMovieInfoById(9).MovieInfoTexture(), std::nullopt);
    EXPECT_EQ(movies.Movies().count(10), 0u);
    EXPECT_TRUE(
        log_.Contains(LogLevel::Info, "Loading movie info: " + ShippedPath("Video/b.json")));
    EXPECT_TRUE(log_.Contains(LogLevel::Error,
                              "Failed to read movie info: " + ShippedPath("Video/d.json")));
}

TEST_F(MovieManagerTest, DuplicateDidInAFileRaisesAndKeepsEarlierMovies) {
    LoadSheet("0,7,movie_a,d,c,a.mp4,a.png\n");
    const char* movie9 = R"({"type": "movie", "did": 9, "name": "n", "collect_name": "c",
                            "description": "d", "movie": "m", "texture": "t"})";
    // The first file adds did 9 and the second collides with it. Nothing is rolled back, so 7 from
    // the sheet and 9 from b.json remain.
    VideoFiles({{"b.json", movie9}, {"c.json", movie9}});
    MovieManager movies(db_);
    EXPECT_THROW(movies.LoadMovies(), ArgumentException);
    EXPECT_EQ(movies.Movies().size(), 2u);
    EXPECT_EQ(movies.GetFilesToLoad().size(), 2u);
}

TEST_F(MovieManagerTest, UnlockedSet) {
    LoadSheet("0,7,movie_a,d,c,a.mp4,a.png\n1,9,movie_b,d,c,b.mp4,b.png\n");
    MovieManager movies(db_);
    // Unlocking 7 twice leaves one entry, and 1234 is accepted although no movie in the catalog
    // has that did.
    movies.UnlockMovie(7);
    movies.UnlockMovie(7);
    movies.UnlockMovie(1234);
    auto copy = movies.UnlockedMovies();
    EXPECT_EQ(copy, (std::unordered_set<int32_t>{7, 1234}));
    copy.insert(55);
    EXPECT_EQ(movies.UnlockedMovies().count(55), 0u);
    // Adds the catalog's dids, 7 and 9, to what is already unlocked, so 1234 stays.
    movies.UnlockAllMovies();
    EXPECT_EQ(movies.UnlockedMovies(), (std::unordered_set<int32_t>{7, 9, 1234}));
}

// The debug menu's unlock-everything changes nothing in a production build.
TEST_F(MovieManagerTest, UnlockingAllIsRefusedInProduction) {
    // The catalog needs a movie here: with none, unlocking everything would change nothing in any
    // build.
    LoadSheet("0,7,movie_a,d,c,a.mp4,a.png\n");
    MovieManager movies(db_);
    DictPtr state = Json::Parse(R"({"farm":{}})").AsDictionary();
    test::ProductionBuild production;
    movies.UnlockAllMovies();
    movies.UnlockAllMoviesToGamestate(state);
    EXPECT_TRUE(movies.UnlockedMovies().empty());
    // Comparing the written text also catches an empty "movies" list added to the farm.
    EXPECT_EQ(Json::Write(Value(state)), R"({"farm":{}})");
}

TEST_F(MovieManagerTest, UnlockAllMoviesToGamestateAppendsOnlyMissingDids) {
    LoadSheet("0,7,movie_a,d,c,a.mp4,a.png\n1,9,movie_b,d,c,b.mp4,b.png\n");
    MovieManager movies(db_);

    // The farm already has 7, so only 9 is appended, after it.
    DictPtr saved = Json::Parse(R"({"farm": {"movies": [7]}})").AsDictionary();
    movies.UnlockAllMoviesToGamestate(saved);
    ListPtr list = saved->Get("farm").AsDictionary()->Get("movies").AsList();
    ASSERT_EQ(list->Count(), 2u);
    EXPECT_EQ(list->Get(0).AsInt64(), 7);
    EXPECT_EQ(list->Get(1).NumberAsDouble(), 9.0);

    // Without a "movies" entry the list is created and gets every did in the catalog.
    DictPtr fresh = Json::Parse(R"({"farm": {}})").AsDictionary();
    movies.UnlockAllMoviesToGamestate(fresh);
    EXPECT_EQ(Json::Write(Value(fresh)), R"({"farm":{"movies":[7,9]}})");

    // The list here is made for Int64 values and not parsed from JSON. It starts as [9] and ends
    // as [9, 7], since existing entries keep their place.
    DictPtr typed = Json::Parse(R"({"farm": {}})").AsDictionary();
    ListPtr longs = List::Create(ListKind::Int64);
    longs->Add(Value(int64_t{9}));
    typed->Get("farm").AsDictionary()->Set("movies", longs);
    movies.UnlockAllMoviesToGamestate(typed);
    // Checked through the test's own pointer, which shows that the new did went into the existing
    // list and not into a replacement.
    ASSERT_EQ(longs->Count(), 2u);
    EXPECT_EQ(longs->Get(1).AsInt64(), 7);
}

}  // namespace
}  // namespace town
