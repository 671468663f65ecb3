// The short summary of a saved game shown on the account-choice screens.
#include <ctime>

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "foundation/TextFormat.h"

namespace town {

namespace {

// int.Parse of the value's text form.
int32_t ParseIntText(const Value& v) { return MVUtils::LoadIntObjectHelper(Value(v.ToString())); }

// Epoch seconds as local wall time of the process's time zone, "yyyy-MM-dd HH:mm:ss".
std::string LocalTimeText(int32_t epochSeconds) {
    std::time_t t = epochSeconds;
    std::tm local{};
    // localtime_r fills the caller's own buffer, so threads do not share a result as they could
    // with localtime; null means the conversion failed.
    if (!localtime_r(&t, &local))
        throw ArgumentException("Time out of range: " + std::to_string(t));
    // The format takes 19 characters and a terminator for any year a 32-bit time can reach.
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// Turns a null child into an exception that names the key, so the log line in ParseGameDetails
// tells which section is absent.
DictPtr RequireDict(const DictPtr& d, std::string_view key) {
    DictPtr child = d->Get(key).AsDictionary();
    if (!child) throw NullReferenceException("\"" + std::string(key) + "\" is null.");
    return child;
}

}  // namespace

std::string MVUtils::ParseGameDetails(const DictPtr& gameData, GameDetails& details) {
    // Reset first, so a reused object keeps nothing from an earlier game. If parsing stops
    // half-way, the fields already filled stay and the rest keep their defaults.
    details = GameDetails();
    try {
        if (!gameData) throw NullReferenceException("The game data is null.");
        DictPtr playtime = RequireDict(gameData, "playtime");
        details.level = playtime->Get("level").ToString();
        details.lastPlayTime = ParseIntText(playtime->Get("last"));
        details.dtLastPlayTime = LocalTimeText(details.lastPlayTime);
        ListPtr resources = RequireDict(gameData, "farm")->Get("resources").AsList();
        details.money = resourceValueByDid(3, resources);
        details.jelly = resourceValueByDid(2, resources);
        details.patties = resourceValueByDid(1, resources);
    } catch (const Exception& e) {
        // Caught ahead of std::exception because this type also carries a stack trace. Neither
        // handler rethrows, so a damaged save is logged and the caller still gets a summary.
        ErrorLog("Failed to parse game details: " + e.Message() + "\n" + e.StackTrace());
    } catch (const std::exception& e) {
        ErrorLog(std::string("Failed to parse game details: ") + e.what() + "\n");
    }
    // Also runs after a failure, with whatever was read by then. Patties are stored in details but
    // are not part of this line.
    return TextFormat::Format("time: {0} level: {1} money: {2} jelly: {3}", details.lastPlayTime,
                              details.level, details.money, details.jelly);
}

std::string MVUtils::resourceValueByDid(int32_t lookupDid, const ListPtr& resources) {
    if (!resources) throw NullReferenceException("The resource list is null.");
    for (const Value& item : *resources) {
        DictPtr entry = item.AsDictionary();
        if (!entry) throw NullReferenceException("A resource entry is null.");
        const Value* did = entry->Find("did");
        // Entries without a did are passed over, and the first match decides; later entries with
        // the same did are not added up.
        if (!did || ParseIntText(*did) != lookupDid) continue;
        // A missing amount counts as 0. The 64-bit result keeps the sum from overflowing:
        // 2000000000 earned plus 2000000000 purchased minus 500000000 spent gives "3500000000".
        auto amount = [&](std::string_view key) -> int64_t {
            const Value* v = entry->Find(key);
            return v ? ParseIntText(*v) : 0;
        };
        return std::to_string(amount("amount_earned") + amount("amount_purchased") -
                              amount("amount_spent"));
    }
    return "";
}

}  // namespace town
