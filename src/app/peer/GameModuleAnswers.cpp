/*
 * Answers a handful of game services from the peer's tables, changing event progress in place so
 * that later requests see it. Answer picks the branch by service name and gives nullopt when it
 * has nothing to offer, which the caller must tell apart from a null answer with error filled in.
 * Events go through EventAnswer, which works on the stored event and returns a copy; reward
 * signatures go through SignatureAnswer, which only reads. Nothing here locks, so calls sharing
 * one PeerTables must not overlap.
 */
#include "app/peer/GameModuleAnswers.h"

#include "app/peer/PeerReply.h"

namespace town::peer {

namespace {

using Json = GameModuleAnswers::Json;

// Missing keys and values that are not integers count as 0, so a gift without "valueNeeded"
// unlocks at any value from 0 up.
int64_t Number(const Json& object, const char* key) {
    return object.is_object() && object.contains(key) && object[key].is_number_integer()
               ? object[key].get<int64_t>()
               : 0;
}

// A gift is unlocked once the value it counts (the community's or the player's) reaches it.
void Unlock(Json& gifts, int64_t value) {
    if (!gifts.is_array()) return;
    for (Json& gift : gifts)
        if (gift.is_object()) gift["unlocked"] = value >= Number(gift, "valueNeeded");
}

// The pointer leads into the event itself, so writing through it changes the table; it holds only
// while the gift lists keep their elements in place. Community gifts are searched first and win
// when both lists have the id.
Json* FindGift(Json& event, const std::string& giftId) {
    for (const char* list : {"communityGifts", "individualGifts"}) {
        if (!event.contains(list) || !event[list].is_array()) continue;
        for (Json& gift : event[list])
            if (PeerReply::Id(gift, "giftDid") == giftId) return &gift;
    }
    return nullptr;
}

}  // namespace

std::optional<Json> GameModuleAnswers::Answer(const std::string& service, const Json& parameters,
                                              PeerTables& tables, std::string& error) {
    if (service == "setEventValue" || service == "acquireEventGift" || service == "resetEventGifts")
        return EventAnswer(service, parameters, tables, error);
    if (service == "retrieveDailyBonusCalendar") {
        // A copy, so a requested day changes this reply and not the stored calendar.
        Json calendar = tables.dailyBonus;
        // Outside production the client may ask for another day than today.
        if (parameters.is_object() && parameters.contains("__day__"))
            calendar["currentDay"] = parameters["__day__"];
        return calendar;
    }
    if (service == "finalizeMigration") {
        const std::string id = PeerReply::Text(parameters, "playerId");
        if (!id.empty() && tables.migrations.contains(id)) {
            const Json& known = tables.migrations[id];
            return Json{{"found", true},
                        {"qvrUserId", PeerReply::Text(known, "qvrUserId")},
                        {"tag", PeerReply::Text(known, "tag")}};
        }
        return Json{{"found", false}};
    }
    if (service == "moveAccount" || service == "retrieveSessionFromUser" ||
        service == "addFoodToCharacter") {
        if (tables.answers.contains(service)) return tables.answers[service];
        return std::nullopt;
    }
    if (service == "validateRewardSignature") return SignatureAnswer(parameters, tables);
    return std::nullopt;
}

std::optional<Json> GameModuleAnswers::SignatureAnswer(const Json& parameters, PeerTables& tables) {
    const char* service = "validateRewardSignature";
    if (!tables.answers.contains(service)) return std::nullopt;
    const Json& entry = tables.answers[service];
    if (!entry.is_object() || !entry.contains("signatures") || !entry["signatures"].is_object())
        return entry;
    const Json signatureData = parameters.is_object() && parameters.contains("signatureData")
                                   ? parameters["signatureData"]
                                   : Json();
    // The lookup key is the signature string, or else the whole signatureData as JSON text: a bare
    // string abc is looked up with its quotes, and absent data as the text null.
    const std::string signature = signatureData.is_object() &&
                                          signatureData.contains("signature") &&
                                          signatureData["signature"].is_string()
                                      ? signatureData["signature"].get<std::string>()
                                      : signatureData.dump();
    const Json& listed = entry["signatures"];
    // A boolean listed for the signature decides; otherwise the entry's own "valid" does, or false
    // when it has none.
    const bool valid = listed.contains(signature) && listed[signature].is_boolean()
                           ? listed[signature].get<bool>()
                           : entry.value("valid", false);
    return Json{{"valid", valid}};
}

Json GameModuleAnswers::EventAnswer(const std::string& service, const Json& parameters,
                                    PeerTables& tables, std::string& error) {
    const std::string eventId = PeerReply::Id(parameters, "eventDid");
    if (eventId.empty() || !tables.events.contains(eventId)) {
        // The library drops an event the server answers 404 about.
        error = PeerReply::Error("Event " + eventId + " is not defined", 404);
        return nullptr;
    }
    Json& event = tables.events[eventId];
    if (service == "setEventValue") {
        const int64_t value = Number(parameters, "value");
        // Taken before the old value is overwritten. With value 4 and community value 100, sending
        // 10 gives 106; sending 3 afterwards sets the value to 3 and leaves the community at 106.
        const int64_t added = value - Number(event, "value");
        event["value"] = value;
        event["communityValue"] = Number(event, "communityValue") + (added > 0 ? added : 0);
        Unlock(event["communityGifts"], Number(event, "communityValue"));
        Unlock(event["individualGifts"], value);
    } else if (service == "acquireEventGift") {
        const std::string giftId = PeerReply::Id(parameters, "giftDid");
        Json* gift = FindGift(event, giftId);
        if (!gift) {
            error = PeerReply::Error("Gift " + giftId + " is not defined", 404);
            return nullptr;
        }
        // The key's presence alone counts, whatever its value, and lets a locked gift be acquired.
        const bool purchased = parameters.contains("purchased");
        if (!purchased && !gift->value("unlocked", false)) {
            error = PeerReply::Error("Gift " + giftId + " is locked", 400);
            return nullptr;
        }
        (*gift)["acquired"] = true;
    } else {
        for (const char* list : {"communityGifts", "individualGifts"}) {
            if (!event.contains(list) || !event[list].is_array()) continue;
            // Only the acquired mark is cleared; the unlocked marks and both values stay as they
            // were.
            for (Json& gift : event[list]) gift["acquired"] = false;
        }
    }
    return event;
}

}  // namespace town::peer
