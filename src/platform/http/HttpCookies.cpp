/*
 * Moves cookies from replies to later requests through a map of host to name to value. Store cuts
 * a reply line down to its pair and passes it to Set, which checks and writes it; Get and
 * HeaderFor read back under the same key. That key is the parsed, lower-cased host alone, so
 * scheme, port and path play no part. Addresses are parsed before the mutex is taken, so the lock
 * covers only the map work.
 */
#include "platform/http/HttpCookies.h"

#include "platform/http/UrlCoding.h"

namespace town::platform {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool IsTokenChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool IsToken(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!IsTokenChar(c)) return false;
    return true;
}

bool IsSetCookie(std::string_view name) {
    constexpr std::string_view kName = "set-cookie";
    if (name.size() != kName.size()) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        char c =
            name[i] >= 'A' && name[i] <= 'Z' ? static_cast<char>(name[i] - 'A' + 'a') : name[i];
        if (c != kName[i]) return false;
    }
    return true;
}

// What may go back in a "Cookie" header without splitting it or the request.
bool UsableValue(std::string_view value) {
    for (char c : value) {
        // Unsigned, because a UTF-8 byte of 0x80 or more would be negative in a signed char and be
        // refused as below 0x20.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == ';' || c == ',') return false;
    }
    return true;
}

std::optional<std::string> HostOf(const std::string& url) {
    auto parts = UrlCoding::Parse(url);
    if (!parts) return std::nullopt;
    return parts->host;
}

}  // namespace

void HttpCookies::Store(const std::string& url, const HttpHeaders& replyHeaders) {
    for (const auto& [name, line] : replyHeaders.Entries()) {
        if (!IsSetCookie(name)) continue;
        std::string_view pair(line);
        // Attributes begin at the first ";", so "id=7; Path=/" leaves "id=7"; without one the
        // whole line stays.
        pair = pair.substr(0, pair.find(';'));
        // The first "=" splits, so "t=a=b" gives the name "t" and the value "a=b".
        size_t equals = pair.find('=');
        if (equals == std::string_view::npos) continue;
        // The result is ignored so that one refused pair does not stop the lines after it.
        Set(url, Trim(pair.substr(0, equals)), Trim(pair.substr(equals + 1)));
    }
}

bool HttpCookies::Set(const std::string& url, std::string_view name, std::string_view value) {
    if (!IsToken(name) || !UsableValue(value)) return false;
    auto host = HostOf(url);
    if (!host) return false;
    std::lock_guard lock(mutex_);
    // A cookie of the same name is overwritten, and an empty value is stored, not taken as a
    // removal.
    byHost_[*host][std::string(name)] = std::string(value);
    return true;
}

std::optional<std::string> HttpCookies::Get(const std::string& url, std::string_view name) const {
    auto host = HostOf(url);
    if (!host) return std::nullopt;
    std::lock_guard lock(mutex_);
    auto cookies = byHost_.find(*host);
    if (cookies == byHost_.end()) return std::nullopt;
    auto found = cookies->second.find(name);
    if (found == cookies->second.end()) return std::nullopt;
    return found->second;
}

std::string HttpCookies::HeaderFor(const std::string& url) const {
    auto host = HostOf(url);
    if (!host) return {};
    std::lock_guard lock(mutex_);
    auto cookies = byHost_.find(*host);
    if (cookies == byHost_.end()) return {};
    std::string header;
    for (const auto& [name, value] : cookies->second) {
        if (!header.empty()) header += "; ";
        header += name + "=" + value;
    }
    return header;
}

}  // namespace town::platform
