// The backend on this machine: a server on 127.0.0.1 that answers the handshake and the
// actions from a tables folder, keeps its accounts in a state folder and serves content.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/peer/ActionPeer.h"
#include "app/peer/ContentPeer.h"
#include "app/peer/HandshakePeer.h"
#include "app/peer/LoopbackBackend.h"
#include "app/peer/SocialNetworkPeer.h"

namespace town::peer {

class LoopbackPeer {
  public:
    // Unix seconds: the certificates' validity and the server time of every reply.
    using Clock = std::function<int64_t()>;
    static int64_t SystemSeconds();

    // Binds a free port and serves POST /api and GET /cdn/ on its own thread. The tables are
    // read from tablesFolder (content/Peer/ ships them); the accounts, profiles, sessions and
    // the request log are kept in stateFolder.
    LoopbackPeer(const std::string& tablesFolder, const std::string& stateFolder, Clock clock);
    // Stops the server and joins its thread before the peers go.
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    // "http://127.0.0.1:<port>", without a trailing "/".
    std::string Url() const;
    // The certificate authority that signed the certificate the handshake sends.
    const std::string& AuthorityPem() const { return authorityPem_; }
    // Whether it serves: the port was bound, the tables read and the certificates made.
    bool Ready() const { return ready_; }

    ActionPeer& Actions() { return *actions_; }
    ContentPeer& Content() { return *content_; }
    HandshakePeer& Handshake() { return *handshake_; }
    SocialNetworkPeer& SocialNetwork() { return *social_; }
    // The requests in the order they came, handshake steps included (also in the state
    // folder's requests.log).
    std::vector<std::string> Log() const { return actions_->Log(); }

  private:
    std::unique_ptr<LoopbackBackend> backend_;
    std::unique_ptr<ActionPeer> actions_;
    std::unique_ptr<ContentPeer> content_;
    std::unique_ptr<HandshakePeer> handshake_;
    std::unique_ptr<SocialNetworkPeer> social_;
    std::string authorityPem_;
    bool ready_ = false;
};

// Starts a peer over the two folders; the host keeps state beside the player's data.
std::unique_ptr<LoopbackPeer> StartLoopbackPeer(
    const std::string& tablesFolder, const std::string& stateFolder,
    LoopbackPeer::Clock clock = LoopbackPeer::SystemSeconds);

}  // namespace town::peer
