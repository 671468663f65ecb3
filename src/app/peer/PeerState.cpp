/*
 * Reads and writes the peer's state file and request log in a state folder, and turns passwords
 * into prefixed digests. The prefix marks which form a kept password has, so StoredPassword and
 * PasswordMatches must agree on it.
 */
#include "app/peer/PeerState.h"

#include <openssl/evp.h>

#include <filesystem>
#include <fstream>

#include "platform/services/FileSystem.h"

namespace town::peer {

namespace {

constexpr std::string_view kDigestPrefix = "sha256:";

std::string Digest(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        length = 0;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string stored(kDigestPrefix);
    // Two hex digits per byte, high half first: 0x5A gives "5a", and a 32-byte SHA-256 gives 64
    // digits.
    for (unsigned int i = 0; i < length; ++i) {
        stored.push_back(kHex[digest[i] >> 4]);
        stored.push_back(kHex[digest[i] & 0xF]);
    }
    return stored;
}

}  // namespace

std::optional<PeerState::Json> PeerState::Load(const std::string& folder) {
    const std::optional<std::string> path = platform::FileSystem::JoinInside(folder, kStateFile);
    if (!path) return std::nullopt;
    const std::optional<std::string> text = platform::FileSystem::ReadAllText(*path);
    if (!text) return std::nullopt;
    // Bad JSON gives a discarded value, which is no object, so the check below catches it too.
    Json state = Json::parse(*text, nullptr, false);
    if (!state.is_object()) return std::nullopt;
    return state;
}

bool PeerState::Save(const std::string& folder, const Json& state) {
    const std::optional<std::string> path = platform::FileSystem::JoinInside(folder, kStateFile);
    if (!path) return false;
    std::error_code ignored;
    // The error is ignored because a folder that could not be made shows up as a failed write
    // below.
    std::filesystem::create_directories(folder, ignored);
    return platform::FileSystem::WriteFileAtomic(*path, state.dump(2) + "\n");
}

void PeerState::AppendLog(const std::string& folder, const std::string& line) {
    const std::optional<std::string> path = platform::FileSystem::JoinInside(folder, kLogFile);
    if (!path) return;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    // Opened and closed for each line, so a line is handed to the system before the call returns.
    std::ofstream(*path, std::ios::app) << line << '\n';
}

std::string PeerState::StoredPassword(const std::string& password) {
    return password.starts_with(kDigestPrefix) ? password : Digest(password);
}

bool PeerState::PasswordMatches(const std::string& kept, const std::string& sent) {
    // The kept form decides: a digest is compared with the digest of what was sent, a plain one
    // directly.
    return kept.starts_with(kDigestPrefix) ? kept == Digest(sent) : kept == sent;
}

}  // namespace town::peer
