// The legal-page scene: a page shown from its local copy, the copy refreshed from the
// publisher's folder on the loopback peer, the sample buttons, and the native map of the
// plug-in calls.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/peer/LoopbackBackend.h"
#include "app/peer/SocialNetworkPeer.h"
#include "foundation/MVUtils.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Folders.h"
#include "platform/services/PhonePlugin.h"
#include "platform/services/WebView.h"
#include "services/social/ExampleLegalPageController.h"
#include "services/social/KestoTemplatePluginUtils.h"
#include "services/social/LegalPageFiles.h"
#include "services/social/WebViewSceneController.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace town::test {
namespace {

using platform::FileSystem;
using platform::PhonePlugin;
using platform::WebView;

// Runs the page controller against one temporary folder, which holds both the shipped assets and
// the local copies, and a loopback backend that serves the newer pages. The fixture points the
// process-wide paths at that folder and puts them back afterwards. Tests that expect a page open
// it, run frames until the controller has made its web view, then compare the file on disk with
// what the view loaded. The last test needs no scene: it installs numbered fake handlers for the
// Java classes and reads the recorded plug-in calls back as text.
constexpr const char* kUnreachable = "http://127.0.0.1:1/legal";

class WebViewSceneControllerTest : public EngineFixture {
  protected:
    void SetUp() override {
        platform::Folders::SetStreamingAssetsPath(temp_.Join("assets"));
        // The data path is a process-wide variable, so the old value is kept here for TearDown to
        // restore.
        savedData_ = MVUtils::ApplicationPersistentDataPath;
        MVUtils::ApplicationPersistentDataPath = temp_.Join("data");
        FileSystem::CreateDirectory(temp_.Join("data"));
        // The margins checked later (left 50, top 100, bottom 25) are absolute numbers that hold
        // for this resolution.
        platform::Screen::SetResolution(1000, 500);
        // Index 0 is answered by the loopback backend and index 1 has no server behind it, so a
        // test picks the network condition through the page index.
        pages_.webViewFiles = {{"terms.html", backend_.Url("/legal")},
                               {"privacy.html", kUnreachable}};
        holder_ = platform::SceneObject::Create("LegalPages");
        controller_ = holder_->AddComponent<WebViewSceneController>().get();
        // The controller works on the fixture's own list, so a test can replace webViewFiles after
        // this point and the next open sees the change.
        controller_->legalPageFiles = &pages_;
        buttons_ = holder_->AddComponent<ExampleLegalPageController>().get();
        buttons_->buttonInfo = {{"Terms", 0}, {"Privacy", 1}};
    }
    void TearDown() override {
        // The base fixture winds down while the paths still point into the temporary folder; only
        // then are they put back.
        EngineFixture::TearDown();
        platform::Screen::Reset();
        MVUtils::ApplicationPersistentDataPath = savedData_;
        platform::Folders::SetStreamingAssetsPath("");
    }
    // Frames until the refresh has shown its page (or 10 s).
    void UntilShown() {
        // Running into the limit is not reported here, so callers assert that webViewObject is set
        // before they use it. The loop also ends at once when a view is already up, so it can't be
        // used to wait for a second refresh.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!controller_->webViewObject && std::chrono::steady_clock::now() < limit) {
            RunFrames(1);
            // The pause gives the loopback request real time to finish; frames alone could spin
            // through without it.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    std::string Local(const std::string& name) const {
        const auto bytes = FileSystem::ReadAllBytes(temp_.Join("data/" + name));
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
    }
    std::vector<std::string> Loaded() const {
        return controller_->webViewObject ? controller_->webViewObject->Loaded()
                                          : std::vector<std::string>{};
    }

    TempFolder temp_;
    std::string savedData_;
    // Must stay declared before peer_, which is constructed from it.
    peer::LoopbackBackend backend_;
    peer::SocialNetworkPeer peer_{backend_};
    LegalPageFiles pages_;
    platform::SceneObjectPtr holder_;
    // Plain pointers to components that live on holder_; they are not to be deleted here.
    WebViewSceneController* controller_ = nullptr;
    ExampleLegalPageController* buttons_ = nullptr;
};

TEST_F(WebViewSceneControllerTest, APageIsShownFromItsCopyAndTheCopyRefreshedFromTheServer) {
    // clang-format off
    const struct {
        const char* name;
        int page;
        const char* shipped;  // the default page in the streaming assets, null for none
        const char* local;    // the local copy before, null for none
        const char* served;   // on the server, null for none
        const char* after;    // the local copy after
        const char* shown;    // what the web view loads
    } cases[] = {
        {"first open: the server's page", 0, "shipped", nullptr, "served", "served", "file://"},
        {"a copy is replaced by the server's", 0, "shipped", "old", "served", "served", "file://"},
        {"first open with no network: the shipped page", 1, "shipped", nullptr, nullptr, "shipped", "file://"},
        {"no network keeps the copy", 1, "shipped", "old", nullptr, "old", "file://"},
        {"neither copy nor shipped page: the error page", 1, nullptr, nullptr, nullptr, "<none>", WebViewSceneController::kErrorPage},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string& name = pages_.webViewFiles[c.page].fileName;
        // Both files go first, so no case inherits from the one before. The fourth case leaves a
        // shipped page and an "old" copy, and either would keep the fifth from reaching the error
        // page.
        FileSystem::DeleteFile(temp_.Join("data/" + name));
        FileSystem::DeleteFile(temp_.Join("assets/" + name));
        if (c.shipped) temp_.Write("assets/" + name, c.shipped);
        if (c.local) temp_.Write("data/" + name, c.local);
        if (c.served) peer_.SetLegalPage(name, c.served);

        controller_->OpenWebView(c.page);
        UntilShown();

        EXPECT_EQ(Local(name), c.after);
        // The checks below dereference the view, so a timeout has to stop the test here.
        ASSERT_NE(controller_->webViewObject, nullptr);
        const std::string shown =
            std::string(c.shown) == "file://" ? "file://" + temp_.Join("data/" + name) : c.shown;
        // Exactly one load is expected. With an "old" copy and a "served" page the view must not
        // load once before the refresh and again after it.
        EXPECT_EQ(Loaded(), std::vector<std::string>{shown});
        EXPECT_TRUE(controller_->webViewObject->Visible());
        EXPECT_EQ(controller_->webViewObject->margins().left, 50);
        EXPECT_EQ(controller_->webViewObject->margins().top, 100);
        EXPECT_EQ(controller_->webViewObject->margins().bottom, 25);
        // Needed between cases as well: with a view left open, UntilShown would return immediately
        // and the next case would check the old page.
        controller_->CloseWebView();
        EXPECT_EQ(controller_->webViewObject, nullptr);
    }
}

TEST_F(WebViewSceneControllerTest, APageNameThatLeavesTheDataFolderIsRefused) {
    // The names are a step up to the parent, a full path, a name with a zero byte inside and an
    // empty one. The length 8 keeps the text after the zero byte; without it the string would end
    // up as just "a".
    for (const std::string& name : {std::string("../outside.html"), temp_.Join("abs.html"),
                                    std::string("a\0b.html", 8), std::string()}) {
        SCOPED_TRACE(name);
        pages_.webViewFiles = {{name, kUnreachable}};
        temp_.Write("assets/outside.html", "shipped");
        // Cleared for each name, so the refusal checked below has to come from this pass.
        logs().ClearLines();

        controller_->OpenWebView(0);
        // A few frames give a wrongly started refresh the chance to show something; UntilShown
        // would sit out its full 10 seconds when nothing appears.
        RunFrames(3);

        EXPECT_EQ(controller_->webViewObject, nullptr);
        // This is where "../outside.html" lands when it is resolved from the data folder.
        EXPECT_FALSE(FileSystem::Exists(temp_.Join("outside.html")));
        EXPECT_TRUE(logs().Contains(platform::LogLevel::Error,
                                    "WebViewSceneController - refused page name: " + name));
    }
}

TEST_F(WebViewSceneControllerTest, TheSampleButtonsOpenAPageAndASecondPressClosesIt) {
    temp_.Write("data/terms.html", "old");
    peer_.SetLegalPage("terms.html", "served");

    buttons_->Press(0);
    UntilShown();
    ASSERT_NE(controller_->webViewObject, nullptr);
    EXPECT_EQ(buttons_->lastPageIndex, 0);
    // The fixture never sets webViewSC, so the sample component has to find the controller by
    // itself.
    EXPECT_EQ(buttons_->webViewSC, controller_);

    // A second open while a page is shown only refreshes the copy.
    WebView* shown = controller_->webViewObject;
    controller_->OpenWebView(5);  // out of range: the page chosen before
    // A fixed number of frames, because UntilShown returns at once while a view exists.
    RunFrames(5);
    EXPECT_EQ(controller_->webViewObject, shown);
    EXPECT_EQ(controller_->pageName, "terms.html");

    // The same button acts as a toggle: it closes the page it opened, and lastPageIndex goes back
    // to -1 for no open page.
    buttons_->Press(0);
    EXPECT_EQ(controller_->webViewObject, nullptr);
    EXPECT_EQ(buttons_->lastPageIndex, -1);
}

TEST(KestoTemplatePluginUtilsTest, TheMapHoldsEveryPairAsTwoNativeStrings) {
    PhonePlugin::Reset();
    // One counter serves all three handler classes, so each handle is unique and shows the order
    // of creation: frame 101, map 102, "a" 103, "1" 104, the first put 105, "b" 106, "2" 107.
    int64_t next = 100;
    class Natives final : public PhonePlugin::Handler {
      public:
        explicit Natives(int64_t& next) : next_(next) {}
        PhonePlugin::Result CallStatic(const std::string& method,
                                       const std::vector<PhonePlugin::Value>& args) override {
            // Popping a frame hands back the reference it was given, as JNI does, so the map's
            // handle survives the frame it was made in.
            if (method == "PopLocalFrame") return {true, args.at(0), ""};
            return {true, ++next_, ""};
        }

      private:
        int64_t& next_;
    };
    for (const char* name :
         {KestoTemplate::PluginUtils::kFrameClass, KestoTemplate::PluginUtils::kMapClass,
          KestoTemplate::PluginUtils::kStringClass})
        PhonePlugin::SetClass(name, std::make_shared<Natives>(next));

    const std::map<std::string, std::string> pairs{{"a", "1"}, {"b", "2"}};
    const int64_t map = KestoTemplate::PluginUtils::mapFromDictionary(&pairs);
    std::vector<std::string> calls;
    for (const PhonePlugin::Call& call : PhonePlugin::Calls()) {
        std::string line = call.className + "." + call.method;
        for (const PhonePlugin::Value& arg : call.args) {
            if (const auto* text = std::get_if<std::string>(&arg)) line += " " + *text;
            if (const auto* number = std::get_if<int64_t>(&arg))
                line += " " + std::to_string(*number);
        }
        calls.push_back(line);
    }
    // Starts with a space because the line builder above puts one before each argument. std::map
    // iterates by key, so "a" comes before "b" in the expected calls.
    const std::string put = " (Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;";
    EXPECT_EQ(calls,
              (std::vector<std::string>{
                  "JNI.PushLocalFrame 50", "java.util.HashMap.<init>", "java.lang.String.<init> a",
                  "java.lang.String.<init> 1", "java.util.HashMap.put 102" + put + " 103 104",
                  "java.lang.String.<init> b", "java.lang.String.<init> 2",
                  "java.util.HashMap.put 102" + put + " 106 107", "JNI.PopLocalFrame 102"}));
    EXPECT_EQ(map, 102);

    // Second round with a null dictionary. The string class gets no handler, and the three
    // expected calls leave room only for the frame push, the map and the frame pop.
    PhonePlugin::Reset();
    for (const char* name :
         {KestoTemplate::PluginUtils::kFrameClass, KestoTemplate::PluginUtils::kMapClass})
        PhonePlugin::SetClass(name, std::make_shared<Natives>(next));
    EXPECT_NE(KestoTemplate::PluginUtils::mapFromDictionary(nullptr), 0);
    EXPECT_EQ(PhonePlugin::Calls().size(), 3u);
    // The handlers refer to the local counter, so they are dropped before it goes out of scope.
    PhonePlugin::Reset();
}

}  // namespace
}  // namespace town::test
