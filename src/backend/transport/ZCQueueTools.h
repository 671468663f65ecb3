// Helpers around the request queue: request envelopes, reply texts, reply errors, user lists.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace town {

template <typename T>
class CirrantArray;
class CirrantDictionary;
class CirrantError;
class CirrantObjectBase;
class CirrantUser;

class ZCQueueTools {
  public:
    // {"data": "{\n\"action\" : <parameters>\n}"}, after adding "name" and "gameId" to the
    // caller's parameters (kept when present). Null when there are no parameters and both
    // texts are empty.
    static std::shared_ptr<CirrantDictionary> CreateMessage(
        const std::optional<std::string>& action, const std::optional<std::string>& gameID,
        std::shared_ptr<CirrantDictionary> parameters);
    // "\"<header>\" : <parameters>" with "name" and "gameId" added; none for an empty header.
    static std::optional<std::string> CreateJsonMessage(
        const std::optional<std::string>& header, const std::optional<std::string>& action,
        const std::optional<std::string>& gameID, std::shared_ptr<CirrantDictionary> parameters);
    // {"data": CreateJsonMessage(...)}.
    static std::shared_ptr<CirrantDictionary> CreateJsonDictionary(
        const std::optional<std::string>& header, const std::optional<std::string>& action,
        const std::optional<std::string>& gameID,
        const std::shared_ptr<CirrantDictionary>& parameters);
    static std::shared_ptr<CirrantDictionary> CreateJsonDictionary(
        const std::optional<std::string>& header, const std::optional<std::string>& action,
        const std::optional<std::string>& gameID,
        const std::shared_ptr<CirrantDictionary>& parameters, std::optional<std::string>& text);

    // The reply as a dictionary; null when it holds no entries or is not read whole (it breaks
    // off, or text other than white space follows its object).
    static std::shared_ptr<CirrantDictionary> ParseMessage(std::string_view text);
    // The reply's error ("error_message" or "error_code" at the top), or null; parsed gets the
    // reply as read (null for an empty text). A text that is not JSON is an error of itself.
    static std::shared_ptr<CirrantError> CheckAndHandleError(
        const std::optional<std::string>& text, std::shared_ptr<CirrantDictionary>& parsed);

    // One user record per element (each a dictionary, shared as the record's user data); with
    // mixedUsers only elements whose "isFriend" reads "true" become friends.
    static std::shared_ptr<CirrantArray<CirrantUser>> ParseUsers(
        const std::shared_ptr<CirrantArray<CirrantObjectBase>>& list, bool mixedUsers);
};

}  // namespace town
