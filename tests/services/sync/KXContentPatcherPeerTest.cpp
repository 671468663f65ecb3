// The content patcher over the library's content versions against the content peer: which
// events each check gives, what is fetched and where it lands, and the library going offline
// when the check fails.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/peer/ContentPeer.h"
#include "app/peer/LoopbackBackend.h"
#include "backend/core/CirrantInternal.h"
#include "backend/services/CirrantVersions.h"
#include "backend/transport/CirrantDelegate.h"
#include "backend/transport/ZCWebQueue.h"
#include "foundation/MVUtils.h"
#include "platform/services/Clock.h"
#include "platform/services/FileSystem.h"
#include "services/sync/KXContentPatcher.h"
#include "services/sync/KXSettings.h"
#include "support/BackendDelegateGuard.h"
#include "support/FakeClock.h"
#include "support/StaticStateGuard.h"
#include "support/TempFolder.h"

namespace town::test {
namespace {

using peer::ContentPeer;
using peer::LoopbackBackend;
using Files = std::vector<std::pair<std::string, std::string>>;

// Counts the per-file progress reports the library sends beside the patcher.
class ProgressCount : public CirrantDelegate {
  public:
    // Data comes only with the progress of a file; the reports that decide a check carry none and
    // are not counted.
    void OnFileVersionsUpdated(CirrantState, const ErrorPtr&,
                               const std::shared_ptr<CirrantObjectBase>& data) override {
        if (data) ++reports;
    }
    int reports = 0;
};

// Runs the real versions service and web queue against a content peer on the loopback backend.
// Nothing moves by itself: Check has to advance the clock and the queue frame by frame.
class KXContentPatcherPeerTest : public TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // The fake clock goes in before the modules are registered, so the library starts on the
        // same time that Check later advances.
        platform::Clock::SetSource(clock_);
        MVUtils::Init();
        // The library's own modules, the downloads among them.
        core_.RegisterModules();
        core_.RegisterDelegate(progress_);
    }
    void TearDown() override {
        // Connections are dropped first, then the versions service, then the modules, so that no
        // open request is left to answer into a service already gone. The clock source is given
        // back before the base teardown.
        core_.WebQueue()->ClearConnections();
        core_.Versions(nullptr);
        core_.RestoreModuleState(savedModules_);
        platform::Clock::SetSource(nullptr);
        TempFolderTest::TearDown();
    }

    // The device's content as after applying a manifest of that version: its files under
    // Contents/ and the local manifest naming them.
    void Installed(int64_t version, const std::string& commit, const Files& files) {
        // Writes each file to disk and puts the same bytes on the peer, whose return value becomes
        // the "d" of the entry. Files already in Contents/ are not removed, so a caller that wants
        // exactly this set must empty the folder first.
        ContentPeer::Json contents = ContentPeer::Json::array();
        for (const auto& [name, bytes] : files) {
            temp_.Write("data/Contents/" + name, bytes);
            contents.push_back({{"n", name}, {"d", cdn_.Put(bytes)}, {"l", 1}});
        }
        ContentPeer::Json manifest = {
            {"version", version}, {"commit", commit}, {"source", "s1"}, {"contents", contents}};
        temp_.Write("data/manifest.json", manifest.dump(1));
    }
    // The library's content versions service, reading the local manifest.
    void StartVersions() {
        // Call it after Installed, so that the local manifest is in place when the service is
        // pointed at the folder. Each call replaces the service of the previous case.
        auto versions = std::make_shared<CirrantVersions>(cdn_.Root());
        core_.Versions(versions);
        versions->SetVersionServer(cdn_.ManifestUrl(), cdn_.Root(), temp_.Join("data/Contents"),
                                   "manifest.json");
    }
    // Starts the patcher's check and runs frames until it ends; its events in order.
    std::vector<std::string> Check(bool download) {
        // The address of this local vector is also the listener's key, and the lambda refers to
        // it, so the patcher must be cut off from the library before the function returns.
        std::vector<std::string> heard;
        auto patcher = KXContentPatcher::Create();
        patcher->AddListener(KXContentPatcher::ListenerType::Keyed(
            &heard, [&heard](const std::string& event) { heard.push_back(event); }));
        // The listener is already in place, because with the bypass the event comes inside this
        // call.
        patcher->LoadManifest(download);
        // Ends when the patcher has given up its callback object, or after 3000 frames, which is
        // 300 seconds on the fake clock, so a check that never finishes fails the test and does
        // not hang it.
        for (int frame = 0; frame < 3000 && patcher->cirrant_delegate; ++frame) {
            // "patchingNecessary" is not final, as "patchingDone" still follows it. Any other last
            // event ends the wait. The bypass needs this line: its callback object stays
            // registered, so the loop condition alone would run all the frames.
            if (!heard.empty() && heard.back() != KXContentPatcher::PATCHING_NECESSARY_EVENT) break;
            // The real pause gives the loopback exchange time to proceed, while the clock and the
            // queue both move by the same 0.1 seconds.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            clock_->Advance(0.1);
            core_.WebQueue()->Update(0.1);
        }
        // Needed when the loop stopped with the object still registered, as after a bypass or a
        // timeout; a later report would otherwise write into the vector of a finished call.
        patcher->RemoveDelegate();
        return heard;
    }
    // Maps each path relative to Contents/ to its bytes. The generic form uses forward slashes, so
    // "Sound/Music.json" compares equal on every platform.
    std::map<std::string, std::string> OnDisk() const {
        const std::string root = temp_.Join("data/Contents");
        std::map<std::string, std::string> files;
        for (const std::string& path : platform::FileSystem::ListFiles(root, "*"))
            files[std::filesystem::relative(path, root).generic_string()] =
                platform::FileSystem::ReadAllText(path).value_or("");
        return files;
    }

    StaticStateGuard settings_;
    BackendDelegateGuard library_;
    CirrantInternal& core_ = *CirrantInternal::instance();
    CirrantInternal::ModuleState savedModules_ = core_.SaveModuleState();
    std::shared_ptr<FakeClock> clock_ = std::make_shared<FakeClock>();
    LoopbackBackend backend_;
    // Built from backend_, which must therefore stay declared above it; members are destroyed in
    // reverse, so the backend also outlives the peer.
    ContentPeer cdn_{backend_};
    std::shared_ptr<ProgressCount> progress_ = std::make_shared<ProgressCount>();
};

// The device holds version 5 with commit c5. A server manifest with the same pair gives
// "patchingNotNecessary"; 6 with c6 gives "patchingNecessary" and then "patchingDone", whether or
// not files are fetched. The bypass asks the server nothing, hence its 0 manifest requests.
TEST_F(KXContentPatcherPeerTest, EachCheckEndsInTheEventsItsManifestCallsFor) {
    const Files kLocal = {{"a.txt", "alpha"}, {"b.txt", "beta"}};
    // Against the local set, a.txt has new bytes, b.txt is the same and the file under Sound/ is
    // new, so a download has to replace one file, keep one and create a folder.
    const Files kChanged = {{"a.txt", "alpha2"}, {"b.txt", "beta"}, {"Sound/Music.json", "{}"}};
    struct Case {
        const char* name;
        bool bypass;
        int64_t serverVersion;
        const char* serverCommit;
        bool serverManifest;
        bool download;
        std::vector<std::string> events;
        int manifestRequests;
        std::map<std::string, std::string> onDisk;
        bool offline;
    };
    const std::map<std::string, std::string> kBefore = {{"a.txt", "alpha"}, {"b.txt", "beta"}};
    const std::map<std::string, std::string> kAfter = {
        {"a.txt", "alpha2"}, {"b.txt", "beta"}, {"Sound/Music.json", "{}"}};
    // clang-format off
    const Case cases[] = {
        {"bypass", true, 6, "c6", true, true, {"patchingNotNecessary"}, 0, kBefore, false},
        {"up to date", false, 5, "c5", true, true, {"patchingNotNecessary"}, 1, kBefore, false},
        {"newer content, check only", false, 6, "c6", true, false, {"patchingNecessary", "patchingDone"}, 1, kBefore, false},
        {"newer content, downloaded", false, 6, "c6", true, true, {"patchingNecessary", "patchingDone"}, 1, kAfter, false},
        {"no manifest data", false, 6, "c6", false, true, {"patchingDone"}, 1, kBefore, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one pass of the loop, so what a case does to the library does not carry over
        // into the next.
        BackendDelegateGuard perCase;
        KXSettings::State settings = KXSettings::SaveState();
        settings.bypassPatching = c.bypass;
        KXSettings::RestoreState(settings);
        // The downloaded case leaves Sound/Music.json behind, which Installed would not remove;
        // the case after it expects only the two local files.
        std::filesystem::remove_all(temp_.Join("data/Contents"));
        Installed(5, "c5", kLocal);
        StartVersions();
        if (c.serverManifest)
            cdn_.SetManifest(cdn_.Manifest(c.serverVersion, c.serverCommit, "s1", kChanged));
        else
            cdn_.SetManifest(ContentPeer::Json::object());
        // Cleared right before the check, so that the count below covers this case's requests
        // alone.
        cdn_.ClearRequests();
        progress_->reports = 0;

        // Runs the whole check; the expectations after it look at what it left on the peer, on
        // disk and in the library.
        EXPECT_EQ(Check(c.download), c.events);
        EXPECT_EQ(cdn_.ManifestRequests(), c.manifestRequests);
        EXPECT_EQ(OnDisk(), c.onDisk);
        EXPECT_EQ(CirrantInternal::IsOffline(), c.offline);
        // Downloading gives per-file progress, which the patcher kept to itself.
        if (c.onDisk == kAfter) {
            EXPECT_GT(progress_->reports, 0);
        }
    }
}

}  // namespace
}  // namespace town::test
