/*
 * Builds the whole peer in its constructor: an authority and a server certificate signed by it,
 * then the action, content, social and handshake peers around one shared LoopbackBackend. The
 * handshake peer passes calls on to the action peer and notes its steps there, so the action peer
 * must exist first. Failed steps do not stop construction; those that matter for serving are
 * gathered in ready_, which the host should read through Ready().
 */
#include "app/peer/LoopbackPeer.h"

#include <chrono>

#include "app/peer/PeerCertificate.h"
#include "app/peer/PeerReporter.h"
#include "app/peer/PeerTables.h"

namespace town::peer {

namespace {

constexpr int64_t kDay = 24 * 3600;

}  // namespace

int64_t LoopbackPeer::SystemSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

LoopbackPeer::LoopbackPeer(const std::string& tablesFolder, const std::string& stateFolder,
                           Clock clock)
    : backend_(std::make_unique<LoopbackBackend>()) {
    // One reading of the clock dates both certificates. They start a day early, so a checker whose
    // clock runs a few hours behind still finds them valid.
    const int64_t now = clock();
    auto authority =
        PeerCertificate::Authority(PeerCertificate::MakeKey(PeerCertificate::KeyKind::Rsa2048),
                                   "Town Loopback Peer CA", {now - kDay, now + 3650 * kDay}, 1);
    // The serial differs from the authority's, since both certificates carry the same issuer name.
    auto leaf = std::make_shared<const PeerCertificate>(PeerCertificate::Server(
        PeerCertificate::MakeKey(PeerCertificate::KeyKind::Rsa2048), "127.0.0.1", authority,
        {now - kDay, now + 365 * kDay}, "IP:127.0.0.1,DNS:localhost", 2));
    authorityPem_ = authority.Pem();
    bool made = authority.Error().empty() && leaf->Error().empty();
    if (!made) PeerReporter::Problem("LoopbackPeer: " + authority.Error() + leaf->Error());

    actions_ = std::make_unique<ActionPeer>(*backend_);
    actions_->SetServerClock(clock);
    const bool tables = actions_->LoadTables(tablesFolder);
    actions_->KeepStateIn(stateFolder);

    content_ = std::make_unique<ContentPeer>(*backend_);
    std::string ignored;
    // A failed load here only leaves the manifest unset; it does not count against ready_.
    if (std::optional<PeerTables> read = PeerTables::Load(tablesFolder, ignored))
        content_->SetManifest(read->manifest);

    social_ = std::make_unique<SocialNetworkPeer>(*backend_);
    const bool social = social_->LoadTables(tablesFolder);

    HandshakePeer::Settings settings;
    settings.cert = leaf->Pem();
    settings.leaf = leaf;
    handshake_ = std::make_unique<HandshakePeer>(*backend_, settings);
    // Parsing without exceptions turns text that is not JSON into a discarded value instead of
    // throwing out of the callback.
    handshake_->ObserveSteps([this](int, const std::string& data) {
        actions_->Note("handshake", ActionPeer::Json::parse(data, nullptr, false));
    });
    handshake_->ForwardCalls(
        [this](const LoopbackBackend::Received& received) { return actions_->Answer(received); });
    ready_ = made && tables && social && backend_->Port() > 0;
}

// backend_ is declared first and so destroyed last, after the peers its callbacks use; it has to
// be stopped explicitly before they go.
LoopbackPeer::~LoopbackPeer() { backend_->Stop(); }

std::string LoopbackPeer::Url() const { return backend_->Url(""); }

std::unique_ptr<LoopbackPeer> StartLoopbackPeer(const std::string& tablesFolder,
                                                const std::string& stateFolder,
                                                LoopbackPeer::Clock clock) {
    return std::make_unique<LoopbackPeer>(tablesFolder, stateFolder, std::move(clock));
}

}  // namespace town::peer
