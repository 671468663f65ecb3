/*
 * Opens the handshake and, from the server's reply, sets up the session key and starts the next
 * step. CallModule leaves ra in the context, and HandleDelegateCallback needs it there to derive
 * the key, so both must get the same context. The reply's certificate, digest and cipher are
 * checked before any secret is made. Each failure ends the handshake through FailWith or
 * FailCheck, and the premaster is wiped on the way out once it has been filled.
 */
#include "backend/core/CirrantHandshakeGetKeyModule.h"

#include <array>
#include <optional>

#include "backend/core/CirrantEncryption.h"
#include "backend/core/CirrantHandshakeCrypto.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "platform/services/Random.h"

namespace town {

namespace {

// The range makes ra a decimal text of nine or ten digits.
constexpr int32_t kLowestRa = 100000000;
constexpr int32_t kRaLimit = 2147483647;

}  // namespace

void CirrantHandshakeGetKeyModule::CallModule(const DictionaryPtr& data,
                                              const DictionaryPtr& callData,
                                              const ContextPtr& context) {
    const std::string ra = std::to_string(platform::Random::Shared().Next(kLowestRa, kRaLimit));
    if (context) context->setValue(std::make_shared<CirrantValue>(ra), "ra");
    auto body = std::make_shared<CirrantDictionary>(1);
    body->addValue(std::make_shared<CirrantValue>(ra), "ra");
    CirrantHandshakeModule::CallModule(data, body, context);
}

void CirrantHandshakeGetKeyModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    const ContextPtr context = moduleData->context;
    if (!moduleData->state) {
        FailWith(context, moduleData->error);
        return;
    }
    const DictionaryPtr& reply = moduleData->data;
    const std::string cert = TextEntry(reply, "cert");
    if (cert.empty()) {
        FailCheck(context, "certificate");
        return;
    }
    // SessionKey computes HMAC-SHA256 and nothing else, so any other digest would leave the two
    // sides with different keys.
    if (TextEntry(reply, "digest") != "sha256") {
        FailCheck(context, "digest");
        return;
    }
    // A cipher without a usable key length could never encipher a request.
    auto encryption = std::make_shared<CirrantEncryption>(TextEntry(reply, "cipher"));
    if (encryption->EncryptionBits() < 1) {
        FailCheck(context, "cipher");
        return;
    }

    std::array<uint8_t, kPremasterSize> premaster{};
    if (!CirrantHandshakeCrypto::RandomBytes(premaster)) {
        FailCheck(context, "premaster");
        return;
    }
    // The certificate must name the host of the service URL; without a URL the host is empty and
    // the verification refuses it.
    const std::string host =
        CirrantHandshakeCrypto::HostOf(CirrantInternal::WEB_SDK.value_or(std::string()));
    std::optional<std::string> pk =
        CirrantHandshakeCrypto::EncryptForCertificate(cert, host, premaster);
    if (!pk) {
        CirrantHandshakeCrypto::Wipe(premaster);
        FailCheck(context, "certificate");
        return;
    }
    std::string ra;
    if (context) ra = TextEntry(context, "ra");
    // The message joins both sides' values with a hyphen: ra "123456789" and rb "abc" give
    // "123456789-abc". Without a context ra is empty here.
    CirrantEncryption::Bytes key =
        CirrantHandshakeCrypto::SessionKey(premaster, ra + "-" + TextEntry(reply, "rb"));
    // The premaster has done its work once pk and the key exist, so it is wiped before the key is
    // even checked.
    CirrantHandshakeCrypto::Wipe(premaster);
    if (key.empty()) {
        FailCheck(context, "key");
        return;
    }

    const std::string sid = TextEntry(reply, "sid");
    // Step 2 reads this id back through CirrantEncryption::SID() when it builds its own request.
    CirrantEncryption::SetSID(sid);
    if (context) context->setValue(encryption, "encryption");
    encryption->SetEncryptionKey(std::move(key));

    auto next = std::make_shared<CirrantDictionary>(2);
    next->addValue(std::make_shared<CirrantValue>(std::move(*pk)), "pk");
    next->addValue(std::make_shared<CirrantValue>(sid), "sid");
    // A false return means the step was not started, so the handshake is ended here as failed.
    if (!CirrantInternal::instance()->CallModule("handshake_pt2", next, context))
        FailCheck(context, "handshake_pt2");
}

}  // namespace town
