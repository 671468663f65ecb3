/*
 * Compares CirrantUsers.dat with what memory held when it was written. Watch installs a writer
 * that stores the bytes, then keeps one snapshot: the accounts from the in-memory list and the
 * last user parsed from the bytes themselves. CheckReadBack loads the file again and compares both
 * parts. Watch has to run before the writes of interest, and Forget drops the snapshot so that one
 * input is not judged by another's write.
 */
#include "support/KnownAccountsCheck.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "backend/accounts/CirrantKnownAccounts.h"
#include "platform/services/FileSystem.h"
#include "support/FuzzSupport.h"

namespace town::fuzz {

namespace {

using Account = std::tuple<std::string, std::string, std::string, std::string, CirrantLoginType>;

struct Written {
    std::vector<Account> accounts;
    std::string lastUser;
};

std::optional<Written>& LastWrite() {
    static std::optional<Written> written;
    return written;
}

// Flattens the list into tuples so that == compares values, not pointers, and order counts. A null
// array gives an empty list.
std::vector<Account> Accounts() {
    std::vector<Account> accounts;
    const auto& users = CirrantKnownAccounts::UsersArray();
    for (int32_t i = 0; users && i < users->count(); ++i) {
        const auto& user = users->objectAtIndex(i);
        accounts.emplace_back(user->cirrantTag, user->platformID, user->password, user->userID,
                              user->loginType);
    }
    return accounts;
}

// The second text of the file: a 16-bit little-endian length, then its bytes.
std::string LastUserOf(std::span<const uint8_t> bytes) {
    // Each call consumes one text from the captured span: 03 00 61 62 63 gives "abc" and leaves
    // the span just behind it.
    auto take = [&bytes]() -> std::string {
        Check(bytes.size() >= 2, "a written file ends inside a length");
        const size_t length = bytes[0] | (size_t{bytes[1]} << 8);
        Check(bytes.size() - 2 >= length, "a written file ends inside a text");
        std::string text(bytes.begin() + 2, bytes.begin() + 2 + static_cast<ptrdiff_t>(length));
        bytes = bytes.subspan(2 + length);
        return text;
    };
    // The first text is read just to move the span on to the second.
    take();
    return take();
}

}  // namespace

void KnownAccountsCheck::Watch() {
    CirrantKnownAccounts::SetFileWriter(
        [](const std::string& path, std::span<const uint8_t> bytes) {
            // A failed write reports false and leaves the previous snapshot in place.
            if (!platform::FileSystem::WriteFileAtomic(path, bytes)) return false;
            LastWrite() = Written{Accounts(), LastUserOf(bytes)};
            return true;
        });
}

void KnownAccountsCheck::Forget() { LastWrite().reset(); }

void KnownAccountsCheck::CheckReadBack() {
    if (!LastWrite()) return;
    // Copied before loading, because a write during the load would replace the slot.
    const Written written = *LastWrite();
    const std::optional<std::string> lastUser = CirrantKnownAccounts::LoadCirrantPlayers();
    Check(Accounts() == written.accounts, "CirrantUsers.dat reads back to other accounts");
    Check(lastUser == written.lastUser, "CirrantUsers.dat reads back to another last user");
}

}  // namespace town::fuzz
