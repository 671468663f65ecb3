// Expansion slots: the slot description, the offer test, the sign, the outline and the
// slot-object records.
#include "world/grid/TerrainSlot.h"

#include <utility>

#include "economy/features/UnlockService.h"
#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/GameServices.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/Material.h"
#include "platform/engine/resources/Resources.h"
#include "presentation/BasicSprite.h"
#include "presentation/QuadHitObject.h"

namespace town {

namespace {

constexpr float kTileWorldSize = 20.0f;
// One sector is 6 tiles of 20 units. This has to agree with kTileWorldSize and
// TerrainSector::SECTOR_TILE_SIZE, or outlines would no longer line up with the ground.
constexpr float kSectorWorldSize = 120.0f;
constexpr const char* kBoardwalkFeature = "purchase_expansions_boardwalk";

// A list of the description, or none when the key is absent or null.
ListPtr OptionalList(const DictPtr& data, std::string_view key) {
    const Value* value = data->Find(key);
    // An absent key and a null value both become a null pointer, so callers need a single test.
    if (!value || value->IsNull()) return nullptr;
    return value->AsList();
}

}  // namespace

TerrainSlot::TerrainSlot(const DictPtr& data) {
    // Read before the other fields so that the exception below can name the slot.
    did = MVUtils::LoadInt(data, "did");
    // Without a tier the list price would be nothing at all: free land.
    for (const char* key : {"tier", "row", "col"}) {
        const Value* value = data->Find(key);
        if (!value || value->IsNull()) {
            throw FormatException("Expansion slot " + std::to_string(did) + " has no \"" + key +
                                  "\"");
        }
    }
    tier = MVUtils::LoadInt(data, "tier");
    position = GridPosition(MVUtils::LoadInt(data, "row"), MVUtils::LoadInt(data, "col"));
    // The key test comes first, so a description without "is_boardwalk" gives an ordinary slot and
    // LoadBool isn't called for it.
    isBoardwalk = data->ContainsKey("is_boardwalk") && MVUtils::LoadBool(data, "is_boardwalk");
    // Without a price, cost stays null, which means that the list price applies.
    if (const Value* price = data->Find("cost"); price && !price->IsNull())
        cost = Cost::FromDict(price->AsDictionary());
    debris = LoadExpansionObjectData(OptionalList(data, "debris"));
    landmarks = LoadExpansionObjectData(OptionalList(data, "landmarks"));
    if (ListPtr list = OptionalList(data, "sectors")) {
        sectors.reserve(list->Count());
        for (const Value& entry : *list) {
            DictPtr sector = entry.AsDictionary();
            sectors.emplace_back(MVUtils::LoadInt(sector, "row"), MVUtils::LoadInt(sector, "col"));
        }
    }
    if (ListPtr list = OptionalList(data, "outline")) {
        outlinePoints.reserve(list->Count());
        for (const Value& entry : *list) {
            DictPtr corner = entry.AsDictionary();
            // The column becomes x and the row becomes y. A corner at row 1, col 2 is stored as
            // (240, 120, 0).
            outlinePoints.emplace_back(
                static_cast<float>(MVUtils::LoadInt(corner, "col")) * kSectorWorldSize,
                static_cast<float>(MVUtils::LoadInt(corner, "row")) * kSectorWorldSize, 0.0f);
        }
    }
    if (ListPtr list = OptionalList(data, "required_slots")) {
        requiredSlots.reserve(list->Count());
        for (const Value& entry : *list)
            requiredSlots.push_back(MVUtils::LoadIntObjectHelper(entry));
    }
}

TerrainSlot::~TerrainSlot() = default;

platform::Vector3 TerrainSlot::Position() const {
    // The sign's position counts tiles, not sectors, hence the factor of 20: row 12, col 18 gives
    // (360, 240, 0).
    return platform::Vector3(static_cast<float>(position.col) * kTileWorldSize,
                             static_cast<float>(position.row) * kTileWorldSize, 0.0f);
}

// Each test can only rule the slot out. With required slots 4 and 7 and only 4 bought, the loop
// stops at 7 and returns false; a slot without requirements passes straight on to the boardwalk
// test.
bool TerrainSlot::Available(const std::set<int32_t>& purchasedSlots, const Game& game) const {
    if (purchasedSlots.count(did)) return false;
    for (int32_t required : requiredSlots) {
        if (!purchasedSlots.count(required)) return false;
    }
    return !isBoardwalk || FeatureAvailable(game, kBoardwalkFeature);
}

bool TerrainSlot::FeatureAvailable(const Game& game, const char* feature) {
    const UnlockService* unlocks = ServicesOf(game).unlocks.get();
    // The order matters: CheckFeature is reached only when both the service and its feature
    // manager exist. Without either one the answer is true, so boardwalk slots aren't held back.
    return !unlocks || !unlocks->HasFeatureManager() || unlocks->CheckFeature(feature);
}

void TerrainSlot::MakeRealtySignPrototype(DisplayControllerManager* /*dcm*/) {
    const platform::Vector2 center(0.0f, -10.0f);
    // The frame is looked up when the first sign is cloned, not here: the entity registry,
    // whose display-controller manager makes the prototype, may be made before the world atlas
    // is registered, or without one.
    defaultSign =
        std::make_shared<BasicSprite>(std::nullopt, std::nullopt, center, 11.0f, 20.0f,
                                      std::make_shared<QuadHitObject>(center, 22.0f, 40.0f));
    defaultSign->texture = SIGN_TEXTURE;
}

void TerrainSlot::Display(DisplayControllerManager* manager, const BillboardDelegate& billboard) {
    if (sign || !defaultSign) return;
    sign = defaultSign->Clone(manager);
    sign->Billboard(billboard);
    // The clone hasn't been placed yet. It stays hidden until OnUpdate has put it on the slot's
    // tile, and CheckTap ignores it until then.
    sign->SetVisible(false);
}

void TerrainSlot::OnUpdate(platform::Camera* camera) {
    if (!sign) return;
    // Visibility is set again on each update, so hiding the sign elsewhere lasts only until the
    // next call. The position is set before the sprite's own step, so that step works with the
    // current place.
    sign->SetVisible(true);
    sign->SetPosition(Position());
    sign->OnUpdate(camera, nullptr);
}

bool TerrainSlot::CheckTap(const platform::Ray& ray) const {
    if (!sign || !sign->Visible()) return false;
    return sign->Intersects(ray);
}

void TerrainSlot::ClearSign() {
    if (!sign) return;
    sign->Destroy();
    // Dropping the pointer lets Display clone a new sign later.
    sign.reset();
}

void TerrainSlot::DrawOutline() {
    const size_t n = outlinePoints.size();
    if (n < 2 || outline) return;
    outline = platform::SceneObject::Create(OUTLINE_NAME);
    auto line = outline->AddComponent<platform::LineRenderer>();
    if (!line) return;
    std::vector<platform::Vector3> points;
    // Room for n corners forward, the closing point and n corners back. Four corners give 9
    // points: P0 P1 P2 P3 P0 P3 P2 P1 P0.
    points.reserve(2 * n + 1);
    points.insert(points.end(), outlinePoints.begin(), outlinePoints.end());
    points.insert(points.end(), outlinePoints.rbegin(), outlinePoints.rend());
    // P0 ... Pn-1, P0, Pn-1 ... P0: the closing point is followed by the retrace.
    points.insert(points.begin() + static_cast<std::ptrdiff_t>(n), outlinePoints.front());
    line->SetWidth(1.0f, 1.0f);
    line->SetPositions(points);
    line->SetSharedMaterial(platform::Resources::Load<platform::Material>(OUTLINE_MATERIAL));
}

void TerrainSlot::ClearOutline() {
    if (!outline) return;
    // Destroy needs the raw pointer, so it comes before the reset. The reset in turn lets
    // DrawOutline build a new line.
    platform::SceneObject::Destroy(outline.get());
    outline.reset();
}

void TerrainSlot::AddClickListener(ClickListener handler) {
    clickListeners.push_back(std::move(handler));
}

bool TerrainSlot::RemoveClickListener(const ClickListener& handler) {
    for (auto it = clickListeners.begin(); it != clickListeners.end(); ++it) {
        // Compares pointers, not what the functions do, so the caller must keep the pointer it
        // registered. A handler added twice needs two removals.
        if (*it == handler) {
            clickListeners.erase(it);
            return true;
        }
    }
    return false;
}

void TerrainSlot::HandleSelection() const {
    // The copy lets a callback add or remove listeners without disturbing this loop, and its
    // shared pointers keep each function alive. A listener removed by an earlier callback
    // therefore still runs in this round.
    const std::vector<ClickListener> listeners = clickListeners;
    for (const ClickListener& listener : listeners) {
        // Null pointers and empty functions are skipped; calling an empty std::function would
        // throw.
        if (listener && *listener) (*listener)();
    }
}

std::vector<TerrainSlotObject> TerrainSlot::LoadExpansionObjectData(const ListPtr& data) {
    std::vector<TerrainSlotObject> objects;
    if (!data) return objects;
    objects.reserve(data->Count());
    for (const Value& entry : *data) {
        DictPtr record = entry.AsDictionary();
        TerrainSlotObject object;
        object.did = MVUtils::LoadInt(record, "did");
        if (std::optional<std::string> label = MVUtils::LoadString(record, "label"))
            object.id = Identity(*label);
        // GridPosition takes the row first, so y is passed before x: a record with x 5 and y 9
        // becomes row 9, col 5. SerializeExpansionObjectData makes the reverse swap, and the two
        // must change together.
        object.position =
            GridPosition(MVUtils::LoadInt(record, "y"), MVUtils::LoadInt(record, "x"));
        objects.push_back(std::move(object));
    }
    return objects;
}

ListPtr TerrainSlot::SerializeExpansionObjectData(const std::vector<TerrainSlotObject>& data) {
    ListPtr records = List::Create();
    for (const TerrainSlotObject& object : data) {
        DictPtr record = Dictionary::Create();
        record->Set("did", object.did);
        // Leaving the key out, not writing an empty label, lets the loader restore the object
        // without an identity.
        if (object.id) record->Set("label", object.id->Describe());
        record->Set("x", object.position.col);
        record->Set("y", object.position.row);
        records->Add(Value(record));
    }
    return records;
}

}  // namespace town
