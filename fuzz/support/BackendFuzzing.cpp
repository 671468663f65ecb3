/*
 * Plays the backend server for a harness, keeping the core's requests inside the process. Start
 * installs a connection factory that puts each new connection into Held; TakeRequests ticks the
 * queue and hands that list out, and Answer gives a connection its reply and ticks again, so that
 * the reply is handled inside the call. Queue errors gather in Escaped during that tick and stop
 * the run. This state and the core's own are shared by the whole process, so SignIn has to come
 * before each input.
 */
#include "support/BackendFuzzing.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "backend/accounts/CirrantKnownAccounts.h"
#include "backend/accounts/CirrantPlatform.h"
#include "backend/accounts/CirrantPlayer.h"
#include "backend/accounts/CirrantTime.h"
#include "backend/core/Cirrant.h"
#include "backend/core/CirrantDebug.h"
#include "backend/core/CirrantEncryption.h"
#include "backend/core/CirrantInternal.h"
#include "backend/core/CirrantInternalProperties.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantErrorCodes.h"
#include "backend/data/CirrantValue.h"
#include "backend/services/CirrantAdServer.h"
#include "backend/services/CirrantAddressKeeper.h"
#include "backend/services/CirrantEvents.h"
#include "backend/services/CirrantSaveStatModule.h"
#include "backend/transport/CirrantConnection.h"
#include "platform/services/Clock.h"
#include "platform/services/LogSink.h"
#include "platform/services/Preferences.h"
#include "platform/services/SecureKeyStore.h"
#include "support/FuzzSupport.h"
#include "support/KnownAccountsCheck.h"
#include "support/ReplyListener.h"

namespace town::fuzz {

namespace {

constexpr int64_t kStartUnixSeconds = 1893456000;

// Never moves: every input meets the same time, and no request ever times out.
class StillClock final : public platform::Clock::Source {
  public:
    int64_t UtcNowTicks() const override {
        return platform::Clock::kUnixEpochTicks +
               kStartUnixSeconds * platform::Clock::kTicksPerSecond;
    }
    double RealtimeSinceStartup() const override { return 0.0; }
};

// Takes its request and keeps it running until the harness hands it a reply.
class HeldConnection final : public CirrantConnection {
  public:
    // Accepts at once and sends nothing, so the request counts as running from here on.
    bool Create(std::shared_ptr<ZCWebQueue::ZCData> properties) override {
        mProperties = std::move(properties);
        return true;
    }
    // The body doubles as the done flag: an empty reply still finishes the request, since an
    // optional that holds "" has a value.
    bool IsDone() override { return body_.has_value(); }
    std::optional<std::string> ContentAsText() override { return body_; }
    void Finish(std::string body) { body_ = std::move(body); }

  private:
    std::optional<std::string> body_;
};

// Shared by the factory, which adds, and by TakeRequests and DropRequests, which empty it. Each
// entry is the same object the queue got, so a body set through it is the one the queue reads.
std::vector<std::shared_ptr<HeldConnection>>& Held() {
    static std::vector<std::shared_ptr<HeldConnection>> held;
    return held;
}

// Lines the queue logs when a failure escaped a request's callback, which it then ends itself.
std::vector<std::string>& Escaped() {
    static std::vector<std::string> escaped;
    return escaped;
}

// Moves the queue by hand, one update time per call. TakeRequests and Answer each count on a
// single step being enough.
void Tick() { CirrantInternal::instance()->WebQueue()->Update(ZCWebQueue::QueueUpdateTime); }

// Built anew for each sign-in, so nothing done to an earlier dictionary reaches the next input.
std::shared_ptr<CirrantDictionary> SignedInData() {
    auto data = std::make_shared<CirrantDictionary>(4);
    data->addValue(std::make_shared<CirrantValue>(BackendFuzzing::kTag), "tag");
    data->addValue(std::make_shared<CirrantValue>(BackendFuzzing::kUserId), "userId");
    data->addValue(std::make_shared<CirrantValue>(BackendFuzzing::kPassword), "password");
    data->addValue(std::make_shared<CirrantValue>(BackendFuzzing::kAuthToken), "authToken");
    return data;
}

// With an error code the removal does not throw, and a file that is not there is no failure.
void RemoveScratchFile(const std::string& relative) {
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::path(Setup()) / relative, ignored);
}

// The backend ends every save with fsync, which on a disk makes each run wait for it: the
// scratch data folder becomes a link to a folder in memory when the machine has one.
void KeepDataInMemory(const std::string& root) {
    // Static because mkdtemp writes the chosen name over the X characters and the exit handler
    // below reads it later.
    static std::string memory = "/dev/shm/town-fuzz-data-XXXXXX";
    std::error_code error;
    // Without a memory folder, or when none can be made in it, the data folder stays on disk and
    // everything else works the same.
    if (!std::filesystem::is_directory("/dev/shm", error) || !::mkdtemp(memory.data())) return;
    // The folder must go first, since a link cannot be made where one stands. The next call sets
    // the error code again, so only the outcome of the link counts.
    std::filesystem::remove_all(root + "/data", error);
    std::filesystem::create_directory_symlink(memory, root + "/data", error);
    if (error) Fail("cannot link the data folder to " + memory);
    // Registered after the exit handler of Setup and so run before it: the memory folder goes
    // first, then the scratch folder with the link in it.
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(memory, ignored);
    });
}

// One listener for the whole process: Start registers it once, and SignIn only clears it, so a
// reference from Listener stays valid between inputs.
const std::shared_ptr<ReplyListener>& SharedListener() {
    static const std::shared_ptr<ReplyListener> listener = std::make_shared<ReplyListener>();
    return listener;
}

}  // namespace

void BackendFuzzing::Start() {
    static const bool started = [] {
        const std::string& root = Setup();
        // Comes before anything here writes below the data folder, because it may throw that
        // folder away and put a link in its place.
        KeepDataInMemory(root);
        platform::SecureKeyStore::SetKeyPath(root + "/data/keys/install.key");
        platform::Clock::SetSource(std::make_shared<StillClock>());
        // The iPhone layer asks no plug-in, so nothing records its calls run after run.
        CirrantPlatform::Reset();
        CirrantPlatform::Init(CirrantPlatformType::iPhone);
        CirrantInternal& core = *CirrantInternal::instance();
        CirrantInternal::StartState start;
        start.gameID = "G1";
        start.webSdk = BackendFuzzing::kServer;
        core.RestoreStartState(start);
        core.CirrantData()->setValue(std::make_shared<CirrantValue>("G1"), "gameId");
        CirrantInternal::SetReachabilitySource([] { return true; });
        // The connection is stored and returned as one shared object; a reply could not reach the
        // queue through a copy.
        core.WebQueue()->SetConnectionFactory([] {
            Held().push_back(std::make_shared<HeldConnection>());
            return Held().back();
        });
        CirrantDebug::EnableLogToConsole(true);
        // Keeps only error lines that contain the queue's prefix. The line is copied, because a
        // view need not outlive the call.
        platform::LogSink::Subscribe([](platform::LogLevel level, std::string_view line) {
            if (level == platform::LogLevel::Error && line.find("ZCWebQueue: ") != line.npos)
                Escaped().emplace_back(line);
        });
        core.RegisterDelegate(SharedListener());
        Cirrant::SetInitialized(true);
        KnownAccountsCheck::Watch();
        return true;
    }();
    (void)started;
}

ReplyListener& BackendFuzzing::Listener() { return *SharedListener(); }

void BackendFuzzing::SignIn(bool secureCommunication) {
    Start();
    CirrantInternal& core = *CirrantInternal::instance();
    // First of all steps, so that whatever ending an open handshake changes is overwritten by the
    // resets below.
    DropRequests();
    core.RestoreCallState({});
    core.ClearOfflineMode();
    CirrantInternalProperties::Settings(0);
    CirrantInternalProperties::SecureCommunication(secureCommunication);
    // Encryption object, key and SID are all set to none, so secure communication does not start
    // with those of an earlier input.
    CirrantInternal::Encryption(nullptr);
    CirrantEncryption(std::nullopt).SetEncryptionKey(std::nullopt);
    CirrantEncryption::SetSID(std::nullopt);
    CirrantTime::RestoreState({});
    CirrantPlayer::ValidCredentials = false;
    CirrantInternal::Campaign = nullptr;
    CirrantInternal::Purchasables()->clear();
    platform::Preferences::DeleteAll();

    // Every module anew, so that no encrypt switch a reply set stays.
    core.RestoreModuleState({});
    // Has to follow the emptying above, which would otherwise drop the modules registered here.
    core.RegisterModules();
    core.RegisterModule(std::make_shared<CirrantSaveStatModule>());
    core.RegisterModule(std::make_shared<CirrantAnonymousSaveStatModule>());
    CirrantTime::Register();
    // The services read their files when made: a file an earlier input left is not read.
    RemoveScratchFile("data/Cirrant/AdServer/CirrantAD.ad");
    RemoveScratchFile("data/Cirrant/CirrantAK.addr");
    core.AdServer(std::make_shared<CirrantAdServer>());
    core.AddressesKeeper(std::make_shared<CirrantAddressKeeper>());
    core.Events(std::make_shared<CirrantEvents>());

    // File and memory are both cleared before loading. With just one of them cleared, the accounts
    // of an earlier input could come back from the other.
    RemoveScratchFile("data/Cirrant/CirrantUsers.dat");
    CirrantKnownAccounts::ForgetUsers();
    CirrantKnownAccounts::LoadCirrantPlayers();
    core.UpdatePlayerData(SignedInData(), true);
    core.Player()->SetFriendsData(std::make_shared<CirrantArray<CirrantUser>>());
    auto record = std::make_shared<CirrantKnownAccounts::CirrantPlayerData>();
    record->platformID = CirrantPlatform::DeviceID();
    record->loginType = CirrantLoginType::Cirrant;
    CirrantKnownAccounts::UpdateSaveData(record);
    // After the write above, so that the checks begin with what the input itself causes. The
    // listener is cleared last for the same reason.
    KnownAccountsCheck::Forget();
    Listener().Clear();
}

std::vector<BackendFuzzing::Request> BackendFuzzing::TakeRequests() {
    // One tick moves the queued requests onto their channels, where the connections take them.
    Tick();
    // Copied out before the list is emptied: the caller's pointers keep the connections alive, and
    // each one is handed out once.
    std::vector<Request> taken(Held().begin(), Held().end());
    Held().clear();
    return taken;
}

BackendFuzzing::Request BackendFuzzing::TakeRequest() {
    std::vector<Request> requests = TakeRequests();
    // No request stops the run just as two do, so front() below is never reached on an empty list.
    Check(requests.size() == 1, "the call did not queue exactly one request");
    return requests.front();
}

// The body is set before the tick, because the queue asks IsDone during it. Connections made while
// the reply is handled join Held and come with a later TakeRequests.
void BackendFuzzing::Answer(const Request& request, std::string_view text) {
    auto held = std::dynamic_pointer_cast<HeldConnection>(request);
    Check(held != nullptr, "an answered request was not taken");
    held->Finish(std::string(text));
    // Emptied right before the tick, so that lines from earlier ticks are not blamed on this
    // reply.
    Escaped().clear();
    // The channel finds its attempt done and hands the reply over.
    Tick();
    // Qualified, because inside the class plain Fail is the member that takes a request.
    if (!Escaped().empty())
        fuzz::Fail("a failure escaped the reply handling: " + Escaped().front());
}

void BackendFuzzing::Fail(const Request& request) {
    static constexpr const char* kMessage = "Could not connect to the server.";
    // Calls the request's callback directly, without a tick and without a look at Escaped. The
    // connection gets no body, so IsDone stays false.
    request->Properties()->PreformCallback(
        ZCWebQueue::ZCWebQueueState::Failed,
        std::make_shared<CirrantError>(kMessage, CirrantErrorCodes::ERROR_UNKNOWN_ERROR),
        std::make_shared<CirrantValue>(kMessage));
}

void BackendFuzzing::DropRequests() {
    CirrantInternal::instance()->ClearCirrantWebQueue();
    // After the queue, so that a connection made while the queue is being cleared is dropped too.
    Held().clear();
}

}  // namespace town::fuzz
