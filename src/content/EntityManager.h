// The entity registry: blueprints by name, with the kind sheets' values laid over their files.
#pragma once

#include <memory>
#include <string>

#include "foundation/Dictionary.h"
#include "presentation/Paperdoll.h"

namespace town {

class BasicSprite;
class Blueprint;
class DisplayControllerManager;
class IDisplayController;
class MVAnimatedSprite;
class QuadHitObject;

class EntityManager {
  public:
    // Blueprint name -> sheet entry: the kind sheets' values, laid over the blueprint files.
    // Null until the first LoadBlueprints; rebuilt by each.
    static DictPtr _pBpSpreadData;

    // Empties the sheet-data table and fills it from the ten kind sheets, Units to Trees.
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
                                      Paperdoll::PaperdollType paperdollType);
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
        Paperdoll::PaperdollType paperdollType);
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
                                         Paperdoll::PaperdollType paperdollType);
    // A particle request per "fx." key; an effect type other than "particles" is a
    // NotImplementedException "fx of type " + type + " not supported.".
    static void LoadEffects(const DictPtr& data, Blueprint& blueprint);
    // Half the given size, centred at -0.1 times the halves, texture DROPSHADOW_TEXTURE.
    static std::shared_ptr<BasicSprite> CreateDropShadow(float width, float height);
    // --- end of display prototypes ----------------------------------------------------------

  private:
    // The table, made when a loader runs before LoadBlueprints.
    static DictPtr SpreadTable();
};

}  // namespace town
