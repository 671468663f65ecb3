// The pooled particle effects: who is served first, turn-taking of looping effects, one-shot
// effects coming back, withdrawing, stale handles, step lengths, mirroring and the effects file;
// and the bare particle controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/CommonUtils.h"
#include "foundation/OrvelGameResources.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "presentation/MVParticleController.h"
#include "presentation/ParticleSystemManager.h"
#include "support/ResourceFixture.h"

namespace town {
namespace {

using platform::Vector3;
using Request = ParticleSystemManager::Request;

// Drives a ParticleSystemManager one step at a time through OnUpdate and reads its public pools,
// lists and request states after the steps to see who holds an effect object. The fixture first
// writes two effect templates and an effects file into temporary content, because the manager
// reads that file while it is being constructed. Tests then ask for effects on behalf of a
// FakeClient, whose visibility, position and parent can be changed between steps, and follow the
// returned handle through waiting, playing and release. Expected step counts rest on the default
// step of 0.1 s set against the short periods and durations chosen here.
class FakeClient : public Request::IDelegate {
  public:
    explicit FakeClient(Vector3 at = Vector3::zero) : at(at) {}
    platform::Transform* ParentTransform() override { return parent; }
    Vector3 Position() override { return at; }
    bool isVisible() override { return visible; }

    Vector3 at;
    platform::Transform* parent = nullptr;
    bool visible = true;
};

// Each string does three jobs: it is the key in the effects file, the key into particleSystemPools
// and, with ".template" added, the resource written in SetUp. Changing one means changing the JSON
// texts that spell it out as well.
constexpr const char* kLoop = "Prefabs/FX/Loop";
constexpr const char* kOnce = "Prefabs/FX/Once";

class ParticleSystemManagerTest : public test::ResourceFixture {
  protected:
    void SetUp() override {
        test::ResourceFixture::SetUp();
        CommonUtils::ResetState();
        CommonUtils::isLoaded = true;
        // The effects file name depends on the detail level, and High selects
        // particle_effects.json, which is the name EffectsFile writes by default. At another level
        // Make would build a manager that looks for a different file.
        CommonUtils::CurrentLevels.lod = static_cast<int32_t>(CommonUtils::LevelOfDetail::High);
        // The start speed of 3 is what the mirroring test expects to see as -3 and then as 3
        // again.
        WriteResource("Prefabs/FX/Loop.template",
                      R"({"components": [{"type": "ParticleSystem",
                           "fields": {"loop": true, "duration": 1, "startSpeed": 3}}]})");
        // A duration of 0.25 s falls between two steps of 0.1 s, so the effect is still running at
        // 0.2 s and over at 0.3 s, with no dependence on rounding at an exact multiple.
        WriteResource("Prefabs/FX/Once.template",
                      R"({"components": [{"type": "ParticleSystem",
                           "fields": {"loop": false, "duration": 0.25}}]})");
    }
    void TearDown() override {
        // The manager goes first, while the game object registry and the settings it was built
        // under are still in place.
        manager_.reset();
        OrvelGameResources::Reset();
        CommonUtils::ResetState();
        test::ResourceFixture::TearDown();
    }
    // Has to run before a manager is constructed; a manager that already exists does not pick up a
    // later change to the file.
    void EffectsFile(const std::string& text, const std::string& name = "particle_effects.json") {
        temp_.Write("content/StreamingAssets/" + name, text);
    }
    // Writes the effects file and builds a manager from it. The loop entry gives no PATH, so its
    // template is found by the effect's own name. The returned reference is good until the next
    // Make or TearDown, since a second call replaces and destroys the manager behind it.
    ParticleSystemManager& Make(int loopMax = 1, int requests = 100) {
        EffectsFile(R"({"MAX_REQUEST_INSTANCES": )" + std::to_string(requests) +
                    R"(, "EFFECTS": {"Prefabs/FX/Loop": {"MAX": )" + std::to_string(loopMax) +
                    R"(}, "Prefabs/FX/Once": {"MAX": 1, "PATH": "Prefabs/FX/Once"}}})");
        manager_ = std::make_unique<ParticleSystemManager>();
        return *manager_;
    }
    // The client whose request holds an object of the effect, or null.
    const Request::IDelegate* Holder() const {
        // Returns the first match in the servicing list, so the answer is unambiguous only while
        // at most one object is lent out, as with the one-object pools used here. The raw pointer
        // serves to compare identity and takes no ownership.
        for (const auto& request : manager_->servicingRequests)
            if (request->particleSystemObject) return request->clientDelegate.get();
        return nullptr;
    }

    std::unique_ptr<ParticleSystemManager> manager_;
};

TEST_F(ParticleSystemManagerTest, LoopingRequestsTakeTurnsByPriorityThenByWaitingTime) {
    ParticleSystemManager& psm = Make();
    std::vector<std::shared_ptr<FakeClient>> clients;
    // The requests are made out of priority order, so serving them in order of arrival would put
    // priority 1 first and fail the comparison.
    for (int priority : {1, 5, 3}) {
        clients.push_back(std::make_shared<FakeClient>());
        // The subsequent priority is 0 for all three, so once each has been served the waiting
        // time alone decides. When p1's first turn ends at step 9, p5 has waited since step 3 and
        // p3 since step 6, so p5 goes first.
        ASSERT_TRUE(psm.RequestParticles(kLoop, priority, 0, 0.25f, clients.back()));
    }
    const Request::IDelegate* p1 = clients[0].get();
    const Request::IDelegate* p5 = clients[1].get();
    const Request::IDelegate* p3 = clients[2].get();
    // Each holds the one object for three steps (0.3 s > 0.25 s), then waits again behind the
    // never-served ones; served ones then go by the longer wait.
    const std::vector<const Request::IDelegate*> expected = {p5, p3, p1, p5, p3, p1};
    std::vector<const Request::IDelegate*> holders;
    // Eighteen steps make six turns of three. Steps 0, 3, 6 and so on are the first of a turn: the
    // same update takes the object from the old holder and gives it to the next, so the holder is
    // read there.
    for (int step = 0; step < 18; ++step) {
        psm.OnUpdate();
        if (step % 3 == 0) holders.push_back(Holder());
    }
    EXPECT_EQ(holders, expected);
    // The pool stays empty because a returned object is lent out again within the same step.
    EXPECT_EQ(psm.particleSystemPools[kLoop].size(), 0u);
}

TEST_F(ParticleSystemManagerTest, OffScreenClientsAreNotServedAndGiveTheirObjectBack) {
    ParticleSystemManager& psm = Make();
    auto hidden = std::make_shared<FakeClient>();
    hidden->visible = false;
    // Both priorities are high, nobody else is waiting and the pool has a free object, so
    // visibility is the one thing that can hold this request back.
    auto request = psm.RequestParticles(kLoop, 9, 9, 10.0f, hidden);
    for (int step = 0; step < 3; ++step) psm.OnUpdate();
    EXPECT_EQ(request->CurrentState(), Request::State::STATE_WAIT);
    EXPECT_EQ(Holder(), nullptr);

    hidden->visible = true;
    psm.OnUpdate();
    EXPECT_EQ(request->CurrentState(), Request::State::STATE_PLAY);
    ASSERT_TRUE(request->particleSystemObject);
    // The component is kept in a local because the request gives its object up later, and the test
    // still has to see that the system in the pool has stopped.
    auto system = request->particleSystemObject->GetComponent<platform::ParticleSystem>();
    EXPECT_TRUE(system->isPlaying());

    // Leaving the screen ends the service at the next step, long before the cycling period.
    hidden->visible = false;
    psm.OnUpdate();
    // Going off screen sends a looping request back to waiting instead of ending it, so it can be
    // served again when the client reappears.
    EXPECT_EQ(request->CurrentState(), Request::State::STATE_WAIT);
    EXPECT_EQ(psm.particleSystemPools[kLoop].size(), 1u);
    EXPECT_FALSE(system->isPlaying());
}

TEST_F(ParticleSystemManagerTest, OneShotEffectReturnsItsObjectAndRequestWhenItHasRun) {
    ParticleSystemManager& psm = Make();
    const size_t freeRequests = psm.requestPool.size();
    auto client = std::make_shared<FakeClient>(Vector3(10, 20, 30));
    // The period of 1 s is longer than the effect's 0.25 s duration, so the return after 0.3 s
    // comes from the effect having run out and not from the turn-taking period.
    auto request = psm.RequestParticles(kOnce, 0, 0, 1.0f, client);
    EXPECT_EQ(psm.requestPool.size(), freeRequests - 1);
    psm.OnUpdate();
    ASSERT_EQ(request->CurrentState(), Request::State::STATE_PLAY);
    // This client has no parent transform, so its Position is taken as a world position. The
    // mirroring test shows the case with a parent, where it becomes a local one.
    EXPECT_EQ(request->particleSystemObject->transform().position(), Vector3(10, 20, 30));
    // Duration 0.25: still playing after 0.2 s, back after 0.3 s.
    psm.OnUpdate();
    psm.OnUpdate();
    EXPECT_EQ(request->CurrentState(), Request::State::STATE_PLAY);
    psm.OnUpdate();
    // A finished one-shot ends in STATE_NONE and its request goes back to requestPool, unlike a
    // looping effect whose period is over, which returns to STATE_WAIT.
    EXPECT_EQ(request->CurrentState(), Request::State::STATE_NONE);
    EXPECT_EQ(psm.requestPool.size(), freeRequests);
    EXPECT_EQ(psm.particleSystemPools[kOnce].size(), 1u);
    // Back in the pool it is no longer the client's to withdraw.
    EXPECT_FALSE(psm.RemoveParticleSystemRequest(request));
}

TEST_F(ParticleSystemManagerTest, WithdrawingServedWaitingAndUnknownRequests) {
    ParticleSystemManager& psm = Make();
    auto first = std::make_shared<FakeClient>();
    auto second = std::make_shared<FakeClient>();
    auto served = psm.RequestParticles(kLoop, 5, 0, 10.0f, first);
    // The step runs before the other two requests are made, so the first one certainly holds the
    // only object. From here on no step runs, so an object freed by a withdrawal is not lent out
    // again and the lists change through the withdrawals alone.
    psm.OnUpdate();
    auto waiting = psm.RequestParticles(kLoop, 1, 0, 10.0f, first);
    auto other = psm.RequestParticles(kLoop, 1, 0, 10.0f, second);
    ASSERT_EQ(served->CurrentState(), Request::State::STATE_PLAY);

    // The client's served request goes first, its object back to the pool.
    psm.RemoveRequestWithDelegate(first.get());
    EXPECT_EQ(served->CurrentState(), Request::State::STATE_NONE);
    EXPECT_EQ(psm.servicingRequests.size(), 0u);
    EXPECT_EQ(psm.particleSystemPools[kLoop].size(), 1u);
    // Then its waiting one; the other client's request stays.
    psm.RemoveRequestWithDelegate(first.get());
    EXPECT_EQ(waiting->CurrentState(), Request::State::STATE_NONE);
    EXPECT_EQ(psm.waitingRequests[kLoop].size(), 1u);
    // With nothing left for this client the call changes nothing, and the second client's request
    // is still in the list.
    psm.RemoveRequestWithDelegate(first.get());
    EXPECT_EQ(psm.waitingRequests[kLoop].size(), 1u);

    EXPECT_TRUE(psm.RemoveParticleSystemRequest(other));
    EXPECT_FALSE(psm.RemoveParticleSystemRequest(other));
    // A request that this manager never handed out is refused in the same way as one already
    // withdrawn.
    EXPECT_FALSE(psm.RemoveParticleSystemRequest(std::make_shared<Request>()));
}

TEST_F(ParticleSystemManagerTest, RefusedRequests) {
    // With a single request in the pool, the refusal of the unlisted effect must not use it up, or
    // the valid request after it would be refused as well.
    ParticleSystemManager& psm = Make(1, 1);
    auto client = std::make_shared<FakeClient>();
    EXPECT_EQ(psm.RequestParticles("Prefabs/FX/Unlisted", 0, 0, 1.0f, client), nullptr);
    EXPECT_TRUE(logs().Contains(platform::LogLevel::Warning,
                                "Particle effect not in the effects file: Prefabs/FX/Unlisted"));
    EXPECT_NE(psm.RequestParticles(kLoop, 0, 0, 1.0f, client), nullptr);
    EXPECT_EQ(psm.RequestParticles(kLoop, 0, 0, 1.0f, client), nullptr);  // pool empty

    // This destroys the first manager, so psm must not be used below. The new one has 100 free
    // requests and a listed effect, which leaves isNonParticle as the reason for the refusal.
    ParticleSystemManager& again = Make();
    CommonUtils::CurrentLevels.isNonParticle = true;
    EXPECT_EQ(again.RequestParticles(kLoop, 0, 0, 1.0f, client), nullptr);
}

TEST_F(ParticleSystemManagerTest, WaitingOrder) {
    auto seen = std::make_shared<FakeClient>();
    auto unseen = std::make_shared<FakeClient>();
    unseen->visible = false;
    struct Side {
        bool visible;
        bool neverServed;
        int32_t initial;
        int32_t subsequent;
        float waited;
    };
    struct Row {
        const char* what;
        Side a;
        Side b;
        int32_t expected;
    };
    // A result of -1 puts the first request ahead, 1 the second. In most rows the weaker criteria
    // point the other way, which fixes their rank: in the first row b is never served, has
    // priorities of 9 and has waited longer, yet a wins by being visible. Initial priority counts
    // between two never-served requests and is ignored between two served ones.
    const Row rows[] = {
        {"visible first", {true, false, 0, 0, 0}, {false, true, 9, 9, 9}, -1},
        {"never served first", {true, false, 9, 9, 9}, {true, true, 0, 0, 0}, 1},
        {"both new: higher initial", {true, true, 5, 0, 0}, {true, true, 3, 9, 9}, -1},
        {"served: initial ignored", {true, false, 9, 1, 0}, {true, false, 0, 2, 0}, 1},
        {"higher subsequent", {true, true, 4, 7, 0}, {true, true, 4, 6, 5}, -1},
        {"longer wait", {true, false, 0, 0, 0.3f}, {true, false, 0, 0, 0.5f}, 1},
        {"equal", {false, true, 1, 1, 0.1f}, {false, true, 1, 1, 0.1f}, 0},
    };
    for (const Row& row : rows) {
        auto make = [&](const Side& side) {
            Request request;
            request.clientDelegate = side.visible ? seen : unseen;
            // Init comes before the priorities and the waiting time are assigned, so nothing it
            // sets in those fields can replace the values of the row.
            request.Init(side.neverServed, Request::State::STATE_WAIT);
            request.initialPriority = side.initial;
            request.subsequentPriority = side.subsequent;
            request.elapsedTime = side.waited;
            return request;
        };
        EXPECT_EQ(ParticleSystemManager::Compare(make(row.a), make(row.b)), row.expected)
            << row.what;
        // Swapping the arguments must negate the result, with 0 staying 0. Otherwise the order of
        // service would depend on which request happened to be compared first.
        EXPECT_EQ(ParticleSystemManager::Compare(make(row.b), make(row.a)), -row.expected)
            << row.what;
    }
}

TEST_F(ParticleSystemManagerTest, RequestsBeyondThePoolWaitTheirTurn) {
    ParticleSystemManager& psm = Make(2);
    std::vector<ParticleSystemManager::RequestHandle> requests;
    for (int i = 0; i < 3; ++i)
        requests.push_back(
            psm.RequestParticles(kLoop, 0, 0, 10.0f, std::make_shared<FakeClient>()));
    psm.OnUpdate();
    EXPECT_EQ(psm.servicingRequests.size(), 2u);
    EXPECT_EQ(psm.waitingRequests[kLoop].size(), 1u);
    // The three requests are equal in priority and waiting time, so the last one made being left
    // over shows that ties are served in order of arrival.
    EXPECT_EQ(requests[2]->CurrentState(), Request::State::STATE_WAIT);
    EXPECT_TRUE(psm.particleSystemPools[kLoop].empty());
    // A withdrawal frees an object for the one still waiting.
    EXPECT_TRUE(psm.RemoveParticleSystemRequest(requests[0]));
    psm.OnUpdate();
    EXPECT_EQ(requests[2]->CurrentState(), Request::State::STATE_PLAY);
}

TEST_F(ParticleSystemManagerTest, EachStepAgesRequestsByItsOwnLength) {
    ParticleSystemManager& psm = Make();
    auto hidden = std::make_shared<FakeClient>();
    // A hidden client keeps the request waiting throughout, so its elapsedTime is a plain sum of
    // step lengths that no change of state interrupts: 0.1 + 0.1 = 0.2, then + 0.05 = 0.25.
    hidden->visible = false;
    auto request = psm.RequestParticles(kLoop, 0, 0, 1.0f, hidden);
    // Two steps in one frame count twice, a frame without a step not at all, whatever the
    // frame time.
    psm.OnUpdate();
    psm.OnUpdate();
    EXPECT_FLOAT_EQ(request->elapsedTime, 0.2f);
    psm.OnUpdate(0.05f);
    EXPECT_FLOAT_EQ(request->elapsedTime, 0.25f);
}

TEST_F(ParticleSystemManagerTest, AStaleHandleWithdrawsNothing) {
    ParticleSystemManager& psm = Make(1, 1);
    auto first = std::make_shared<FakeClient>();
    auto mine = psm.RequestParticles(kOnce, 0, 0, 1.0f, first);
    // The first step serves the effect, the next two bring it to 0.2 s and the fourth to 0.3 s,
    // past its duration of 0.25 s, so its request is back in the pool.
    for (int step = 0; step < 4; ++step) psm.OnUpdate();
    ASSERT_TRUE(mine.Stale());
    EXPECT_EQ(mine.CurrentState(), Request::State::STATE_NONE);
    EXPECT_EQ(mine.get(), nullptr);

    // The one request in the pool now serves someone else.
    auto second = std::make_shared<FakeClient>();
    auto theirs = psm.RequestParticles(kOnce, 0, 0, 1.0f, second);
    // request() still gives the pooled object behind a stale handle, whereas get() gives null.
    // Both handles lead to the same object here, so comparing addresses could not tell the old
    // owner from the new one.
    ASSERT_EQ(theirs.request(), mine.request());
    psm.OnUpdate();
    // The old handle is turned down even though the request behind it is playing at this moment.
    // Accepting it would cut off the second client's effect.
    EXPECT_FALSE(psm.RemoveParticleSystemRequest(mine));
    EXPECT_EQ(theirs.CurrentState(), Request::State::STATE_PLAY);
    EXPECT_EQ(Holder(), second.get());
    EXPECT_TRUE(psm.RemoveParticleSystemRequest(theirs));
}

TEST_F(ParticleSystemManagerTest, AnUnknownEffectIsLoggedOnceAndRefused) {
    ParticleSystemManager& psm = Make();
    auto client = std::make_shared<FakeClient>();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(psm.RequestParticles("Prefabs/FX/Unlisted", 0, 0, 1.0f, client), nullptr);
    int lines = 0;
    // Each comparison adds 0 or 1, so the sum counts exact matches. Three refusals must leave one
    // line, and the warning is thus not repeated for the same name.
    for (const std::string& text : logs().Texts(platform::LogLevel::Warning))
        lines += text == "Particle effect not in the effects file: Prefabs/FX/Unlisted";
    EXPECT_EQ(lines, 1);
    // Make asks for 100 requests, and a refusal must leave all of them in the pool.
    EXPECT_EQ(psm.requestPool.size(), 100u);
}

TEST_F(ParticleSystemManagerTest, BareControllerOwnsOneRegisteredSystem) {
    MVParticleController controller;
    ASSERT_TRUE(controller.sceneObject);
    EXPECT_EQ(controller.sceneObject->name(), "MVParticle");
    ASSERT_TRUE(controller.particleSystem);
    EXPECT_FLOAT_EQ(controller.particleSystem->startSize, 20.0f);
    const auto& registered = OrvelGameResources::GameObjects();
    EXPECT_NE(std::find(registered.begin(), registered.end(), controller.sceneObject),
              registered.end());
    controller.SetPosition(Vector3(1, 2, 3));
    EXPECT_EQ(controller.Position(), Vector3(1, 2, 3));
    // The size is copied before Destroy, which has to take exactly one object out of the registry.
    const size_t before = registered.size();
    controller.Destroy();
    EXPECT_EQ(OrvelGameResources::GameObjects().size(), before - 1);
    // Position stays callable after Destroy and answers zero, not the (1, 2, 3) set above.
    EXPECT_EQ(controller.Position(), Vector3::zero);
}

TEST_F(ParticleSystemManagerTest, EffectsMirrorWithTheCharacterTheyHangOn) {
    ParticleSystemManager& psm = Make();
    auto character = platform::SceneObject::Create("character");
    auto root = platform::SceneObject::Create("BN_ROOT");
    auto bone = platform::SceneObject::Create("BN_HEAD");
    root->SetParent(character.get());
    bone->SetParent(root.get());
    // The mirroring sits on the character, two levels above the bone the effect hangs on, so
    // looking at the bone's own scale would miss it.
    character->transform().SetLocalScale({-1, 1, 1});
    auto client = std::make_shared<FakeClient>(Vector3(0, 2, 0));
    client->parent = &bone->transform();

    // With a period of 0.15 s the effect survives one further step (0.1 s) and ends its turn on
    // the second (0.2 s).
    auto request = psm.RequestParticles(kLoop, 0, 0, 0.15f, client);
    psm.OnUpdate();
    ASSERT_TRUE(request->particleSystemObject);
    auto object = request->particleSystemObject;
    auto system = object->GetComponent<platform::ParticleSystem>();
    EXPECT_EQ(object->parentObject(), bone.get());
    // With a parent given, the client's Position is applied as an offset local to that parent.
    EXPECT_EQ(object->transform().localPosition(), Vector3(0, 2, 0));
    EXPECT_EQ(system->startSpeed, -3.0f);

    // The same object on an unmirrored character runs the right way again.
    character->transform().SetLocalScale({1, 1, 1});
    psm.OnUpdate();
    psm.OnUpdate();  // period over: back to waiting, served again at once
    ASSERT_EQ(request->particleSystemObject, object);
    // The speed has to come back to the template's 3. Leaving the -3 of the earlier service in
    // place would make a reused object run backwards on an unmirrored character.
    EXPECT_EQ(system->startSpeed, 3.0f);
}

TEST_F(ParticleSystemManagerTest, EffectsFileNameFollowsDetailAndOverride) {
    struct Case {
        CommonUtils::LevelOfDetail lod;
        const char* expected;
    };
    const Case cases[] = {{CommonUtils::LevelOfDetail::Low, "particle_effects_lr2.json"},
                          {CommonUtils::LevelOfDetail::Standard, "particle_effects_lr.json"},
                          {CommonUtils::LevelOfDetail::High, "particle_effects.json"}};
    for (const Case& c : cases) {
        CommonUtils::CurrentLevels.lod = static_cast<int32_t>(c.lod);
        EXPECT_EQ(ParticleSystemManager::EffectsFileName(), c.expected);
    }
    // The loop above ends at High detail, so without the override the name would be
    // particle_effects.json. The override key carries neither the detail suffix nor the extension.
    CommonUtils::TextureOverrides = CommonUtils::TextMap{{"particle_effects", "fx_tiny.json"}};
    EXPECT_EQ(ParticleSystemManager::EffectsFileName(), "fx_tiny.json");

    // An override reaching outside the streaming assets is refused, named, and leaves no effects.
    temp_.Write("content/outside.json", R"({"EFFECTS": {"Prefabs/FX/Loop": {}}})");
    CommonUtils::TextureOverrides = CommonUtils::TextMap{{"particle_effects", "../outside.json"}};
    ParticleSystemManager outside;
    EXPECT_TRUE(outside.ParticleEffects.empty());
    EXPECT_NE(test::LogCapture::ErrorLog().find("Refused content path: ../outside.json"),
              std::string::npos);
}

TEST_F(ParticleSystemManagerTest, PathDefaultsToTheEffectNameAndAMissingFileLeavesNoEffects) {
    EffectsFile(R"({"EFFECTS": {"Prefabs/FX/Loop": {"MAX": 2}, "Prefabs/FX/Gone": {}}})");
    {
        ParticleSystemManager psm;
        // The names keep the order of the file; sorted, Gone would come before Loop. An effect
        // without a template stays listed, with an empty pool.
        EXPECT_EQ(psm.ParticleEffects, (std::vector<std::string>{kLoop, "Prefabs/FX/Gone"}));
        EXPECT_EQ(psm.particleSystemPools[kLoop].size(), 2u);
        EXPECT_EQ(psm.particleSystemPools["Prefabs/FX/Gone"].size(), 0u);
        EXPECT_TRUE(logs().Contains(platform::LogLevel::Error,
                                    "No particle effect template at Prefabs/FX/Gone"));
        // The file names no MAX_REQUEST_INSTANCES, so 100 is the default.
        EXPECT_EQ(psm.requestPool.size(), 100u);
        // Objects lying in the pool have emission switched off, so they show nothing until a
        // request is served.
        for (const auto& object : psm.particleSystemPools[kLoop])
            EXPECT_FALSE(object->GetComponent<platform::ParticleSystem>()->emissionEnabled());
    }
    std::filesystem::remove(temp_.Join("content/StreamingAssets/particle_effects.json"));
    ParticleSystemManager empty;
    EXPECT_TRUE(empty.ParticleEffects.empty());
    EXPECT_EQ(empty.RequestParticles(kLoop, 0, 0, 1.0f, std::make_shared<FakeClient>()), nullptr);
}

TEST_F(ParticleSystemManagerTest, AnEffectsFileWithAKeyMissingOrMistypedLeavesNoEffects) {
    // Each was an exception out of the manager's construction, and with it out of the world's.
    const char* files[] = {
        R"({"MAX_REQUEST_INSTANCES": 3})",
        R"({"EFFECTS": ["Prefabs/FX/Loop"]})",
        R"({"EFFECTS": {"Prefabs/FX/Loop": {"MAX": "two"}}})",
        R"({"MAX_REQUEST_INSTANCES": "many", "EFFECTS": {"Prefabs/FX/Loop": {}}})",
    };
    for (const char* file : files) {
        SCOPED_TRACE(file);
        EffectsFile(file);
        ParticleSystemManager psm;
        EXPECT_TRUE(psm.ParticleEffects.empty());
        EXPECT_TRUE(psm.particleSystemPools.empty());
        // The first file asks for 3 requests, yet the pool has the default 100, so no value of a
        // rejected file is kept.
        EXPECT_EQ(psm.requestPool.size(), 100u);
        EXPECT_EQ(psm.RequestParticles(kLoop, 0, 0, 1.0f, std::make_shared<FakeClient>()), nullptr);
    }
}

}  // namespace
}  // namespace town
