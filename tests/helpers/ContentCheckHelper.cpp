// Runs one content check against a content server into a data folder, then exits: 0 when it
// ended with Success, 3 when the content was up to date, 1 for any other failure, 2 for bad
// arguments. Tests kill it at chosen moments.
#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantError.h"
#include "backend/services/CirrantDownloadModule.h"
#include "backend/services/CirrantState.h"
#include "backend/services/CirrantVersions.h"
#include "backend/transport/CirrantDelegate.h"
#include "backend/transport/ZCWebQueue.h"
#include "foundation/MVUtils.h"
#include "platform/services/Folders.h"

namespace {

class Ending : public town::CirrantDelegate {
  public:
    void OnFileVersionsUpdated(town::CirrantState state, const ErrorPtr& error,
                               const std::shared_ptr<town::CirrantObjectBase>&) override {
        if (state == town::CirrantState::Update) return;
        ended = state;
        upToDate = error && error->ErrorCode() == town::CirrantVersions::Error_UpToData;
    }
    std::optional<town::CirrantState> ended;
    bool upToDate = false;
};

}  // namespace

int main(int argc, char** argv) {
    using namespace town;
    if (argc != 3) {
        std::cerr << "usage: content_check_helper <content server root/> <data folder>\n";
        return 2;
    }
    const std::string root = argv[1];
    platform::Folders::SetPersistentDataPath(argv[2]);
    MVUtils::Init();
    CirrantInternal& core = *CirrantInternal::instance();
    core.RegisterModule(std::make_shared<CirrantDownloadModule>());
    auto ending = std::make_shared<Ending>();
    core.RegisterDelegate(ending);
    auto versions = std::make_shared<CirrantVersions>(root);
    core.Versions(versions);
    versions->SetVersionServer(root + "manifest.json", root,
                               std::string(argv[2]) + "/Cirrant/Content", "manifest.json");
    core.CheckFilesForUpdates(true);
    while (!ending->ended) {
        core.WebQueue()->Update(ZCWebQueue::QueueUpdateTime);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (ending->upToDate) return 3;
    return *ending->ended == CirrantState::Success ? 0 : 1;
}
