// Protects stored secrets (passwords, tokens) with a per-install key kept outside the saves.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace town::platform {

// The key is 256 random bits in a file of its own (mode 0600), made on first use; by default
// "$XDG_CONFIG_HOME/town/install.key", else "$HOME/.config/town/install.key". A protected text
// is "v1:" + Base64 of a 12-byte nonce, the AES-256-GCM ciphertext and its 16-byte tag. Safe to
// use from any thread.
class SecureKeyStore {
  public:
    static constexpr const char* kPrefix = "v1:";

    // The protected form of text; none when no key can be had or the cipher fails.
    static std::optional<std::string> Protect(std::string_view text);
    // The text a protected form holds; none for text that is not one made with this key
    // (a readable legacy text, a damaged one, one of another install).
    static std::optional<std::string> Unprotect(std::string_view text);

    // Where the key file lies; empty restores the default. The cached key is forgotten.
    static void SetKeyPath(const std::string& path);
    static std::string KeyPath();
};

}  // namespace town::platform
