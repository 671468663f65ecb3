// The session's own particle effects: the wipes start from fixed points of the screen whatever
// the camera did, the tap and fog play where they were set, and each effect plays its sound and
// asks the world for the shipped effects in order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/CommonUtils.h"
#include "foundation/OrvelGameResources.h"
#include "gamestate/GameFixture.h"
#include "gamestate/GameServices.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/Folders.h"
#include "presentation/KXCamera.h"
#include "presentation/ParticleSystemManager.h"
#include "presentation/SessionEffectRequests.h"
#include "session/Session.h"
#include "session/SessionStartup.h"
#include "support/RecordingSounds.h"
#include "support/ScopedService.h"
#include "support/VectorNear.h"
#include "world/simulation/Simulation.h"

namespace town::test {
namespace {

using platform::Vector3;
using Client = ParticleSystemManager::Request::IDelegate;

// A start-up that gives the session its world camera first, as the host's does.
class CameraStartup : public SessionStartup {
  public:
    // The camera may be null. It is held as a plain pointer, so its owner, the test fixture, has
    // to keep it alive for as long as this start-up can be run.
    explicit CameraStartup(platform::Camera* sceneCamera) : sceneCamera_(sceneCamera) {}
    void InitUtilities() override {}
    void MakePresentation(Session& session) override {
        // A null camera leaves TheCamera unset instead of wrapping nothing in a KXCamera. The test
        // without a camera depends on telling these two states apart.
        if (sceneCamera_) session.TheCamera = std::make_shared<KXCamera>(sceneCamera_);
    }
    void MakeGuiLayers(Session&) override {}
    void InitLanguage() override {}
    void MakePlacements(Session&) override {}

  private:
    platform::Camera* sceneCamera_;
};

// A headless engine on a 1280 x 720 screen over the shipped content, and a session with a game
// whose bare world has the shipped particle effects (high detail) and whose sounds are noted.
class SessionScreenEffectsTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        platform::Folders::Reset();
        platform::Folders::SetContentFolder(std::string(TOWN_SOURCE_DIR) + "/content");
        platform::Resources::Clear();
        platform::Screen::SetResolution(1280, 720);
        CommonUtils::ResetState();
        CommonUtils::isLoaded = true;
        CommonUtils::CurrentLevels.lod = static_cast<int32_t>(CommonUtils::LevelOfDetail::High);
        cameraObject_ = platform::SceneObject::Create("world camera");
        sceneCamera_ = cameraObject_->AddComponent<platform::Camera>();
        // The camera stands 40 up and 30 back from the point it looks at, so that point is 50
        // units ahead of it. Tests that pan change the position alone and leave this rotation as
        // it is.
        sceneCamera_->transform()->SetPosition(Vector3(10.0f, 40.0f, -30.0f));
        sceneCamera_->transform()->LookAt(Vector3(10.0f, 0.0f, 0.0f));
    }
    void TearDown() override {
        // The scoped sound service was built on a reference to game_->services.sounds, so it has
        // to go while the game still exists. The session goes next, before the game it was given.
        sounds_.reset();
        session_.reset();
        game_.reset();
        OrvelGameResources::Reset();
        // This replaces the CameraStartup, which would otherwise stay current with a plain pointer
        // to this fixture's camera after the camera is gone.
        SessionStartup::SetCurrent(SessionStartup::Prepared());
        CommonUtils::ResetState();
        engine_->Shutdown();
        platform::Screen::Reset();
        platform::Resources::Clear();
        platform::Folders::Reset();
        GameFixture::TearDown();
    }

    // A session made with the camera already there (or none), in a state that does nothing.
    Session& MakeSession(platform::Camera* sceneCamera) {
        // The start-up has to be current before the session is constructed, because the wipes take
        // their camera values at creation.
        SessionStartup::SetCurrent(std::make_shared<CameraStartup>(sceneCamera));
        session_ = std::make_unique<Session>(1, "Authorizing");
        // The reference is good only until session_ is reset or replaced. A test that ends the
        // session early must not use it afterwards.
        return *session_;
    }
    // Gives the session a game whose world has the shipped particle effects.
    ParticleSystemManager& WithWorld() {
        // Needs MakeSession first, because the session is dereferenced at the end. The world is a
        // bare Simulation on which only the particle manager is set.
        game_ = MakeGame(State());
        game_->simulation = std::make_shared<Simulation>();
        game_->simulation->particleSystemManager = std::make_shared<ParticleSystemManager>();
        // The recorder notes the id of each sound in played_ and ignores the second argument. It
        // captures the fixture, and played_ is declared before sounds_, so the list outlives the
        // recorder.
        sounds_ = std::make_unique<ScopedService<SoundService>>(
            game_->services.sounds,
            std::make_unique<RecordingSounds>(
                [this](const std::string& id, float) { played_.push_back(id); }));
        session_->SetTheGame(game_);
        return *game_->simulation->particleSystemManager;
    }
    // Where the world point lies on the screen, at what distance ahead.
    Vector3 OnScreen(Vector3 world) const { return sceneCamera_->WorldToViewportPoint(world); }

    // Declared before engine_ because members are initialised in order of declaration and the
    // engine is built from this clock.
    std::shared_ptr<platform::FixedStepClock> clock_ =
        std::make_shared<platform::FixedStepClock>(0.1);
    std::unique_ptr<platform::Engine> engine_ = std::make_unique<platform::Engine>(clock_);
    platform::SceneObjectPtr cameraObject_;
    std::shared_ptr<platform::Camera> sceneCamera_;
    std::unique_ptr<Session> session_;
    std::shared_ptr<Game> game_;
    std::vector<std::string> played_;
    std::unique_ptr<ScopedService<SoundService>> sounds_;
};

TEST_F(SessionScreenEffectsTest,
       AWipeStartsAtTheSamePlaceOnTheScreenAfterTheCameraPannedAndZoomed) {
    Session& session = MakeSession(sceneCamera_.get());
    // Read at creation: later changes of the near plane do not move the wipes.
    const float near = sceneCamera_->nearClipPlane;
    sceneCamera_->nearClipPlane = 2.0f;
    // The expected x and y are fractions of the screen and z is the distance ahead. A y of 1.25 or
    // -0.25 lies a quarter of a screen outside the range 0 to 1, so those effects start out of
    // sight.
    const struct {
        const char* name;
        Client* client;
        Vector3 onScreen;
    } cases[] = {
        {"bubble", session.bubbleSwipeRequestDelegate.get(), {0.5f, 0.0f, near}},
        {"confetti", session.confettiSwipeRequestDelegate.get(), {0.5f, 1.25f, near}},
        {"balloons", session.balloonSwipeRequestDelegate.get(), {0.5f, -0.25f, near + 25.0f}},
        {"sea flowers", session.seaflowerSwipeRequestDelegate.get(), {0.15f, -0.25f, near + 25.0f}},
    };
    // Zoom is the field of view in perspective and the orthographic size otherwise. Each case
    // changes both values, so whichever one the projection uses does change.
    const struct {
        const char* name;
        bool orthographic;
    } projections[] = {{"perspective", false}, {"orthographic", true}};
    for (const auto& projection : projections) {
        SCOPED_TRACE(projection.name);
        sceneCamera_->orthographic = projection.orthographic;
        sceneCamera_->transform()->SetPosition(Vector3(10.0f, 40.0f, -30.0f));
        sceneCamera_->fieldOfView = 60.0f;
        sceneCamera_->orthographicSize = 5.0f;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(c.client->ParentTransform(), nullptr);
            EXPECT_TRUE(c.client->isVisible());
            const Vector3 before = c.client->Position();
            ExpectNear(OnScreen(before), c.onScreen);

            // A pan of 50 in x and 45 in z, together with a zoom in perspective from 60 to 35
            // degrees. The position is asked for again afterwards, since the client has to work it
            // out from the view of that moment.
            sceneCamera_->transform()->SetPosition(Vector3(60.0f, 40.0f, 15.0f));
            sceneCamera_->fieldOfView = 35.0f;
            sceneCamera_->orthographicSize = 12.0f;
            const Vector3 after = c.client->Position();
            ExpectNear(OnScreen(after), c.onScreen);
            // The camera moved about 67 units, so a wipe that follows it moves far more than 1.
            // This shows that the view really changed and that the two screen checks did not pass
            // on the same world point.
            EXPECT_GT((after - before).magnitude(), 1.0f);

            // Puts the starting view back, so the next client is measured from the same place and
            // zoom as this one.
            sceneCamera_->transform()->SetPosition(Vector3(10.0f, 40.0f, -30.0f));
            sceneCamera_->fieldOfView = 60.0f;
            sceneCamera_->orthographicSize = 5.0f;
        }
    }
}

TEST_F(SessionScreenEffectsTest,
       WithoutACameraAWipeIsAtTheOriginUntilOneComesWhoseNearPlaneItKeeps) {
    Session& session = MakeSession(nullptr);
    Client& bubble = *session.bubbleSwipeRequestDelegate;
    EXPECT_EQ(bubble.Position(), Vector3::zero);
    // A KXCamera without a scene camera counts as no camera: the wipe stays at the origin and no
    // near plane is settled yet.
    session.TheCamera = std::make_shared<KXCamera>();
    EXPECT_EQ(bubble.Position(), Vector3::zero);

    // Set before the camera is handed over, so 1.5 is the first near plane the wipe can meet.
    sceneCamera_->nearClipPlane = 1.5f;
    session.TheCamera = std::make_shared<KXCamera>(sceneCamera_.get());
    ExpectNear(OnScreen(bubble.Position()), Vector3(0.5f, 0.0f, 1.5f));
    // A client that read the plane again would now give a distance of 0.3. The distance of 1.5
    // expected below shows that the first value is kept.
    sceneCamera_->nearClipPlane = 0.3f;
    ExpectNear(OnScreen(bubble.Position()), Vector3(0.5f, 0.0f, 1.5f));
}

TEST_F(SessionScreenEffectsTest, AClientKeptByARequestAfterItsSessionIsGoneNoLongerReachesIt) {
    MakeSession(sceneCamera_.get());
    // A second owner keeps the client alive when the session drops its own pointer, as a request
    // still in hand would.
    std::shared_ptr<Client> kept = session_->seaflowerSwipeRequestDelegate;
    session_.reset();
    // The scene camera still exists here, so the origin comes from the session being gone and not
    // from a lack of camera.
    EXPECT_EQ(kept->Position(), Vector3::zero);
    EXPECT_TRUE(kept->isVisible());
}

TEST_F(SessionScreenEffectsTest, EachEffectPlaysItsSoundAndAsksForItsEffectsInOrder) {
    Session& session = MakeSession(sceneCamera_.get());
    ParticleSystemManager& particles = WithWorld();
    Client* bubble = session.bubbleSwipeRequestDelegate.get();
    Client* confetti = session.confettiSwipeRequestDelegate.get();
    Client* balloons = session.balloonSwipeRequestDelegate.get();
    Client* seaflowers = session.seaflowerSwipeRequestDelegate.get();
    Client* tap = session.tapFXRequestDelegate.get();
    Client* fog = session.fogEffectRequestDelegate.get();
    // The defaulted comparison goes member by member, so the client is compared by identity: the
    // right effect asked for with the wrong delegate fails.
    struct Asked {
        std::string effect;
        float cyclingPeriod;
        Client* client;
        bool operator==(const Asked&) const = default;
    };
    // clang-format off
    const struct {
        const char* name;
        void (*play)(Session&);
        std::vector<std::string> sounds;
        std::vector<Asked> asked;
    } cases[] = {
        {"bubble wipe", [](Session& s) { s.PlayBubbleScreenSwipeEffect(); }, {"BubbleWipe"},
         {{"Prefabs/FX/Fx_Bubble_Screen_Wipe", 0.0f, bubble}}},
        {"confetti", [](Session& s) { s.PlayConfettiScreenSwipeEffect(); }, {"ConfettiPop"},
         {{"Prefabs/FX/Fx_Confetti_Squares", 0.0f, confetti},
          {"Prefabs/FX/Fx_Confetti_Squiggles", 0.0f, confetti},
          {"Prefabs/FX/Fx_Confetti_Balloons_01", 0.0f, balloons},
          {"Prefabs/FX/Fx_Confetti_Balloons_02", 0.0f, balloons}}},
        {"sea flowers", [](Session& s) { s.PlaySeaflowerAndBubbleScreenSwipeEffect(); }, {"SeaflowerWipe"},
         {{"Prefabs/FX/Fx_Seaflowers_Quest_Complete", 0.0f, seaflowers},
          {"Prefabs/FX/Fx_Bubble_Quest_Complete", 0.0f, seaflowers}}},
        {"tap", [](Session& s) { s.PlayTapParticleEffect(Vector3(1.0f, 2.0f, 3.0f)); }, {},
         {{"Prefabs/FX/Fx_Bubble_Click", 0.0f, tap}}},
        {"fog", [](Session& s) { s.PlayFogParticleEffects(); }, {},
         {{"Prefabs/FX/Fx_Fog1_Drift", 40.0f, fog},
          {"Prefabs/FX/Fx_Fog2_Drift", 40.0f, fog},
          {"Prefabs/FX/Fx_Fog3_Drift", 40.0f, fog},
          {"Prefabs/FX/Fx_Fog4_Drift", 40.0f, fog},
          {"Prefabs/FX/Fx_Fog5_Drift", 40.0f, fog}}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must see its own sounds only. Tap and fog expect an empty list, which would
        // fail on sounds left from the wipes.
        played_.clear();
        // Requests leave the front of the pool, so the pool's order is the order of asking.
        const std::vector<ParticleSystemManager::RequestPtr> pool = particles.requestPool;
        // The copy of the pool has to be taken before this call. It shares ownership of the
        // requests, so those the effect takes out can still be looked at here.
        c.play(session);
        EXPECT_EQ(played_, c.sounds);
        std::vector<Asked> asked;
        for (const auto& request : pool) {
            // A request the effect did not take is still in the copy but is not waiting. The
            // manager is never updated in this test, so the requests just made are not served
            // before they are read.
            if (request->CurrentState() != ParticleSystemManager::Request::State::STATE_WAIT)
                continue;
            EXPECT_EQ(request->initialPriority, 0);
            EXPECT_EQ(request->subsequentPriority, 0);
            asked.push_back({request->effectsName.value_or(""), request->cyclingPeriod,
                             request->clientDelegate.get()});
            // The shipped effect has objects to serve it with.
            EXPECT_FALSE(particles.particleSystemPools[*request->effectsName].empty())
                << *request->effectsName;
            // Withdrawn so that no request of this case is still waiting when the next effect asks
            // for its own.
            particles.RemoveParticleSystemRequest(request);
        }
        // Comparing whole lists checks number and order as well. Confetti, for example, must ask
        // for squares, squiggles and then the two balloon effects, the last two with the balloons'
        // client.
        EXPECT_EQ(asked, c.asked);
    }
}

TEST_F(SessionScreenEffectsTest, EachTapPlaysWhereItWasAndTheFogStaysHighUnlessMoved) {
    Session& session = MakeSession(sceneCamera_.get());
    ParticleSystemManager& particles = WithWorld();
    EXPECT_EQ(session.tapFXRequestDelegate->Position(), Vector3::zero);
    EXPECT_EQ(session.fogEffectRequestDelegate->Position(), Vector3(0.0f, 0.0f, 100.0f));

    std::vector<ParticleSystemManager::RequestPtr> taps;
    for (const Vector3& at : {Vector3(5.0f, 0.0f, 7.0f), Vector3(-3.0f, 0.0f, 12.0f)}) {
        const std::vector<ParticleSystemManager::RequestPtr> pool = particles.requestPool;
        session.PlayTapParticleEffect(at);
        // The copy was made before the tap and requests leave from the front, so its first element
        // is the request this tap took.
        taps.push_back(pool.front());
        // Both taps share one delegate, which holds one point. Serving the first request before
        // the second tap lets it start at (5, 0, 7); otherwise both would read (-3, 0, 12).
        particles.OnUpdate();
    }
    ASSERT_EQ(taps.size(), 2u);
    for (size_t i = 0; i < taps.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(taps[i]->particleSystemObject);
    }
    EXPECT_EQ(taps[0]->particleSystemObject->transform().position(), Vector3(5.0f, 0.0f, 7.0f));
    EXPECT_EQ(taps[1]->particleSystemObject->transform().position(), Vector3(-3.0f, 0.0f, 12.0f));

    session.PlayFogParticleEffects();
    particles.OnUpdate();
    int fogLayers = 0;
    for (const auto& request : particles.servicingRequests) {
        // The list being served can still hold the two taps, so only requests with the fog's
        // client are counted.
        if (request->clientDelegate != session.fogEffectRequestDelegate) continue;
        ++fogLayers;
        EXPECT_EQ(request->particleSystemObject->transform().position(),
                  Vector3(0.0f, 0.0f, 100.0f));
    }
    // Without this count the loop would pass even if no fog request were being served.
    EXPECT_EQ(fogLayers, 5);
}

TEST_F(SessionScreenEffectsTest, WithoutAWorldNoEffectPlaysAndNothingIsHeard) {
    Session& session = MakeSession(sceneCamera_.get());
    // The world is made first and then taken away, so the recorder is in place and silence means
    // that nothing was played.
    WithWorld();
    game_->simulation.reset();
    session.PlayBubbleScreenSwipeEffect();
    session.PlayConfettiScreenSwipeEffect();
    session.PlaySeaflowerAndBubbleScreenSwipeEffect();
    session.PlayTapParticleEffect(Vector3(1.0f, 1.0f, 1.0f));
    session.PlayFogParticleEffects();
    // The second way to have no world: no game at all, where before there was a game without a
    // simulation.
    session.SetTheGame(nullptr);
    session.PlayBubbleScreenSwipeEffect();
    EXPECT_TRUE(played_.empty());
    // The tap was not taken: its position is where it was.
    EXPECT_EQ(session.tapFXRequestDelegate->Position(), Vector3::zero);
}

}  // namespace
}  // namespace town::test
