/*
 * Builds and places the ring of sprites around a box. Construct stores the shrunken box and adds
 * layer 0, and SetHeight adds further layers as the height grows. Both go through AddLayer and
 * AddPiece, which only record hidden sprites with a layer and a sequence along their side.
 * OnUpdate later turns those records into positions, and does so only while needsUpdate is set, so
 * code that changes the box or the pieces must set that flag.
 */
#include "world/grid/Enclosure.h"

#include <cmath>

#include "foundation/TextFormat.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Transform.h"
#include "platform/services/LogSink.h"
#include "presentation/BasicSprite.h"
#include "presentation/WorldCameraFacing.h"
#include "world/grid/WorldView.h"

namespace town {

namespace {

using PieceType = EnclosureManager::PieceType;

// The number of side pieces for a side of that length beyond the corners; 0 for none.
int32_t SideCount(float beyondCorners) {
    // A remainder of 45 gives ceil(2.25) = 3 pieces, while exactly 40 gives 2. A side no longer
    // than its corners gets none.
    if (beyondCorners <= 0.0f) return 0;
    return static_cast<int32_t>(std::ceil(beyondCorners / Enclosure::SIDE_LENGTH));
}

}  // namespace

void Enclosure::Construct(const AlignedBox& requested, float offset, EnclosureManager& manager,
                          const BillboardDelegate& billboard) {
    // Shrinking by the offset on both sides must leave something over. With an offset of 5, a side
    // of 10 is refused and one of 11 leaves 1.
    if (requested.Width() <= 2.0f * offset || requested.Height() <= 2.0f * offset) {
        platform::LogSink::Info(TextFormat::Format("Requested enclosure is too small: {0}x{1}",
                                                   requested.Width(), requested.Height()));
        return;
    }
    // The order matters: SetEnclosureBox reads boxOffset and does nothing while pieces is empty,
    // and AddLayer needs both pieces and box.
    boxOffset = offset;
    pieces.emplace();
    SetEnclosureBox(requested);
    AddLayer(manager, 0, billboard);
}

// Only the box changes here. Existing pieces move with it at the next update, but their number and
// sequence values stay as computed when their layer was added.
void Enclosure::SetEnclosureBox(const AlignedBox& requested) {
    if (!pieces) return;
    if (!box) box.emplace();
    box->xmin = requested.xmin + boxOffset;
    box->xmax = requested.xmax - boxOffset;
    box->ymin = requested.ymin + boxOffset;
    box->ymax = requested.ymax - boxOffset;
    needsUpdate = true;
}

void Enclosure::AddLayer(EnclosureManager& manager, int32_t layer,
                         const BillboardDelegate& billboard) {
    if (!pieces || !box) return;
    static constexpr PieceType kCorners[] = {PieceType::FRONT_CORNER, PieceType::BACK_CORNER,
                                             PieceType::BACK_LCORNER, PieceType::FRONT_LCORNER,
                                             PieceType::BACK_RCORNER, PieceType::FRONT_RCORNER};
    for (PieceType corner : kCorners) {
        // Corners have sequence 0, so the definition's sequenceOffset does not move them. The name
        // can be dereferenced because each listed type has an entry in the manager's table.
        AddPiece(manager, layer, 0.0f, *EnclosureManager::PieceName(corner),
                 GetMaterialName(corner), billboard);
    }
    // Each side is filled evenly with pieces at most SIDE_LENGTH apart.
    const float a = box->Width() - SIDE_LENGTH;
    const int32_t n = SideCount(a);
    for (int32_t i = 0; i < n; ++i) {
        // The sequence is a fraction of SIDE_LENGTH steps. For a box 65 wide, a = 45 and n = 3,
        // giving 0, 0.75 and 1.5, a spacing of 15 units when sequenceOffset is 20 long. Front and
        // back pieces share the values, each side starting from its own corner.
        const float s = a / (static_cast<float>(n) * SIDE_LENGTH) * static_cast<float>(i);
        AddPiece(manager, layer, s, EnclosureManager::NAME_FRONT_LEFT,
                 GetMaterialName(PieceType::FRONT_LEFT), billboard);
        AddPiece(manager, layer, s, EnclosureManager::NAME_BACK_RIGHT,
                 GetMaterialName(PieceType::BACK_RIGHT), billboard);
    }
    const float b = box->Height() - SIDE_LENGTH;
    const int32_t m = SideCount(b);
    for (int32_t i = 0; i < m; ++i) {
        const float s = b / (static_cast<float>(m) * SIDE_LENGTH) * static_cast<float>(i);
        AddPiece(manager, layer, s, EnclosureManager::NAME_FRONT_RIGHT,
                 GetMaterialName(PieceType::FRONT_RIGHT), billboard);
        AddPiece(manager, layer, s, EnclosureManager::NAME_BACK_LEFT,
                 GetMaterialName(PieceType::BACK_LEFT), billboard);
    }
}

void Enclosure::AddPiece(EnclosureManager& manager, int32_t layer, float sequence,
                         std::string_view pieceName, const std::optional<std::string>& spriteName,
                         const BillboardDelegate& billboard) {
    if (!pieces) return;
    const EnclosureManager::PieceDef* def = GetDef(manager, pieceName);
    if (!def) return;
    auto sprite = std::make_shared<BasicSprite>(std::nullopt, spriteName,
                                                platform::Vector2(0.0f, -def->height / 2.0f),
                                                def->width, def->height);
    sprite->Initialize();
    sprite->Billboard(billboard);
    // The sprite has no place in the ring yet; OnUpdate positions it and makes it visible. This
    // method does not set needsUpdate, which is left to its callers.
    sprite->SetVisible(false);
    pieces->push_back(Piece{std::move(sprite), std::string(pieceName), layer, sequence});
}

void Enclosure::SetHeight(EnclosureManager& manager, float h, const BillboardDelegate& billboard) {
    if (!pieces || h <= height) return;
    // Layer 0 already exists from Construct, so counting starts one above the layer reached. Going
    // from 0 to 25 adds layers 1 and 2, going on to 28 adds none, and 30 adds layer 3. The height
    // never goes down.
    const auto reached = static_cast<int32_t>(height / LAYER_HEIGHT);
    const auto wanted = static_cast<int32_t>(h / LAYER_HEIGHT);
    if (reached < wanted) {
        for (int32_t layer = reached + 1; layer <= wanted; ++layer)
            AddLayer(manager, layer, billboard);
        needsUpdate = true;
    }
    height = h;
}

void Enclosure::OnUpdate(WorldView& world, EnclosureManager& manager) {
    if (!needsUpdate || !pieces || !box) return;
    platform::Camera* camera = world.ViewCamera();
    platform::Transform* view = camera ? camera->transform() : nullptr;
    // Without a live camera, the world camera's fixed direction and up.
    const platform::Vector3 forward =
        view ? view->forward() : WorldCameraFacing::Direction().normalized();
    const platform::Vector3 up = view ? view->up() : WorldCameraFacing::Up();
    // Zeroing y and doubling x turns the reversed view direction into a fixed slant: a forward of
    // (0.5, -0.7, 0.5) becomes (-1, 0, -0.5). Only FRONT_RIGHT pieces use it; the others turn by
    // their own billboard update.
    const platform::Vector3 facing = platform::Vector3::Scale(-forward, {2.0f, 0.0f, 1.0f});
    for (Piece& piece : *pieces) {
        const EnclosureManager::PieceDef* def = GetDef(manager, piece.defName);
        if (!def || !piece.sprite) continue;
        BasicSprite& sprite = *piece.sprite;
        if (!sprite.Visible()) sprite.SetVisible(true);
        // The position is computed afresh from the box corner each time, so the two shifts below
        // do not pile up over repeated updates. Layer 2 is shifted by 20 along y.
        sprite.SetPosition(EnclosureManager::CalcPosition(def->type, *box) + def->placementOffset +
                           def->sequenceOffset * piece.sequence);
        if (def->type == PieceType::FRONT_RIGHT) {
            sprite.Face(facing, up);
            if (sprite.BillboardScaling() != def->scale) sprite.SetBillboardScaling(def->scale);
        } else {
            sprite.OnUpdate(camera, world.ViewParticles());
        }
        sprite.Translate(-def->textureOrigin);
        sprite.Translate({0.0f, static_cast<float>(piece.layer) * LAYER_HEIGHT, 0.0f});
    }
    needsUpdate = false;
}

// The pieces stay in the list after their sprites are destroyed, so IsValid still answers true
// afterwards.
void Enclosure::Destroy() {
    if (!pieces) return;
    for (Piece& piece : *pieces) {
        if (piece.sprite) piece.sprite->Destroy();
    }
}

}  // namespace town
