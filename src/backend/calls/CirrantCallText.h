// Pieces of the request texts the server calls share: the action header, the data part and the
// auth-token check of calls that belong to one signed-in player.
#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace town {

class CirrantContext;
class CirrantDictionary;
class CirrantObjectBase;

class CirrantCallText {
  public:
    // "\"action\" : {\"authToken\": <shared token entry>, \"name\": name}".
    static std::string ActionHeader(const std::shared_ptr<CirrantDictionary>& sharedData,
                                    const std::string& name);
    // "\"action\" : {\"name\": name}": calls that carry no auth token.
    static std::string NameOnlyHeader(const std::string& name);
    // "{\n\"action\" : {\n\"name\":<name>,\n\"authToken\":<token>\n}," as two calls write their
    // action object by hand.
    static std::string HandWrittenAction(const std::string& name, const std::string& token);
    // The hand-written action with the shared token entry's text, a newline, the data part of
    // callData without "authToken" and "gameId", and "\n}".
    static std::string HandWrittenRequest(const std::string& name,
                                          const std::shared_ptr<CirrantDictionary>& sharedData,
                                          const std::shared_ptr<CirrantDictionary>& callData);
    // The form of the usual request: "{\n", the action header, ",\n", the data part of callData
    // without "authToken" and "gameId", and "\n}".
    static std::shared_ptr<CirrantDictionary> Request(
        const std::shared_ptr<CirrantDictionary>& sharedData, const std::string& name,
        const std::shared_ptr<CirrantDictionary>& callData);
    // Removes "authToken" and "gameId" from callData (null is ignored).
    static void StripIdentity(const std::shared_ptr<CirrantDictionary>& callData);
    // "\"data\" : " and the JSON text of callData ("{}" for null).
    static std::string DataPart(const std::shared_ptr<CirrantDictionary>& callData);
    // The form {"data": text}.
    static std::shared_ptr<CirrantDictionary> Form(std::string text);
    // The text under key, the empty text without one.
    static std::string TextOf(const std::shared_ptr<CirrantDictionary>& data, const char* key);
    // True without a context or a recorded "authToken"; else only while the player still holds
    // the token the call was made with.
    static bool TokenStillValid(const std::shared_ptr<CirrantObjectBase>& context);
    // The reply text the queue hands a reply handler; none without one.
    static std::optional<std::string> ReplyText(const std::shared_ptr<CirrantObjectBase>& data);
    // The reply for a log line: a JSON reply is written again with "***" for every "password"
    // and "authToken" value; any other text as it is.
    static std::string MaskedForLog(const std::string& text);
    // The same with "***" for the value of every entry named in secretKeys, at any depth.
    static std::string MaskedForLog(const std::string& text,
                                    std::initializer_list<std::string_view> secretKeys);
    // Records the player's current auth token in the context under "authToken".
    static void RecordToken(const std::shared_ptr<CirrantContext>& context);
};

}  // namespace town
