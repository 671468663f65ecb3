// The entity registry: blueprints by name, with the kind sheets' values laid over their files.
#pragma once

#include <tsl/ordered_map.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/EntityType.h"
#include "content/Factory.h"
#include "foundation/Dictionary.h"
#include "gamestate/Identity.h"
#include "presentation/PaperdollType.h"
#include "world/behaviours/KindStates.h"

namespace town {

class BasicSprite;
class Blueprint;
class DisplayControllerManager;
class Entity;
class IDisplayController;
class MVAnimatedSprite;
class QuadHitObject;

using EntityPtr = std::shared_ptr<Entity>;

class EntityManager {
  public:
    // A kind marshaller: turns one definition dictionary (sheet values already laid over it)
    // into a new blueprint. mgr is the registry doing the load.
    using Marshaller =
        std::function<std::shared_ptr<Blueprint>(const DictPtr& data, EntityManager& mgr)>;
    // Type word -> marshaller; rebuilt by GenerateStates.
    static std::map<std::string, Marshaller> TypeRegistry;
    // Fills TypeRegistry with the eight kind marshallers under their type words
    // (defined with the marshallers, EntityManagerMarshal*.cpp).
    static void RegisterMarshallers();

    // Extra display set-up of a kind, run after the common display assets.
    using AssetsInitializer = std::function<void(Blueprint& blueprint, const DictPtr& data,
                                                 DisplayControllerManager* mgr)>;
    // Blueprint name -> blueprint, in the order names were first loaded.
    using BlueprintTable = tsl::ordered_map<std::string, std::shared_ptr<Blueprint>>;
    using EntityTable =
        std::unordered_map<Identity, EntityPtr, Identity::Equality, Identity::Equality>;

    // --- Class-wide state (EntityManager.cpp) ------------------------------------------------
    // The content category of the blueprint files in the manifest.
    static constexpr const char* BLUEPRINT_DIRECTORY_PATH = "Blueprints";
    // Material of footprint sprites.
    static constexpr const char* FOOTPRINT_MATERIAL = "Materials/unique/footprint";

    // GenerateStates rebuilds only while this is set. Set when the process starts, so the first
    // registry builds the tables; a friend visit sets it when it begins and when it ends.
    static bool MustRegenerateStates;
    // Type word -> extra display set-up ("unit", "worker", "wanderer"); rebuilt by GenerateStates.
    static std::map<std::string, AssetsInitializer> AssetsInitializerTypeRegistry;
    // Each kind's state table (state name -> shared state) and machine; a blueprint keeps the
    // machine and start state it was marshalled with.
    static StateActionTablePtr BuildingActions;
    static StateActionMachinePtr BuildingMachine;
    static StateActionTablePtr AnnexActions;
    static StateActionMachinePtr AnnexMachine;
    static StateActionTablePtr DebrisActions;
    static StateActionMachinePtr DebrisMachine;
    static StateActionTablePtr LandmarkActions;
    static StateActionMachinePtr LandmarkMachine;
    static StateActionTablePtr ResidentActions;
    static StateActionMachinePtr UnitMachine;
    static StateActionTablePtr TreasureActions;
    static StateActionMachinePtr TreasureMachine;
    static StateActionTablePtr WorkerActions;
    static StateActionMachinePtr WorkerMachine;
    static StateActionTablePtr WandererActions;
    static StateActionMachinePtr WandererMachine;
    // The blueprint table; outlives the registry that filled it, and a later load replaces the
    // entries of the names it loads again.
    static BlueprintTable blueprints;

    // A kind's state-table maker: fills the kind's table and machine; friendMode picks the
    // friend variant where the kind has one.
    using StateTableMaker = std::function<void(StateActionTablePtr& actions,
                                               StateActionMachinePtr& machine, bool friendMode)>;
    // One row per kind, in the order GenerateStates makes them: the kind's name, its table and
    // machine above, and its maker. Filled at start-up by the world behaviours.
    struct KindRow {
        std::string name;
        StateActionTablePtr* actions;
        StateActionMachinePtr* machine;
        StateTableMaker maker;
    };
    static std::vector<KindRow> KindTable;

    // When MustRegenerateStates is set: new marshaller and assets-initialiser tables, then a
    // new state table and machine for each kind of KindTable (building, annex, debris,
    // landmark, unit, worker, wanderer, treasure; residents take the friend variant in friend
    // mode), and the flag cleared. Otherwise nothing.
    static void GenerateStates(bool friendMode);
    // The blueprint named by the kind's word and did; null when absent. An unworded type is
    // logged unless ignoreNotFoundError.
    static std::shared_ptr<Blueprint> GetBlueprint(EntityType type, int32_t did,
                                                   bool ignoreNotFoundError = false);
    static std::shared_ptr<Blueprint> GetBlueprint(const std::optional<std::string>& primaryType,
                                                   int32_t did, bool ignoreNotFoundError = false);
    // Names in the blueprint table beginning with "building", in table order.
    static std::vector<std::string> GetAllBuildingBlueprintKeys();
    // The class-wide blueprint table itself.
    static BlueprintTable& Blueprints() { return blueprints; }

    // --- Load path (EntityManagerLoad.cpp) ------------------------------------------------------
    // Builds the state tables when due, then the sheet values and the blueprint file list.
    explicit EntityManager(bool friendMode = false);
    EntityManager(const EntityManager&) = delete;
    EntityManager& operator=(const EntityManager&) = delete;
    ~EntityManager();

    // The resolved paths of the manifest category "Blueprints"; none for a null list.
    std::vector<std::string> GetFilesToLoad() const;
    // filePath unchanged.
    std::string GetFilePathFromString(const std::string& filePath) const;
    // Loads the next blueprint file; false when none is left.
    bool IterateLoadOfBlueprints();
    // Every definition of one file, in order: sheet values laid over it, marshalled, filed in
    // the table and given a factory constructor. A failing definition stops the file there
    // (earlier ones stay); its error keeps its kind and is prefixed "Blueprint file <path>,
    // definition <n> (<type>_<did>): " (n counts from 1). A name defined twice by this registry
    // is the ArgumentException "Duplicate blueprint <name>". A file that is not a JSON list is
    // an InvalidCastException.
    void LoadBlueprintsFromFile(const std::string& filePath);
    // The marshaller of dict's "type"; a word without one is the InvalidOperationException
    // "No marshaller for type: " + word.
    std::shared_ptr<Blueprint> LoadBlueprintFromDict(const DictPtr& dict);

    // --- Display assets (EntityManagerResources.cpp) ------------------------------------------
    // LoadResources for every blueprint of the table in order, then drops the raw definitions.
    void LoadBlueprintResources();
    // LoadBlueprintResources spread over calls, so that no frame runs long: each call runs
    // LoadResources for the next RESOURCES_PER_CALL blueprints of the table, in table order;
    // the call that reaches the end drops the raw definitions, starts the walk over and gives
    // false.
    bool LoadNextBlueprintResources();
    static constexpr size_t RESOURCES_PER_CALL = 100;
    // Nothing for a disabled blueprint or one without raw data of this registry's load.
    void LoadResources(Blueprint& blueprint, DisplayControllerManager* mgr);
    // "display" (paperdoll type by kind), "thought_display", the optional item bubble and mask
    // displays and costumes (null properties when absent).
    static void InitializeBlueprintAssets(Blueprint& blueprint, const DictPtr& data,
                                          DisplayControllerManager* mgr);
    // "dropshadow": a drop shadow of "dropshadow_diameter" (float) square, 20 when absent.
    static void InitializeUnitAssets(Blueprint& blueprint, const DictPtr& data,
                                     DisplayControllerManager* mgr);
    // "dropshadow": a drop shadow of the integer "width" by the integer "height".
    static void InitializeWorkerAssets(Blueprint& blueprint, const DictPtr& data,
                                       DisplayControllerManager* mgr);

    // --- Entities (EntityManagerEntities.cpp) --------------------------------------------------
    // An entity of the blueprint named by the word of types and did, under id (a new random
    // identity when null). See Create by name.
    EntityPtr Create(EntityType types, int32_t did, bool incrementCount);
    EntityPtr Create(EntityType types, int32_t did, const Identity* id, bool incrementCount);
    // A registered id gives its entity and makes none (and counts nothing). Otherwise the
    // factory makes one under id (a new identity when null) and registers it; incrementCount
    // adds 1 to the blueprint's count. An unknown name is a KeyNotFoundException.
    EntityPtr Create(const std::string& blueprint, const Identity* id, bool incrementCount);
    EntityPtr Create(const std::string& blueprint, bool incrementCount);
    // Adds 1 to the count of the blueprint name (from 0).
    void IncrementEntityCount(const std::string& blueprint);
    // Unregisters the entity and lowers its blueprint's count when one was kept; nothing for
    // an unknown id.
    void Destroy(const Identity& id);
    // An unknown id is a KeyNotFoundException.
    EntityPtr GetEntity(const Identity& id) const;
    // 0 for a blueprint never counted.
    int32_t GetEntityCount(EntityType primaryType, int32_t did) const;
    // The live entities, the table itself.
    const EntityTable& GetEntities() const { return entities; }
    DisplayControllerManager* GetDisplayControllerManager() const {
        return displayControllerManager.get();
    }

    // --- Per instance ---------------------------------------------------------------------------
    // The blueprint files in manifest order, and the index of the next one to load.
    std::vector<std::string> blueprintFilePaths;
    size_t blueprintFileEnumerator = 0;
    // Raw definitions of this load, kept until the display assets are made.
    std::unordered_map<std::shared_ptr<Blueprint>, DictPtr> blueprintsToData;
    // The table position of the next blueprint whose display assets are made.
    size_t blueprintResourceEnumerator = 0;
    // One entity constructor per blueprint name.
    Factory<std::string, Entity> factory;
    EntityTable entities;
    // Live instances counted per blueprint name.
    std::unordered_map<std::string, int32_t> entityCount;
    std::shared_ptr<DisplayControllerManager> displayControllerManager;

    // Blueprint name -> sheet entry: the kind sheets' values, laid over the blueprint files.
    // Null until the first LoadBlueprints; rebuilt by each.
    static DictPtr _pBpSpreadData;

    // Empties the sheet-data table and fills it from the ten kind sheets, Units to Trees, then
    // takes the blueprint file list and places the file position before its first entry.
    void LoadBlueprints();

    // The kind sheet loaders; a name already in the table keeps its first entry.
    static void LoadUnitsFromSpread();
    static void LoadAnnexesFromSpread();
    static void LoadCharacterBuildingsFromSpread();
    static void LoadDebrisFromSpread();
    static void LoadDecorationsFromSpread();
    static void LoadLandmarksFromSpread();
    static void LoadRentOnlyBuildingsFromSpread();
    static void LoadShopsFromSpread();
    static void LoadTreasureFromSpread();
    static void LoadTreesFromSpread();

    // Writes the sheet entry of data's blueprint name over data's top-level keys, sharing the
    // entry's values; nothing when data, the table or the entry is missing.
    static void OverwriteBlueprintDataWithSpread(const DictPtr& data);

    // --- Display prototypes (EntityManagerPrototypes.cpp) -----------------------------------
    // Each builds from the merged blueprint data and files its results in the blueprint's
    // invariable properties: display controllers, vectors, skins and particle requests as
    // shared objects (3-vectors as platform::Vector3, prototypes as IDisplayController).

    static constexpr const char* DROPSHADOW_TEXTURE = "dropshadow.tga";

    // The prototype of display key theKey ("display", "thought_display", ...), from theKey +
    // "_lr" at Low texture detail or below when present, with every display state added. A
    // display without a prototype logs "No display model for " + theKey + " of " + name and
    // skips its states. mgr is not used.
    static void LoadDisplayController(const DictPtr& data, const std::string& theKey,
                                      Blueprint& blueprint, DisplayControllerManager* mgr,
                                      PaperdollType paperdollType);
    // A sprite prototype of the given size from the display dictionary data; fullData is the
    // whole blueprint dictionary.
    static std::shared_ptr<MVAnimatedSprite> CreateAnimatedSpritePrototype(
        const DictPtr& data, const std::string& theKey, Blueprint& blueprint, float width,
        float height, const DictPtr& fullData);
    // The same, sized by data's "width" (float) and "height" (integer).
    static std::shared_ptr<MVAnimatedSprite> CreateAnimatedSpritePrototype(
        const DictPtr& data, const std::string& theKey, Blueprint& blueprint,
        const DictPtr& fullData);
    static std::shared_ptr<IDisplayController> CreatePaperdollPrototype(
        const DictPtr& data, const std::string& theKey, Blueprint& blueprint,
        PaperdollType paperdollType);
    // theKey + ".position_offset": data's offset, else null; for "display.default.flip" the
    // offset of data's flip state, else nothing.
    static void RegisterDisplayOffset(const DictPtr& data, const std::string& theKey,
                                      Blueprint& blueprint);
    static void RegisterTextureOrigin(const DictPtr& data, const std::string& theKey,
                                      Blueprint& blueprint);
    // theKey + ".mesh_name" (and ".separate_tap"), or the hit rectangle from "hit_area".
    static void RegisterHitArea(const DictPtr& data,
                                const std::shared_ptr<QuadHitObject>& hitObject,
                                const std::string& theKey, Blueprint& blueprint);
    static void RegisterShareableSpaceSnap(const DictPtr& data, Blueprint& blueprint);
    static void RegisterMeshName(const DictPtr& data, Blueprint& blueprint,
                                 const std::string& theKey);
    // The costume skins of data["costumes"] under "costumes" (name -> PaperdollSkin); only the
    // key "costumes" stores anything. mgr and paperdollType are not used.
    static void LoadCostumeFromBlueprint(const DictPtr& data, const std::string& theKey,
                                         Blueprint& blueprint, DisplayControllerManager* mgr,
                                         PaperdollType paperdollType);
    // A particle request per "fx." key; an effect type other than "particles" is a
    // NotImplementedException "fx of type " + type + " not supported.".
    static void LoadEffects(const DictPtr& data, Blueprint& blueprint);
    // Half the given size, centred at -0.1 times the halves, texture DROPSHADOW_TEXTURE.
    static std::shared_ptr<BasicSprite> CreateDropShadow(float width, float height);
    // The makers of display objects through which the load path and the marshallers reach the
    // prototypes above (the presentation registers them at start-up).
    using DisplayLoader =
        std::function<void(const DictPtr& data, const std::string& theKey, Blueprint& blueprint,
                           DisplayControllerManager* mgr, PaperdollType paperdollType)>;
    using SpriteMaker =
        std::function<std::shared_ptr<IDisplayController>(float width, float height)>;
    struct PrototypeMakers {
        std::function<std::shared_ptr<DisplayControllerManager>()> displayControllerManager;
        DisplayLoader displayController;  // LoadDisplayController
        DisplayLoader costumes;           // LoadCostumeFromBlueprint
        std::function<void(const DictPtr& data, Blueprint& blueprint)> effects;  // LoadEffects
        SpriteMaker dropShadow;                                                  // CreateDropShadow
        // A quad of the footprint's size centred on it, drawn with FOOTPRINT_MATERIAL.
        SpriteMaker footprint;
    };
    static PrototypeMakers Prototypes;
    // --- end of display prototypes ----------------------------------------------------------

    // --- Marshallers (EntityManagerMarshal*.cpp) --------------------------------------------
    // Each kind marshaller reads the required "width" and "height", runs MarshallCommon, adds
    // its kind's properties and attaches the kind's current machine and start state. A required
    // key that is absent or does not convert fails as the dictionary readers do; a value taken
    // as stored that has the wrong kind is an InvalidCastException.
    static std::shared_ptr<Blueprint> MarshallBuilding(const DictPtr& data, EntityManager& mgr);
    // Everything of a building, then the annex machine and the hub.
    static std::shared_ptr<Blueprint> MarshallAnnex(const DictPtr& data, EntityManager& mgr);
    static std::shared_ptr<Blueprint> MarshallDebris(const DictPtr& data, EntityManager& mgr);
    static std::shared_ptr<Blueprint> MarshallLandmark(const DictPtr& data, EntityManager& mgr);
    static std::shared_ptr<Blueprint> MarshallUnit(const DictPtr& data, EntityManager& mgr);
    static std::shared_ptr<Blueprint> MarshallWorker(const DictPtr& data, EntityManager& mgr);
    static std::shared_ptr<Blueprint> MarshallWanderer(const DictPtr& data, EntityManager& mgr);
    static std::shared_ptr<Blueprint> MarshallTreasure(const DictPtr& data, EntityManager& mgr);
    // A new blueprint with the properties every kind shares (name, type, did, blueprint name,
    // footprints, sounds, instance limits), ending with LoadEffects. mgr is not used.
    static std::shared_ptr<Blueprint> MarshallCommon(const DictPtr& data, int32_t width,
                                                     int32_t height, EntityManager& mgr);
    // The partial marshallers only add properties to the blueprint being built.
    // Residents' wish timings: from "wishing", else 5/30/60 when "time.hungry" is there.
    static void MarshallWishingInfo(Blueprint& blueprint, const DictPtr& data);
    // "match_bonus_paytables", [1] when absent.
    static void MarshallBonusInfo(Blueprint& blueprint, const DictPtr& data);
    // "shunts_crafting": the stored flag, else whether "shunt_crafting_to_did" is there.
    static void MarshallShuntedCraftingInfo(Blueprint& blueprint, const DictPtr& data);
    // "residents": [resident] when "resident" is there (null: empty), else "residents", else
    // empty. While data validation is on a list under "resident" is logged as an error.
    static void MarshalResidentInfo(Blueprint& blueprint, const DictPtr& data);
    // "hub_id" from "hub_info"'s "id" or "hub_did" from its "did"; without "hub_info", "hub_id"
    // from "hub".
    static void MarshallHubInfo(Blueprint& blueprint, const DictPtr& data);
    // --- end of marshallers -----------------------------------------------------------------

  private:
    // The table, made when a loader runs before LoadBlueprints.
    static DictPtr SpreadTable();
};

}  // namespace town
