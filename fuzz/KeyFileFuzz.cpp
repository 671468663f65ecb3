// The install's key file: a file of exactly the key's 32 bytes is the key, and a text protected
// with it unprotects to the same text; a file of any other length gives no key and is left as it
// is (never replaced by a new key). The same bytes as a protected text unprotect to nothing.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/services/SecureKeyStore.h"
#include "support/FuzzSupport.h"

namespace {

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using town::fuzz::Check;
    using town::platform::SecureKeyStore;
    static const std::string path = town::fuzz::Setup() + "/data/keys/install.key";
    const std::vector<uint8_t> bytes(data, data + size);
    town::fuzz::WriteScratch("data/keys/install.key", bytes);
    SecureKeyStore::SetKeyPath(path);
    const std::optional<std::string> sealed = SecureKeyStore::Protect("a stored secret");
    if (size == 32) {
        Check(sealed.has_value(), "a key file of 32 bytes gives no key");
        Check(SecureKeyStore::Unprotect(*sealed) == std::optional<std::string>("a stored secret"),
              "a protected text does not unprotect to itself");
    } else {
        Check(!sealed.has_value(), "a key file of another length gives a key");
    }
    Check(ReadFile(path) == bytes, "the key file was changed");
    Check(!SecureKeyStore::Unprotect(town::fuzz::Text(data, size)).has_value(),
          "a text not made with the key unprotects");
    return 0;
}
