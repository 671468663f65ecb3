// The piece definitions of scaffolding and fences, and the live enclosures of the world.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "presentation/BillboardDelegate.h"
#include "world/grid/AlignedBox.h"

namespace town {

class DatabaseManager;
class Enclosure;
class Fence;
class Scaffolding;
class WorldView;
class SpriteAnimationModel;

// One per content load. The definitions are read once, from the sheet "Enclosure", and shared
// by every enclosure of their kind; the live enclosures are repositioned after every
// simulation step (each only when it changed).
class EnclosureManager {
  public:
    // The pieces of a ring; the value decides the corner of the box a piece is placed from.
    enum class PieceType : int32_t {
        BACK_CORNER = 0,
        BACK_LCORNER = 1,
        BACK_LEFT = 2,
        BACK_RCORNER = 3,
        BACK_RIGHT = 4,
        FRONT_CORNER = 5,
        FRONT_LCORNER = 6,
        FRONT_LEFT = 7,
        FRONT_RCORNER = 8,
        FRONT_RIGHT = 9,
    };

    // The names under which each kind's definitions are stored, one per piece type.
    static constexpr const char* NAME_BACK_CORNER = "back_corner";
    static constexpr const char* NAME_BACK_LCORNER = "back_lcorner";
    static constexpr const char* NAME_BACK_LEFT = "back_left";
    static constexpr const char* NAME_BACK_RCORNER = "back_rcorner";
    static constexpr const char* NAME_BACK_RIGHT = "back_right";
    static constexpr const char* NAME_FRONT_CORNER = "front_corner";
    static constexpr const char* NAME_FRONT_LCORNER = "front_lcorner";
    static constexpr const char* NAME_FRONT_LEFT = "front_left";
    static constexpr const char* NAME_FRONT_RCORNER = "front_rcorner";
    static constexpr const char* NAME_FRONT_RIGHT = "front_right";

    // How one piece of one kind is drawn and placed (world units).
    class PieceDef {
      public:
        PieceType type = PieceType::BACK_CORNER;
        float height = 0.0f;
        float width = 0.0f;
        // Billboard scaling, applied to FRONT_RIGHT pieces only.
        platform::Vector3 scale{1.0f, 1.0f, 1.0f};
        // Added to the anchor corner.
        platform::Vector3 placementOffset;
        // Subtracted from the sprite's position in the sprite's own axes.
        platform::Vector3 textureOrigin;
        // Step between successive side pieces, times the piece's sequence value.
        platform::Vector3 sequenceOffset;
    };

    // An animated marker placed on an enclosure; nothing fills these yet.
    class FlasherDef {
      public:
        std::shared_ptr<SpriteAnimationModel> animationModel;
        platform::Vector2 positionOffset;
        float width = 0.0f;
        float height = 0.0f;
        std::optional<std::string> placement;
        platform::Vector3 placementOffset;
    };

    using PieceDefs = std::map<std::string, PieceDef, std::less<>>;
    using EnclosurePtr = std::shared_ptr<Enclosure>;

    // Reads the sheet "Enclosure" of the game's database.
    EnclosureManager();
    explicit EnclosureManager(const DatabaseManager& database);
    EnclosureManager(const EnclosureManager&) = delete;
    EnclosureManager& operator=(const EnclosureManager&) = delete;

    // Fills scaffoldingDefs and fenceDefs from the sheet; a later row of the same name and kind
    // replaces the earlier one. Nothing without a database; a missing or empty sheet is logged
    // by the row walk. A row without a name is skipped with an error line.
    void LoadDefinitionsFromSpread();
    // Fills defs from a JSON file: piece name -> {"width", "height", and the optional vectors
    // "scale" (default 1, 1, 1), "placement_offset", "texture_origin" (in art pixels, scaled
    // to world units) and "sequence_offset"}. A missing file raises IOException; text that is
    // not a JSON object is logged and leaves defs unchanged.
    void LoadDefinitions(const std::string& filename, PieceDefs& defs);

    // A new enclosure around the box, listed; a box too small for it gives one without pieces
    // (still listed; callers keep it only when IsInitialized).
    std::shared_ptr<Scaffolding> AddScaffolding(const AlignedBox& box,
                                                const BillboardDelegate& billboard);
    // Destroys the enclosure's sprites and takes it off the list.
    void RemoveScaffolding(const std::shared_ptr<Scaffolding>& scaffolding);
    std::shared_ptr<Fence> AddFence(const AlignedBox& box, const BillboardDelegate& billboard);
    void RemoveFence(const std::shared_ptr<Fence>& fence);
    // Every scaffolding in list order, then every fence.
    void OnUpdate(WorldView& world);

    // The corner of the box a piece of that type is placed from, at z = 0; the origin for a
    // value that is no piece type.
    static platform::Vector3 CalcPosition(PieceType type, const AlignedBox& box);
    // The type named by one of the ten piece names.
    static std::optional<PieceType> PieceTypeOfName(std::string_view name);
    // The piece name of a type; none for a value that is no piece type.
    static std::optional<std::string> PieceName(PieceType type);
    // prefix + the type's sprite word + ".png" ("Scaffold_" -> "Scaffold_Back_Corner.png");
    // none for a value that is no piece type.
    static std::optional<std::string> SpriteName(std::string_view prefix, PieceType type);

    // Looks the piece name up in the kind's definitions; a name a kind lacks is logged once as
    // "Enclosure definition missing: " + kind + " " + name, and gives null.
    const PieceDef* FindDef(const PieceDefs& defs, std::string_view kind, std::string_view name);

    PieceDefs scaffoldingDefs;
    PieceDefs fenceDefs;
    std::map<std::string, FlasherDef, std::less<>> flasherDefs;
    std::vector<EnclosurePtr> allScaffolds;
    std::vector<EnclosurePtr> allFences;

  private:
    const DatabaseManager& database_;
    // "kind name" of every missing definition already logged.
    std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace town
