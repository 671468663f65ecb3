/*
 * Builds the JSON text of requests and reads the text of replies. On the way out, the action name
 * and game id are added to the parameters, which are then written either as a complete "action"
 * object or as a headed fragment. On the way in, CheckAndHandleError parses a reply through
 * ParseMessage and sorts it into empty, unreadable, server error or usable. ParseUsers turns a
 * list from a parsed reply into user objects. The class keeps no state here, but the message
 * builders change the parameter dictionary they are given.
 */
#include "backend/transport/ZCQueueTools.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

#include "backend/accounts/CirrantUser.h"
#include "backend/calls/CirrantFriend.h"
#include "backend/core/CirrantDebug.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantJSONReader.h"
#include "backend/data/CirrantValue.h"
#include "foundation/Exception.h"

namespace town {

namespace {

bool Empty(const std::optional<std::string>& text) { return !text || text->empty(); }

// Adds "name" and "gameId" the way both envelopes do; a value already there stays.
std::shared_ptr<CirrantDictionary> WithIdentity(std::shared_ptr<CirrantDictionary> parameters,
                                                const std::optional<std::string>& action,
                                                const std::optional<std::string>& gameID) {
    // A dictionary passed in is changed in place, so the caller sees the added entries. The tests
    // below ask whether a text is present, not whether it has content, so an empty name is still
    // written.
    if (!parameters) parameters = std::make_shared<CirrantDictionary>(2);
    if (action) parameters->addValue(std::make_shared<CirrantValue>(*action), "name");
    if (gameID) parameters->addValue(std::make_shared<CirrantValue>(*gameID), "gameId");
    return parameters;
}

// Accepts the four characters that JSON allows as white space; an empty rest passes as well.
bool OnlyWhiteSpace(std::string_view text) {
    return text.find_first_not_of(" \t\n\r") == std::string_view::npos;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which a plain char above 127 can have,
               // hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::shared_ptr<CirrantDictionary> ZCQueueTools::CreateMessage(
    const std::optional<std::string>& action, const std::optional<std::string>& gameID,
    std::shared_ptr<CirrantDictionary> parameters) {
    // Null is returned only when there is nothing to say at all; an empty but existing parameter
    // dictionary still gives a message.
    if (!parameters && Empty(action) && Empty(gameID)) return nullptr;
    parameters = WithIdentity(std::move(parameters), action, gameID);
    std::string text = "{\n\"action\" : ";
    text += parameters->ToJsonString();
    text += "\n}";
    auto message = std::make_shared<CirrantDictionary>(2);
    // The whole envelope is stored as one text under "data", the entry that an encrypting module
    // later replaces.
    message->addValue(std::make_shared<CirrantValue>(std::move(text)), "data");
    return message;
}

std::optional<std::string> ZCQueueTools::CreateJsonMessage(
    const std::optional<std::string>& header, const std::optional<std::string>& action,
    const std::optional<std::string>& gameID, std::shared_ptr<CirrantDictionary> parameters) {
    // This test comes before WithIdentity, so a call without a header leaves the parameters
    // unchanged.
    if (Empty(header)) return std::nullopt;
    parameters = WithIdentity(std::move(parameters), action, gameID);
    // The result is a fragment such as "h" : {...} without outer braces, for the caller to place
    // inside an object. The header is not escaped, so it must not contain quotes or backslashes.
    return "\"" + *header + "\" : " + parameters->ToJsonString();
}

std::shared_ptr<CirrantDictionary> ZCQueueTools::CreateJsonDictionary(
    const std::optional<std::string>& header, const std::optional<std::string>& action,
    const std::optional<std::string>& gameID,
    const std::shared_ptr<CirrantDictionary>& parameters) {
    std::optional<std::string> text;
    return CreateJsonDictionary(header, action, gameID, parameters, text);
}

std::shared_ptr<CirrantDictionary> ZCQueueTools::CreateJsonDictionary(
    const std::optional<std::string>& header, const std::optional<std::string>& action,
    const std::optional<std::string>& gameID, const std::shared_ptr<CirrantDictionary>& parameters,
    std::optional<std::string>& text) {
    // The fragment is also handed back through text. Without a header, text is null and the
    // returned dictionary is empty, but not null.
    text = CreateJsonMessage(header, action, gameID, parameters);
    auto message = std::make_shared<CirrantDictionary>(2);
    if (text) message->addValue(std::make_shared<CirrantValue>(*text), "data");
    return message;
}

std::shared_ptr<CirrantDictionary> ZCQueueTools::ParseMessage(std::string_view text) {
    try {
        // A reply is read whole or not at all: one that breaks off, or goes on after its
        // object, would otherwise pass for the part read so far.
        auto parsed = std::make_shared<CirrantDictionary>();
        CirrantJSONReader reader(text);
        // Text such as {"a":1} followed by a line break is accepted; {"a":1} followed by x is
        // refused.
        if (!reader.Read(*parsed) || !OnlyWhiteSpace(reader.Rest())) return nullptr;
        // An empty object counts as unreadable, so a reply of {} becomes an error in
        // CheckAndHandleError.
        return parsed->count() > 0 ? parsed : nullptr;
    } catch (const std::exception& e) {
        CirrantDebug::Log(std::string("ZCQueueTools: ") + e.what(), CirrantDebug::LogType::Warning);
        return nullptr;
    }
}

// A null result does not prove success: for an empty text both the result and parsed are null, so
// the caller must test parsed too. When the server reports an error, parsed stays filled beside
// it.
std::shared_ptr<CirrantError> ZCQueueTools::CheckAndHandleError(
    const std::optional<std::string>& text, std::shared_ptr<CirrantDictionary>& parsed) {
    parsed = nullptr;
    if (Empty(text)) return nullptr;
    parsed = ParseMessage(*text);
    // An unreadable reply, for example an HTML page, becomes the error's message in full, with
    // code -1.
    if (!parsed) return std::make_shared<CirrantError>(*text, -1);
    std::string message =
        CirrantValue::ToText(parsed->cirrantValue("error_message")).value_or(std::string());
    std::shared_ptr<CirrantValue> code = parsed->cirrantValue("error_code");
    // Either entry alone makes an error. An "error_code" of 5 without a message gives code 5 and
    // an empty message; a message without a code gives -1. Even a code of 0 counts, since only its
    // presence is tested.
    if (!code && message.empty()) return nullptr;
    return std::make_shared<CirrantError>(std::move(message),
                                          code ? CirrantValue::ToInt(code) : -1);
}

std::shared_ptr<CirrantArray<CirrantUser>> ZCQueueTools::ParseUsers(
    const std::shared_ptr<CirrantArray<CirrantObjectBase>>& list, bool mixedUsers) {
    if (!list) return std::make_shared<CirrantArray<CirrantUser>>(1);
    auto users = std::make_shared<CirrantArray<CirrantUser>>(std::max(list->count(), 1));
    for (int32_t i = 0; i < list->count(); ++i) {
        auto element = std::dynamic_pointer_cast<CirrantDictionary>(list->objectAtIndex(i));
        // One bad element rejects the whole list; the users read so far are dropped with the
        // exception.
        if (!element) throw InvalidCastException("A user list element is not a dictionary.");
        // In an unmixed list everyone is a friend and the flag is not read. In a mixed list "True"
        // or "TRUE" makes a friend, while another text or no flag makes a plain user.
        bool isFriend = true;
        if (mixedUsers) {
            std::optional<std::string> flag =
                CirrantValue::ToText(element->cirrantValue("isFriend"));
            isFriend = flag && EqualsIgnoringCase(*flag, "true");
        }
        std::shared_ptr<CirrantUser> user;
        if (isFriend)
            user = std::make_shared<CirrantFriend>();
        else
            user = std::make_shared<CirrantUser>();
        user->SetUserData(element);
        users->addObject(user);
    }
    return users;
}

}  // namespace town
