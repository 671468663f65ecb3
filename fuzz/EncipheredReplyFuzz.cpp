// A reply to an enciphered request, with secure communication on and a session key in use. The
// first byte picks the action (one the shared reply handling reads, the friend list and a custom
// query, which read their replies themselves) and, in its lowest bit, what the rest is: the
// reply's plain text, which is enciphered and sent in the server's form {"data":{"value":
// Base64}}, or the reply as it came over the wire. An enciphered text whose plain form would
// succeed gives the same outcome as that plain form.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "backend/calls/CirrantCustomQueryModule.h"
#include "backend/core/CirrantEncryption.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "foundation/Base64.h"
#include "support/BackendFuzzing.h"
#include "support/FuzzSupport.h"
#include "support/ReplyListener.h"

namespace {

using namespace town;
using fuzz::BackendFuzzing;

// An action with nothing of its own: the shared reply handling reports it.
class EchoModule : public CirrantModule {
  public:
    std::string ModuleName() override { return "echo"; }
};

class StatsQuery : public CirrantCustomQueryModule {
  public:
    std::string CustomCirrantModuleName() override { return "townStats"; }
};

const std::function<void(CirrantInternal&)> kActions[] = {
    [](CirrantInternal& c) {
        c.RegisterModule(std::make_shared<EchoModule>());
        c.CallModule("echo", std::make_shared<CirrantDictionary>(), nullptr);
    },
    [](CirrantInternal& c) { c.UpdateFriendsList(-1, -1, "", "", nullptr); },
    [](CirrantInternal& c) {
        c.RegisterModule(std::make_shared<StatsQuery>());
        c.CallModule("townStats", std::make_shared<CirrantDictionary>(), nullptr);
    },
};

// The outcome of the action's reply: with secure communication on, the reply is read as
// enciphered.
std::string Outcome(const std::function<void(CirrantInternal&)>& action, bool secure,
                    const std::function<std::string()>& reply) {
    BackendFuzzing::SignIn(secure);
    if (secure) {
        auto encryption = std::make_shared<CirrantEncryption>("rc4-128");
        encryption->SetEncryptionKey(CirrantEncryption::Bytes(32, 0x5A));
        encryption->StartUsingEncryption();
        CirrantEncryption::SetSID("S1");
        CirrantInternal::Encryption(encryption);
    }
    action(*CirrantInternal::instance());
    BackendFuzzing::Answer(BackendFuzzing::TakeRequest(), reply());
    BackendFuzzing::DropRequests();
    return BackendFuzzing::Listener().outcome;
}

std::string Enciphered(std::string_view plain) {
    std::optional<CirrantEncryption::Bytes> cipher = CirrantInternal::Encryption()->Encrypt(plain);
    fuzz::Check(cipher.has_value(), "the session key does not encipher");
    std::string reply = "{\"data\":{\"value\":";
    CirrantJSON::AppendString(reply, Base64::Encode(*cipher));
    return reply + "}}";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const auto& action = kActions[(data[0] >> 1) % std::size(kActions)];
    const std::string_view text = fuzz::Text(data + 1, size - 1);
    if ((data[0] & 1) == 0) {
        Outcome(action, true, [text] { return std::string(text); });
        return 0;
    }
    const std::string enciphered = Outcome(action, true, [text] { return Enciphered(text); });
    const std::string plain = Outcome(action, false, [text] { return std::string(text); });
    if (plain.starts_with("ok"))
        fuzz::Check(enciphered == plain, "an enciphered reply reads otherwise than its plain text");
    return 0;
}
