// Buys a premium product in a town over a data folder and kills itself with SIGKILL on the way,
// as a phone's process may be killed; the store tests start it and then restart the town:
//   store_kill_helper SCRIPT --data DIR --key FILE --kill synced|credited
// SCRIPT is a town script of the source tree (on the road, with a backend) whose "arm_kill" step
// comes before its purchase. DIR is kept as the persistent data folder and FILE as the device's
// key, so that a restart finds the game, "txn.json" and readable receipts. "synced" dies as the
// purchase is first announced, its log line already synced; "credited" as the credit reached
// the game state (saved locally), before the line is cleared. Exits 1 when the script ran to
// its end or failed, 2 on bad arguments.
#include <signal.h>
#include <stdlib.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "gamestate/Game.h"
#include "platform/services/FileSystem.h"
#include "services/store/RmtStore.h"
#include "session/LayerHooks.h"
#include "session/SessionStartup.h"
#include "session/SessionStoreAccess.h"
#include "support/TownScript.h"

namespace {

using namespace town;

// The session's answer to the store, ending the process once a credit is in the game state
// while the purchase's line is still in the log.
class KillAfterCredit : public SessionStoreAccess {
  public:
    void LockedGameStateChange(Session& session, const GamestateWriter& writer) override {
        SessionStoreAccess::LockedGameStateChange(session, writer);
        if (!platform::FileSystem::ReadAllText(RmtStore::TRANSACTION_LOG()).value_or("").empty())
            ::raise(SIGKILL);
    }
};

std::string killAt;
std::optional<std::unique_ptr<StoreSessionService>> replaced;

// Arms the kill the command line chose.
bool ArmKill(test::TownScript& script, const DictPtr&) {
    RmtStore* store = script.TheGame().store.get();
    if (!store) throw std::runtime_error("the game has no store");
    if (killAt == "synced") {
        // The only listener: the line is on the disk and nothing has been sent.
        store->PurchaseResponseReceived.Clear();
        store->PurchaseResponseReceived.add(RmtStore::StoreEventHandler(
            [](RmtStore&, const RmtStore::StoreEventArgs&) { ::raise(SIGKILL); }));
    } else {
        replaced =
            ServiceRegistry<StoreSessionService>::Install(std::make_unique<KillAfterCredit>());
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string script;
    std::string data;
    std::string key;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << arg << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--data")
            data = next();
        else if (arg == "--key")
            key = next();
        else if (arg == "--kill")
            killAt = next();
        else if (script.empty() && !arg.starts_with("--"))
            script = arg;
        else {
            std::cerr << "unknown argument " << arg << "\n";
            return 2;
        }
    }
    if (script.empty() || data.empty() || key.empty() ||
        (killAt != "synced" && killAt != "credited")) {
        std::cerr << "usage: store_kill_helper SCRIPT --data DIR --key FILE "
                     "--kill synced|credited\n";
        return 2;
    }
    InstallLayerHooks();
    SessionStartup::SetCurrent(SessionStartup::Prepared());
    try {
        test::TownScript loaded = test::TownScript::Load(script);
        loaded.Script()->Set("data_folder", data);
        const DictPtr backend = MVUtils::TryLoadDict(loaded.Script(), "backend");
        if (!backend) throw std::runtime_error("the script has no \"backend\" object");
        backend->Set("key_file", key);
        test::TownScript::AddVerb("arm_kill", &ArmKill);
        loaded.Run();
        std::cerr << "the script ended without a kill\n";
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
    }
    return 1;
}
