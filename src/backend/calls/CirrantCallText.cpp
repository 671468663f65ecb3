/*
 * Builds the JSON text of a server call from an action object, which names the call and usually
 * carries the auth token, and a data object holding the call's own parameters. Request wraps the
 * finished text in a form, while HandWrittenRequest returns it bare. The remaining helpers serve
 * the reply: RecordToken and TokenStillValid tie it to the player who made the call, and
 * MaskedForLog prepares it for logging.
 */
#include "backend/calls/CirrantCallText.h"

#include <algorithm>
#include <utility>

#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "backend/data/CirrantValue.h"
#include "backend/transport/ZCQueueTools.h"

namespace town {

std::string CirrantCallText::ActionHeader(const std::shared_ptr<CirrantDictionary>& sharedData,
                                          const std::string& name) {
    auto action = std::make_shared<CirrantDictionary>(2);
    if (sharedData) {
        // The entry is passed on as it is, not as text, and without one the key is left out;
        // HandWrittenAction writes "authToken" every time.
        if (auto token = sharedData->objectWithKey("authToken"))
            action->addValue(token, "authToken");
    }
    return ZCQueueTools::CreateJsonMessage("action", name, std::nullopt, action)
        .value_or(std::string());
}

std::string CirrantCallText::NameOnlyHeader(const std::string& name) {
    return ZCQueueTools::CreateJsonMessage("action", name, std::nullopt, nullptr)
        .value_or(std::string());
}

std::string CirrantCallText::HandWrittenAction(const std::string& name, const std::string& token) {
    // The literal pieces put no quotes around the two values, so AppendString has to supply them.
    // The text ends in an open object and a comma, so the caller must add the data part and the
    // closing brace.
    std::string text = "{\n\"action\" : {\n\"name\":";
    CirrantJSON::AppendString(text, name);
    text += ",\n\"authToken\":";
    CirrantJSON::AppendString(text, token);
    text += "\n},";
    return text;
}

std::string CirrantCallText::HandWrittenRequest(
    const std::string& name, const std::shared_ptr<CirrantDictionary>& sharedData,
    const std::shared_ptr<CirrantDictionary>& callData) {
    // Stays empty when the entry is absent or not a scalar, and is then still written as an empty
    // "authToken".
    std::string token;
    if (sharedData) {
        if (auto value =
                std::dynamic_pointer_cast<CirrantValue>(sharedData->objectWithKey("authToken")))
            token = value->StringText().value_or(std::string());
    }
    StripIdentity(callData);
    return HandWrittenAction(name, token) + "\n" + DataPart(callData) + "\n}";
}

std::shared_ptr<CirrantDictionary> CirrantCallText::Request(
    const std::shared_ptr<CirrantDictionary>& sharedData, const std::string& name,
    const std::shared_ptr<CirrantDictionary>& callData) {
    std::string text = "{\n" + ActionHeader(sharedData, name) + ",\n";
    // Has to run before DataPart writes callData out. It edits the caller's own dictionary, so
    // both entries are gone from it after the call.
    StripIdentity(callData);
    text += DataPart(callData) + "\n}";
    return Form(std::move(text));
}

void CirrantCallText::StripIdentity(const std::shared_ptr<CirrantDictionary>& callData) {
    if (!callData) return;
    callData->removeObjectWithKey("authToken");
    callData->removeObjectWithKey("gameId");
}

std::string CirrantCallText::DataPart(const std::shared_ptr<CirrantDictionary>& callData) {
    return "\"data\" : " + (callData ? callData->ToJsonString() : std::string("{}"));
}

std::shared_ptr<CirrantDictionary> CirrantCallText::Form(std::string text) {
    auto form = std::make_shared<CirrantDictionary>(1);
    form->addValue(std::make_shared<CirrantValue>(std::move(text)), "data");
    return form;
}

std::string CirrantCallText::TextOf(const std::shared_ptr<CirrantDictionary>& data,
                                    const char* key) {
    return data ? CirrantValue::ToText(data->cirrantValue(key)).value_or(std::string())
                : std::string();
}

// Works with RecordToken, which must have stored the token in the same context earlier. A call
// recorded under "t1" is valid while the player holds "t1" and no longer once the token is "t2".
// An empty recorded token counts as none.
bool CirrantCallText::TokenStillValid(const std::shared_ptr<CirrantObjectBase>& context) {
    auto dictionary = std::dynamic_pointer_cast<CirrantDictionary>(context);
    const std::string token = TextOf(dictionary, "authToken");
    if (token.empty()) return true;
    return token == CirrantInternal::instance()->AuthorizationToken();
}

std::optional<std::string> CirrantCallText::ReplyText(
    const std::shared_ptr<CirrantObjectBase>& data) {
    // A scalar gives its own text, and anything else falls back to its ToString.
    if (auto value = std::dynamic_pointer_cast<CirrantValue>(data)) return value->StringText();
    if (data) return data->ToString();
    return std::nullopt;
}

namespace {

void MaskSecrets(const std::shared_ptr<CirrantObjectBase>& node,
                 std::initializer_list<std::string_view> secretKeys) {
    if (auto dictionary = std::dynamic_pointer_cast<CirrantDictionary>(node)) {
        for (int32_t i = 0; i < dictionary->count(); ++i) {
            // Copied, because setValue below writes to the dictionary the key comes from.
            const std::string key = dictionary->allKeys()[static_cast<size_t>(i)];
            // A matching key loses its whole value, even a nested dictionary or list; only other
            // entries are searched further.
            if (std::find(secretKeys.begin(), secretKeys.end(), key) != secretKeys.end())
                dictionary->setValue(std::make_shared<CirrantValue>("***"), key);
            else
                MaskSecrets(dictionary->objectAtIndex(i), secretKeys);
        }
    } else if (auto list = std::dynamic_pointer_cast<CirrantArray<CirrantObjectBase>>(node)) {
        for (int32_t i = 0; i < list->count(); ++i) MaskSecrets(list->objectAtIndex(i), secretKeys);
    }
}

}  // namespace

std::string CirrantCallText::MaskedForLog(const std::string& text) {
    return MaskedForLog(text, {"password", "authToken"});
}

std::string CirrantCallText::MaskedForLog(const std::string& text,
                                          std::initializer_list<std::string_view> secretKeys) {
    // The masks go into a tree parsed afresh from the text, so the reply being handled keeps its
    // real values. For example, {"user":{"password":"x"}} is logged with "***" in place of "x".
    std::shared_ptr<CirrantDictionary> parsed = ZCQueueTools::ParseMessage(text);
    if (!parsed) return text;
    MaskSecrets(parsed, secretKeys);
    return parsed->ToJsonString();
}

void CirrantCallText::RecordToken(const std::shared_ptr<CirrantContext>& context) {
    if (!context) return;
    // setValue lets a reused context take the current token over an older one.
    context->setValue(
        std::make_shared<CirrantValue>(CirrantInternal::instance()->AuthorizationToken()),
        "authToken");
}

}  // namespace town
