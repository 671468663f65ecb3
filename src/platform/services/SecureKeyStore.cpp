/*
 * Encrypts short texts with AES-256-GCM under a key that is read from a file, or created there,
 * and then cached in the process. Protect and Unprotect both get their own copy of the key from
 * CurrentKey and wipe it after the cipher has run. CurrentKey holds the state's mutex while it
 * reads or creates the file, so threads here cannot create keys side by side; CreateKey settles
 * the same race between processes. SetKeyPath drops the cached key, so the next use goes back to
 * the file.
 */
#include "platform/services/SecureKeyStore.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

namespace town::platform {

namespace {

constexpr size_t kKeySize = 32;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;

using Key = std::array<uint8_t, kKeySize>;

struct KeyState {
    std::mutex mutex;
    std::string path;
    std::optional<Key> key;
};

KeyState& State() {
    static KeyState state;
    return state;
}

std::string DefaultKeyPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // Only an absolute value counts: "/cfg" gives "/cfg/town/install.key", while "cfg" is passed
    // over in favour of HOME. An empty result means there is no default place for a key.
    if (config && *config == '/') return std::string(config) + "/town/install.key";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::string(home) + "/.config/town/install.key";
    return std::string();
}

bool ReadKey(const std::string& path, Key& key) {
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    // The checks use the open descriptor, so they describe the very file being read. A file of any
    // size but 32 bytes is refused.
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
              info.st_size == static_cast<off_t>(kKeySize) &&
              ::read(fd, key.data(), kKeySize) == static_cast<ssize_t>(kKeySize);
    ::close(fd);
    return ok;
}

// Writes a new key beside path and links it into place, so that two processes starting at once
// end with the same key: the loser of the race reads the winner's.
bool CreateKey(const std::string& path, Key& key) {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, ec);
        if (ec) return false;
    }
    if (RAND_bytes(key.data(), static_cast<int>(kKeySize)) != 1) return false;
    static std::atomic<uint64_t> counter{0};
    // The process id and the counter keep temporary names apart between processes and between
    // calls, and O_EXCL refuses a leftover file of the same name.
    const std::string temp =
        path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok =
        ::write(fd, key.data(), kKeySize) == static_cast<ssize_t>(kKeySize) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    // link fails if path already exists, where a rename would replace the winner's key. Since the
    // bytes are written and synced first, path never shows a partly written key.
    bool linked = ok && ::link(temp.c_str(), path.c_str()) == 0;
    // errno must be read before unlink, which may change it.
    const bool raced = ok && !linked && errno == EEXIST;
    ::unlink(temp.c_str());
    if (linked) return true;
    OPENSSL_cleanse(key.data(), key.size());
    return raced && ReadKey(path, key);
}

// The install's key, read or made on first use; none when neither works.
std::optional<Key> CurrentKey() {
    KeyState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.key) return state.key;
    const std::string path = state.path.empty() ? DefaultKeyPath() : state.path;
    if (path.empty()) return std::nullopt;
    Key key{};
    // A file that exists but cannot be read as a key is left alone and no key is returned;
    // replacing it would make texts protected with it unreadable. A failure is not cached, so the
    // next call tries again.
    if (ReadKey(path, key) || (!std::filesystem::exists(path) && CreateKey(path, key)))
        state.key = key;
    OPENSSL_cleanse(key.data(), key.size());
    return state.key;
}

std::string EncodeBase64(const std::vector<uint8_t>& bytes) {
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    // Each started group of 3 bytes gives 4 characters: 33 bytes become 44. The count returned
    // leaves out the terminating null that is also written.
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                  static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(written));
    return text;
}

std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text) {
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    for (char c : text) {
        const bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                              (c >= '0' && c <= '9') || c == '+' || c == '/' || c == '=';
        if (!alphabet) return std::nullopt;
    }
    std::vector<uint8_t> bytes(text.size() / 4 * 3);
    int written = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (written < 0) return std::nullopt;
    // EVP_DecodeBlock counts padding as zero bytes, so they are taken off here: "QQ==" decodes to
    // 3 bytes, less 2 for padding, leaving 1.
    size_t padding = 0;
    if (text.back() == '=') ++padding;
    if (text.size() > 1 && text[text.size() - 2] == '=') ++padding;
    bytes.resize(static_cast<size_t>(written) - padding);
    return bytes;
}

struct CipherContext {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
};

}  // namespace

std::optional<std::string> SecureKeyStore::Protect(std::string_view text) {
    std::optional<Key> key = CurrentKey();
    if (!key) return std::nullopt;
    // Nonce, ciphertext and tag lie in one buffer. A 5-byte text takes 12 + 5 + 16 = 33 bytes,
    // with the tag at offset 17.
    std::vector<uint8_t> sealed(kNonceSize + text.size() + kTagSize);
    uint8_t* nonce = sealed.data();
    uint8_t* body = nonce + kNonceSize;
    CipherContext cipher;
    int length = 0;
    int tail = 0;
    // The nonce is drawn anew on each call, because GCM must not use one twice with the same key;
    // equal texts therefore give different results. The tag can be fetched only after the final
    // step.
    bool ok = cipher.ctx && RAND_bytes(nonce, static_cast<int>(kNonceSize)) == 1 &&
              EVP_EncryptInit_ex(cipher.ctx, EVP_aes_256_gcm(), nullptr, key->data(), nonce) == 1 &&
              EVP_EncryptUpdate(cipher.ctx, body, &length,
                                reinterpret_cast<const unsigned char*>(text.data()),
                                static_cast<int>(text.size())) == 1 &&
              EVP_EncryptFinal_ex(cipher.ctx, body + length, &tail) == 1 &&
              EVP_CIPHER_CTX_ctrl(cipher.ctx, EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize),
                                  body + text.size()) == 1;
    OPENSSL_cleanse(key->data(), key->size());
    if (!ok) return std::nullopt;
    return std::string(kPrefix) + EncodeBase64(sealed);
}

std::optional<std::string> SecureKeyStore::Unprotect(std::string_view text) {
    const std::string_view prefix(kPrefix);
    // The form is checked before CurrentKey, which may create a key file, so a text without the
    // prefix has no such effect.
    if (text.substr(0, prefix.size()) != prefix) return std::nullopt;
    std::optional<std::vector<uint8_t>> sealed = DecodeBase64(text.substr(prefix.size()));
    // The shortest accepted form is 28 bytes, a nonce and a tag around an empty body.
    if (!sealed || sealed->size() < kNonceSize + kTagSize) return std::nullopt;
    std::optional<Key> key = CurrentKey();
    if (!key) return std::nullopt;
    const size_t bodySize = sealed->size() - kNonceSize - kTagSize;
    uint8_t* nonce = sealed->data();
    uint8_t* body = nonce + kNonceSize;
    std::string plain(bodySize, '\0');
    CipherContext cipher;
    int length = 0;
    int tail = 0;
    // The tag is set before the final step, which is where GCM compares it and reports a wrong key
    // or altered data.
    bool ok = cipher.ctx &&
              EVP_DecryptInit_ex(cipher.ctx, EVP_aes_256_gcm(), nullptr, key->data(), nonce) == 1 &&
              EVP_DecryptUpdate(cipher.ctx, reinterpret_cast<unsigned char*>(plain.data()), &length,
                                body, static_cast<int>(bodySize)) == 1 &&
              EVP_CIPHER_CTX_ctrl(cipher.ctx, EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize),
                                  body + bodySize) == 1 &&
              EVP_DecryptFinal_ex(
                  cipher.ctx, reinterpret_cast<unsigned char*>(plain.data()) + length, &tail) == 1;
    OPENSSL_cleanse(key->data(), key->size());
    if (!ok) {
        // The update step has already written decrypted bytes that failed the check, so they are
        // wiped and not returned.
        OPENSSL_cleanse(plain.data(), plain.size());
        return std::nullopt;
    }
    return plain;
}

void SecureKeyStore::SetKeyPath(const std::string& path) {
    KeyState& state = State();
    std::lock_guard lock(state.mutex);
    state.path = path;
    // Resetting the optional does not clear its bytes, so the key is wiped first.
    if (state.key) OPENSSL_cleanse(state.key->data(), state.key->size());
    state.key.reset();
}

std::string SecureKeyStore::KeyPath() {
    KeyState& state = State();
    std::lock_guard lock(state.mutex);
    return state.path.empty() ? DefaultKeyPath() : state.path;
}

}  // namespace town::platform
