// The state that loads the friend town in place of the own one, a step a frame, and ends in play
// with a game that never saves and a world whose changes are discarded.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/AssetServices.h"
#include "foundation/Dictionary.h"
#include "session/SessionState.h"

namespace town {

class CirrantContext;
class CirrantDictionary;
class KXGUIElement;
class KXGUIEvent;
class KXGUIScreen;
class StaticContentLoader;

class Session::VisitGameStarting : public Session::State {
  public:
    // The backend callback object of the retrieval (VisitGameStartingVisitFriendCirrantDelegate.h).
    class VisitFriendCirrantDelegate;

    // The step numbers: the index into processes; STATE_LAST after the last step, STATE_ERROR
    // unused but kept with its number.
    enum VisitStartingState : int32_t {
        STATE_FIRST = -1,
        STATE_ASSEMBLE_GAME_STATE = 0,
        STATE_RETRIEVE_GAME_SAVE = 1,
        STATE_LOAD_ENTITY_BLUEPRINTS = 2,
        STATE_CREATE_GAME = 3,
        STATE_LOAD_ASSETS = 4,
        STATE_LOAD_ASSETS_TERRAIN = 5,
        STATE_LOAD_ASSETS_SIMULATION = 6,
        STATE_PRECACHE_GUI = 7,
        STATE_LOAD_ASSETS_TIME_DEPENDENTS = 8,
        STATE_LOAD_ASSETS_SEND_COMMANDS = 9,
        STATE_CREATE_TERRAIN_MESHES = 10,
        STATE_LOAD_ASSETS_ACTIVATE_QUESTS = 11,
        STATE_PROCESS_PENDING = 12,
        STATE_UNLOAD_UNUSED_ASSETS = 13,
        STATE_SETUP_SIMULATION = 14,
        STATE_LAST = 15,
        STATE_ERROR = 16,
    };
    static constexpr int32_t kStepCount = 15;

    // The quest a visit completes, and the dialog sequence the play mode notes for its visit.
    static constexpr int32_t VISIT_FRIEND_QUEST_ID = 2400;
    static constexpr int32_t VISIT_FRIEND_DIALOG_ID = 2401;
    static constexpr const char* VISIT_STARTING_PROGRESS = "visit_starting_progress";
    // The friend town's cache under the persistent folder, and the shipped copy's folder under
    // the streaming assets.
    static constexpr const char* kFriendTownFolder = "WendleTown";
    static constexpr const char* kFriendTownFile = "WendleTown/game.json";
    // A friend town's text larger than this is refused unread: it is another player's save.
    static constexpr size_t kMaxFriendTownBytes = 16u * 1024u * 1024u;

    // One step: called with the session every frame until it advances.
    using ProcessStartingProgressState = std::function<void(Session&)>;

    VisitGameStarting();
    ~VisitGameStarting() override;

    void OnEnter(Session& session) override;
    void OnUpdate(Session& session) override;
    void OnLeave(Session& session) override;
    // Every GUI event is ignored while the friend town loads.
    static void HandleKXGUIEvent(KXGUIEvent& evt, Session& session);
    // Under the state's lock: currentState += currentAdvance, then currentAdvance = 0.
    void AdvanceState(Session& session);

    // The label of each step, "6%" .. "100%".
    static const std::array<std::string, kStepCount>& StepLabels();

    // --- The steps (VisitGameStartingSteps.cpp) ----------------------------------------------
    void AssembleGameState(Session& session);
    void RetrieveGameSave(Session& session);
    void LoadEntityBlueprints(Session& session);
    void CreateGame(Session& session);
    void LoadAssets(Session& session);
    void LoadLocalAssetsTerrain(Session& session);
    void LoadLocalAssetsCreateSimulation(Session& session);
    void PrecacheGUI(Session& session);
    void LoadLocalAssetsLoadTimeDependents(Session& session);
    void LoadLocalAssetsSendPendingCommands(Session& session);
    void CreateTerrainMeshes(Session& session);
    void LoadLocalAssetsActivateQuests(Session& session);
    void ProcessTriggers(Session& session);
    void HandleUnusedAssets(Session& session);
    void SetupSimulation(Session& session);

    // The retrieval's end: the reply's town becomes FRIEND_SAVE_GAME and the cache; the
    // pipeline advances in every case.
    void GameRetrieved(const std::shared_ptr<CirrantContext>& context);
    // Dialogs of the quest and community-event managers wait for the play state; advances.
    void DeferDialogs(Session& session);
    // The failure dialog, once; it stops every further step and its OK loads the own town.
    void DisplayFailedToLoadDialog(Session& session);

    // --- Fields ------------------------------------------------------------------------------
    std::shared_ptr<CirrantDictionary> FRIEND_SAVE_GAME;
    int32_t currentState = STATE_FIRST;
    std::array<ProcessStartingProgressState, kStepCount> processes;
    int32_t currentAdvance = 1;
    int32_t precacheGUIState = 0;
    int32_t loadTimeDependentsState = 0;
    std::unique_ptr<StaticContentLoader> contentLoader;
    bool blockUpdates = false;
    std::weak_ptr<KXGUIElement> loadingSpinner;
    bool attempLoadWendTown = true;
    std::shared_ptr<AssetServices::AssetServicesMonitor> mUnloadAssetMonitor;
    int32_t performedMigration = 0;

    // Writes the friend-town cache whole or not at all; empty: the file system's own. Tests
    // set it to make the write fail.
    std::function<bool(const std::string& path, std::string_view text)> writeCacheAtomic;
    // Where the shipped copy lies; empty: the streaming assets. Tests point it elsewhere to
    // visit without one.
    std::string shippedTownRoot;

  private:
    // The game built from a plain dictionary, made the session's; throws what the loaders find.
    void BuildGame(Session& session, const DictPtr& state);
    // The cache, then the shipped copy: its text, none when neither is readable or it is too
    // large.
    std::optional<std::string> ReadCachedTown() const;
    void ShowProgress(KXGUIScreen& screen);
    // The private-data work of the finish: the friend reward key, the visit dialogs and the
    // visit quest.
    void FinishPrivateData(Session& session);

    std::mutex advanceLock_;
    // The session the retrieval's reply advances.
    Session* session_ = nullptr;
    const std::string* shownLabel_ = nullptr;
    const KXGUIScreen* shownScreen_ = nullptr;
};

}  // namespace town
