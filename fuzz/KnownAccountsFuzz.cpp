// CirrantUsers.dat as the device may hold it: it is read (an unreadable file gives no accounts),
// saved with the last user it named, and read again to the same accounts and last user.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "backend/accounts/CirrantKnownAccounts.h"
#include "support/BackendFuzzing.h"
#include "support/FuzzSupport.h"
#include "support/KnownAccountsCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using town::CirrantKnownAccounts;
    using town::fuzz::Check;
    town::fuzz::BackendFuzzing::SignIn();
    town::fuzz::WriteScratch("data/Cirrant/CirrantUsers.dat", std::span(data, size));
    CirrantKnownAccounts::ForgetUsers();
    const std::optional<std::string> lastUser = CirrantKnownAccounts::LoadCirrantPlayers();
    town::fuzz::KnownAccountsCheck::Forget();
    CirrantKnownAccounts::Save(lastUser);
    town::fuzz::KnownAccountsCheck::CheckReadBack();
    if (lastUser && !lastUser->empty())
        Check(CirrantKnownAccounts::LoadCirrantPlayers() == lastUser,
              "CirrantUsers.dat saved again names another last user");
    return 0;
}
