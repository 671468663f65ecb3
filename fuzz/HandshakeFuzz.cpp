// The replies to the handshake's three steps, with secure communication on and the fuzz test
// authority as the only trust anchor. The first byte picks the step (1 to 3) whose reply the
// rest is; the steps before it get good replies, step 1's naming the server certificate of that
// authority. Whatever the reply holds, the handshake ends exactly once, and it ends well only at
// step 3, with a session key in use that enciphers.
#include <cstdint>
#include <string>
#include <string_view>

#include "backend/core/CirrantEncryption.h"
#include "backend/core/CirrantHandshakeCrypto.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantJSON.h"
#include "support/BackendFuzzing.h"
#include "support/FuzzSupport.h"
#include "support/HandshakeCertificates.h"

namespace {

using namespace town;
using fuzz::BackendFuzzing;

std::string GoodReply(int step) {
    if (step == 2) return R"({"data":{"finish":"two\nlines"}})";
    std::string reply = R"({"data":{"cert":)";
    CirrantJSON::AppendString(reply, fuzz::kFuzzServerPem);
    return reply + R"(,"digest":"sha256","rb":"7318004411","cipher":"rc4-128","sid":"S1"}})";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const bool anchored = [] {
        CirrantHandshakeCrypto::SetTrustAnchors(std::string(fuzz::kFuzzAuthorityPem));
        return true;
    }();
    (void)anchored;
    BackendFuzzing::SignIn(true);
    CirrantInternal& core = *CirrantInternal::instance();
    const int step = 1 + data[0] % 3;
    int ended = 0;
    core.BeginHandshake([&ended](const std::shared_ptr<CirrantContext>&) { ++ended; });
    for (int before = 1; before < step; ++before) {
        BackendFuzzing::Answer(BackendFuzzing::TakeRequest(), GoodReply(before));
        fuzz::Check(ended == 0, "a good reply ended the handshake");
    }
    BackendFuzzing::Answer(BackendFuzzing::TakeRequest(), fuzz::Text(data + 1, size - 1));
    // A step that went well has sent the next one, which no reply will end now.
    BackendFuzzing::DropRequests();
    fuzz::Check(ended == 1, "the handshake did not end exactly once");
    if (CirrantInternal::IsOffline()) return 0;
    fuzz::Check(step == 3, "a handshake ended well before its last step");
    fuzz::Check(CirrantEncryption::IsEncryptionAvailable() && CirrantInternal::Encryption() &&
                    CirrantInternal::Encryption()->Encrypt(std::string_view("x")).has_value(),
                "a handshake ended well without a session key that enciphers");
    return 0;
}
