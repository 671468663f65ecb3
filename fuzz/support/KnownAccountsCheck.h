// CirrantUsers.dat as the library writes it: the accounts and the last user of each write are
// kept, so that a harness can read the file back and compare.
#pragma once

namespace town::fuzz {

class KnownAccountsCheck {
  public:
    // Once: the library's writes of the file go through here, written as the library writes
    // them (atomically).
    static void Watch();
    // Forgets the writes so far.
    static void Forget();
    // When the file was written since Forget: reading it again gives the accounts and the last
    // user of the last write.
    static void CheckReadBack();
};

}  // namespace town::fuzz
