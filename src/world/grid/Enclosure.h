// A ring of billboard sprites around a footprint, raised layer by layer: the base of
// scaffolding and fences.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/BillboardDelegate.h"
#include "world/grid/AlignedBox.h"
#include "world/grid/EnclosureManager.h"

namespace town {

class BasicSprite;
class WorldView;

// A kind's most-derived constructor calls Construct, since building the first layer asks the
// kind for its sprite names and definitions. An enclosure refused as too small has no box and
// no pieces; every operation then does nothing.
class Enclosure {
  public:
    // One sprite of the ring.
    class Piece {
      public:
        std::shared_ptr<BasicSprite> sprite;
        std::string defName;
        // 0 is the bottom layer.
        int32_t layer = 0;
        // Position along its side, in units of the definition's sequenceOffset.
        float sequence = 0.0f;
    };

    static constexpr float LAYER_HEIGHT = 10.0f;
    static constexpr float CORNER_LENGTH = 10.0f;
    // The largest spacing of side pieces.
    static constexpr float SIDE_LENGTH = 20.0f;

    virtual ~Enclosure() = default;
    Enclosure(const Enclosure&) = delete;
    Enclosure& operator=(const Enclosure&) = delete;

    // The kind's sprite (atlas frame) name of a piece type; none for a value that is no type.
    virtual std::optional<std::string> GetMaterialName(EnclosureManager::PieceType type) const = 0;
    // The kind's definition of a piece name; null (logged once by the manager) when missing.
    virtual const EnclosureManager::PieceDef* GetDef(EnclosureManager& manager,
                                                     std::string_view pieceName) const = 0;
    // Six corners, then the pieces along x, then along y, all on that layer.
    virtual void AddLayer(EnclosureManager& manager, int32_t layer,
                          const BillboardDelegate& billboard);
    // Places every sprite when something changed since the last update.
    virtual void OnUpdate(WorldView& world, EnclosureManager& manager);
    // Destroys the sprite of every piece.
    virtual void Destroy();

    // The enclosure box becomes the box shrunk by boxOffset on every side; sprites are placed
    // anew at the next update. Nothing for a refused enclosure.
    void SetEnclosureBox(const AlignedBox& requested);
    // Raises the enclosure to h: the layers up to h / 10 that are not there yet are added.
    // Nothing when h is not above the height reached, or without pieces.
    void SetHeight(EnclosureManager& manager, float h, const BillboardDelegate& billboard);
    // Adds one hidden sprite of the named piece, already turned by the billboard rule; a piece
    // the kind has no definition for is skipped.
    void AddPiece(EnclosureManager& manager, int32_t layer, float sequence,
                  std::string_view pieceName, const std::optional<std::string>& spriteName,
                  const BillboardDelegate& billboard);

    // It has at least one piece.
    bool IsInitialized() const { return pieces && !pieces->empty(); }
    // It was not refused as too small.
    bool IsValid() const { return pieces.has_value(); }
    // Null for a refused enclosure.
    const AlignedBox* Box() const { return box ? &*box : nullptr; }

    std::optional<AlignedBox> box;
    float height = 0.0f;
    bool needsUpdate = true;
    float boxOffset = 0.0f;
    std::optional<std::vector<Piece>> pieces;

  protected:
    Enclosure() = default;
    // Refuses a box whose width or height is at most twice the offset (logged to the
    // platform's debug log); else sets the box and builds layer 0.
    void Construct(const AlignedBox& requested, float offset, EnclosureManager& manager,
                   const BillboardDelegate& billboard);
};

}  // namespace town
