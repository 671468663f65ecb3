/*
 * Builds JSON error bodies and reads fields out of JSON values, giving an empty string for a
 * missing key, a wrong type or a value that is no object.
 */
#include "app/peer/PeerReply.h"

namespace town::peer {

std::string PeerReply::Error(const std::string& message, std::optional<int> code) {
    Json body{{"error_message", message}};
    if (code) body["error_code"] = *code;
    return body.dump();
}

std::string PeerReply::Text(const Json& object, const char* key) {
    return object.is_object() && object.contains(key) && object[key].is_string()
               ? object[key].get<std::string>()
               : std::string();
}

std::string PeerReply::Id(const Json& object, const char* key) {
    if (!object.is_object() || !object.contains(key)) return {};
    const Json& value = object[key];
    if (value.is_string()) return value.get<std::string>();
    // The integer 42 becomes "42"; 4.5 is not an integer and falls through to the empty text.
    if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
    return {};
}

}  // namespace town::peer
