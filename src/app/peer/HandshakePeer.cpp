/*
 * Plays the server end of a three-step handshake and of the RC4 calls that follow it, on the
 * backend's "/api" path. The constructor registers Answer as the responder, which sorts each
 * request by its action name into Handshake, Enciphered or the forward. Step 1 stores "ra" and
 * step 2 derives key_ from it, so both must come before an enciphered call can be read. Requests
 * arrive on the server's threads while a test calls the public methods, so both take mutex_;
 * Handshake, Enciphered and Rc4 run with it already held and must not lock it again.
 */
#include "app/peer/HandshakePeer.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "foundation/Base64.h"

namespace town::peer {

namespace {

using nlohmann::json;

// A missing key, a value that is not a string and an object that is no JSON object all read as
// empty text, so no lookup here throws.
std::string Text(const json& object, const char* key) {
    auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

// Key length in bytes of a name such as "rc4-128".
size_t KeyBytes(const std::optional<std::string>& cipher) {
    if (!cipher) return 0;
    std::string digits;
    // The search for digits starts after "rc4", or its own 4 would count: "rc4-128" leaves "-128",
    // so 128 bits and 16 bytes. A name without digits gives 0, which Rc4 takes as no enciphering.
    const size_t at = cipher->find("rc4");
    const std::string rest = at == std::string::npos ? *cipher : cipher->substr(at + 3);
    for (char c : rest)
        if (c >= '0' && c <= '9') digits += c;
    return digits.empty() ? 0 : std::stoul(digits) / 8;
}

}  // namespace

HandshakePeer::HandshakePeer(LoopbackBackend& backend, Settings settings)
    : backend_(backend), settings_(std::move(settings)) {
    // The responder keeps a bare this, so the peer must stay at its address, and the backend must
    // outlive it.
    backend_.Respond("/api",
                     [this](const LoopbackBackend::Received& request) { return Answer(request); });
}

// Respond waits for calls still running, so no Answer is using the members when they are
// destroyed.
HandshakePeer::~HandshakePeer() { backend_.Respond("/api", nullptr); }

// The fault lasts until ClearFaults, replaces an earlier one for the step and wins over
// ErrorAtStep. The step's own work is skipped, so a failed step 2 leaves the old key in place.
void HandshakePeer::FailStep(int step, LoopbackBackend::Reply reply) {
    std::lock_guard lock(mutex_);
    transportFaults_[step] = std::move(reply);
}

void HandshakePeer::ErrorAtStep(int step, std::string message) {
    std::lock_guard lock(mutex_);
    errors_[step] = std::move(message);
}

void HandshakePeer::HoldStep(int step) {
    std::lock_guard lock(mutex_);
    held_.push_back(step);
}

void HandshakePeer::ClearFaults() {
    std::lock_guard lock(mutex_);
    transportFaults_.clear();
    errors_.clear();
}

void HandshakePeer::SetPlainReply(std::string json) {
    std::lock_guard lock(mutex_);
    plainReply_ = std::move(json);
}

void HandshakePeer::ForwardCalls(Forward forward) {
    std::lock_guard lock(mutex_);
    forward_ = std::move(forward);
}

// The mutex stays held while forward_ runs, so the forward must not call this peer's public
// methods: the lock is not recursive. Returning none lets the backend use its scripted replies.
std::optional<LoopbackBackend::Reply> HandshakePeer::Answer(
    const LoopbackBackend::Received& request) {
    std::string form;
    for (const auto& [name, value] : request.fields)
        if (name == "data") form = value;
    // With exceptions off, bad JSON gives a discarded value, which the check below catches.
    json message = json::parse(form, nullptr, false);
    std::lock_guard lock(mutex_);
    if (message.is_discarded() || !message.is_object() || !message.contains("action") ||
        !message["action"].is_object()) {
        // A forward gets such a message first, so it is counted as unreadable only when no forward
        // is set.
        if (forward_) return forward_(request);
        ++unreadable_;
        return LoopbackBackend::Reply::Send(400, "unreadable");
    }
    const json& action = message["action"];
    const std::string name = Text(action, "name");
    if (name == "handshake") {
        const json data = message.value("data", json::object());
        // The step is told by which key the data holds, "ra" before "pk"; data with neither counts
        // as step 3.
        const int step = data.contains("ra") ? 1 : data.contains("pk") ? 2 : 3;
        // Logged ahead of the faults, so Steps and StepForms also show the requests that were
        // failed on purpose.
        steps_.push_back(step);
        forms_.push_back(form);
        if (auto fault = transportFaults_.find(step); fault != transportFaults_.end())
            return fault->second;
        if (auto error = errors_.find(step); error != errors_.end())
            return LoopbackBackend::Reply::Send(200, json{{"error_message", error->second}}.dump());
        // The step's work is done before its reply is held, so Key and Premaster can be read while
        // the client still waits.
        std::string body = Handshake(step, data.dump());
        if (std::find(held_.begin(), held_.end(), step) != held_.end())
            return LoopbackBackend::Reply::Stall(std::move(body));
        return LoopbackBackend::Reply::Send(200, std::move(body));
    }
    const std::string suffix = "UsingEncryption";
    // The name must be longer than the suffix: "GetUsingEncryption" has 18 characters, less 15
    // leaves "Get", while the bare suffix goes on to the forward.
    if (name.size() > suffix.size() && name.ends_with(suffix))
        return LoopbackBackend::Reply::Send(
            200, Enciphered(name.substr(0, name.size() - suffix.size()), Text(action, "sid"),
                            Text(action, "value")));
    return forward_ ? forward_(request) : std::nullopt;
}

std::string HandshakePeer::Handshake(int step, const std::string& dataJson) {
    const json data = json::parse(dataJson);
    auto optional = [](json& into, const char* key, const std::optional<std::string>& value) {
        if (value) into[key] = *value;
    };
    json reply = json::object();
    if (step == 1) {
        ra_ = Text(data, "ra");
        optional(reply, "cert", settings_.cert);
        optional(reply, "digest", settings_.digest);
        reply["rb"] = settings_.rb;
        optional(reply, "cipher", settings_.cipher);
        reply["sid"] = settings_.sid;
    } else if (step == 2) {
        // Cleared first, so a step 2 that fails to open "pk" cannot leave the secrets of an
        // earlier handshake behind.
        premaster_.clear();
        key_.clear();
        std::vector<uint8_t> pk;
        try {
            pk = Base64::Decode(Text(data, "pk"));
        } catch (...) {
        }
        // Without a leaf, or when Decrypt gives none, the premaster stays empty and a key is still
        // derived from it; the step itself reports no error.
        if (settings_.leaf) {
            if (auto premaster = settings_.leaf->Decrypt(pk)) premaster_ = *premaster;
        }
        // The key is the HMAC-SHA256 of "ra-rb" under the premaster, so the client must join the
        // same text: "ra" of "12" with the default rb gives "12-7318004411".
        const std::string label = ra_ + "-" + settings_.rb;
        unsigned char out[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        HMAC(EVP_sha256(), premaster_.data(), static_cast<int>(premaster_.size()),
             reinterpret_cast<const unsigned char*>(label.data()), label.size(), out, &size);
        // All 32 bytes are kept; Rc4 uses only as many as the cipher name asks for.
        key_.assign(out, out + size);
        optional(reply, "finish", settings_.finish);
    } else {
        finishReceived_ = Text(data, "finish");
        // With no "finish" in the settings, step 3 cannot match and is answered with the error.
        finishMatched_ = settings_.finish && *finishReceived_ == *settings_.finish &&
                         Text(data, "sid") == settings_.sid;
        if (!finishMatched_) return json{{"error_message", "finish does not match"}}.dump();
    }
    return json{{"data", reply}}.dump();
}

std::string HandshakePeer::Enciphered(const std::string& name, const std::string& sid,
                                      const std::string& value) {
    if (sid != settings_.sid || key_.empty())
        return json{{"error_message", "unknown session"}}.dump();
    std::vector<uint8_t> cipher;
    try {
        cipher = Base64::Decode(value);
    } catch (...) {
        return json{{"error_message", "bad value"}}.dump();
    }
    // RC4 deciphers and enciphers alike. Each call to Rc4 starts the key stream afresh, so the
    // client has to restart it for the reply too.
    Bytes plain = Rc4(cipher);
    plainCalls_.push_back({name, sid, std::string(plain.begin(), plain.end())});
    std::string reply = plainReply_;
    if (forward_) {
        // The inner request has just its "data" field; method, path and headers stay empty. Of the
        // forward's answer only the body is used, and none becomes an empty reply.
        LoopbackBackend::Received inner;
        inner.fields.emplace_back("data", std::string(plain.begin(), plain.end()));
        std::optional<LoopbackBackend::Reply> answer = forward_(inner);
        reply = answer ? answer->body : std::string();
    }
    Bytes answer = Rc4(Bytes(reply.begin(), reply.end()));
    return json{{"data", {{"value", Base64::Encode(answer)}}}}.dump();
}

HandshakePeer::Bytes HandshakePeer::Rc4(const Bytes& data) const {
    const size_t n = KeyBytes(settings_.cipher);
    // A length of 0, or one above the derived key's, passes the bytes through unchanged; "rc4-256"
    // needs 32 and still fits.
    if (n == 0 || n > key_.size()) return data;
    uint8_t s[256];
    for (int i = 0; i < 256; ++i) s[i] = static_cast<uint8_t>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + key_[static_cast<size_t>(i) % n]) & 0xFF;
        std::swap(s[i], s[j]);
    }
    Bytes out(data.size());
    for (size_t k = 0, i = 0, j = 0; k < data.size(); ++k) {
        i = (i + 1) & 0xFF;
        j = (j + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
        out[k] = data[k] ^ s[(s[i] + s[j]) & 0xFF];
    }
    return out;
}

// This and the getters below return copies made under the lock, so a test may read them while
// requests still arrive.
std::vector<int> HandshakePeer::Steps() const {
    std::lock_guard lock(mutex_);
    return steps_;
}

std::vector<std::string> HandshakePeer::StepForms() const {
    std::lock_guard lock(mutex_);
    return forms_;
}

std::vector<HandshakePeer::PlainCall> HandshakePeer::PlainCalls() const {
    std::lock_guard lock(mutex_);
    return plainCalls_;
}

HandshakePeer::Bytes HandshakePeer::Premaster() const {
    std::lock_guard lock(mutex_);
    return premaster_;
}

HandshakePeer::Bytes HandshakePeer::Key() const {
    std::lock_guard lock(mutex_);
    return key_;
}

std::optional<std::string> HandshakePeer::FinishReceived() const {
    std::lock_guard lock(mutex_);
    return finishReceived_;
}

bool HandshakePeer::FinishMatched() const {
    std::lock_guard lock(mutex_);
    return finishMatched_;
}

int HandshakePeer::Unreadable() const {
    std::lock_guard lock(mutex_);
    return unreadable_;
}

}  // namespace town::peer
