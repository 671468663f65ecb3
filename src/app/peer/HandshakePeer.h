// The server side of the handshake and of enciphered calls, with faults switched on per step.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/peer/LoopbackBackend.h"
#include "app/peer/PeerCertificate.h"

namespace town::peer {

class HandshakePeer {
  public:
    using Bytes = std::vector<uint8_t>;

    // The fields of the first reply and the "finish" of the second; none leaves a field out.
    struct Settings {
        std::optional<std::string> cert;
        // Whose private key opens "pk".
        std::shared_ptr<const PeerCertificate> leaf;
        std::optional<std::string> digest = "sha256";
        std::string rb = "7318004411";
        std::optional<std::string> cipher = "rc4-128";
        std::string sid = "S1";
        std::optional<std::string> finish = "two\nlines";
    };

    // One enciphered call as the peer deciphered it.
    struct PlainCall {
        std::string name;  // the module name, without "UsingEncryption"
        std::string sid;
        std::string request;
    };

    // Serves "/api" of backend until destroyed.
    HandshakePeer(LoopbackBackend& backend, Settings settings);
    ~HandshakePeer();
    HandshakePeer(const HandshakePeer&) = delete;
    HandshakePeer& operator=(const HandshakePeer&) = delete;

    // Every request of that step (1 to 3) gets this transport-level reply.
    void FailStep(int step, LoopbackBackend::Reply reply);
    // Every request of that step gets {"error_message": message}.
    void ErrorAtStep(int step, std::string message);
    // The replies of that step wait until the backend's Release.
    void HoldStep(int step);
    void ClearFaults();
    // The plain reply text that enciphered calls get back (enciphered); "{}" by default.
    void SetPlainReply(std::string json);
    // Hands every call that is not a handshake step to another peer: a plain request as it
    // came, an enciphered one as its deciphered text, whose answer goes back enciphered.
    using Forward =
        std::function<std::optional<LoopbackBackend::Reply>(const LoopbackBackend::Received&)>;
    void ForwardCalls(Forward forward);

    // The handshake steps (1 to 3) in the order their requests arrived.
    std::vector<int> Steps() const;
    // The "data" form field of each handshake request, as it arrived.
    std::vector<std::string> StepForms() const;
    std::vector<PlainCall> PlainCalls() const;
    // What the last step 2 recovered: the premaster and the derived key.
    Bytes Premaster() const;
    Bytes Key() const;
    // "finish" as the last step 3 carried it, and whether it matched what step 2 sent.
    std::optional<std::string> FinishReceived() const;
    bool FinishMatched() const;
    // Requests whose form the peer could not read.
    int Unreadable() const;

  private:
    std::optional<LoopbackBackend::Reply> Answer(const LoopbackBackend::Received& request);
    std::string Handshake(int step, const std::string& dataJson);
    std::string Enciphered(const std::string& name, const std::string& sid,
                           const std::string& value);
    Bytes Rc4(const Bytes& data) const;

    LoopbackBackend& backend_;
    mutable std::mutex mutex_;
    Settings settings_;
    std::map<int, LoopbackBackend::Reply> transportFaults_;
    std::map<int, std::string> errors_;
    std::vector<int> held_;
    std::string plainReply_ = "{}";
    Forward forward_;
    std::vector<int> steps_;
    std::vector<std::string> forms_;
    std::vector<PlainCall> plainCalls_;
    std::string ra_;
    Bytes premaster_;
    Bytes key_;
    std::optional<std::string> finishReceived_;
    bool finishMatched_ = false;
    int unreadable_ = 0;
};

}  // namespace town::peer
