// Scaffolding and fences: refusal, the pieces of a layer, raising, repositioning, and the
// piece definitions from the sheet and from files.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/OrvelGameResources.h"
#include "foundation/TextFormat.h"
#include "gui/toolkit/atlas/TextureAtlas.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "presentation/BasicSprite.h"
#include "presentation/KXCamera.h"
#include "support/DatabaseFixture.h"
#include "support/VectorNear.h"
#include "world/grid/Enclosure.h"
#include "world/grid/EnclosureManager.h"
#include "world/grid/Fence.h"
#include "world/grid/Scaffolding.h"
#include "world/simulation/Simulation.h"

namespace town {
namespace {

using platform::LogLevel;
using platform::Vector3;
using test::ExpectNear;
using PieceType = EnclosureManager::PieceType;

// EnclosureSheet writes its rows in this order, so with nothing omitted the scaffolding rows get
// ids 0 to 9 and the fence rows 10 to 19. The spelling must match what EnclosureManager::PieceName
// returns, because tests map names to types and back.
const std::vector<std::string> kNames = {
    "back_corner",  "back_lcorner",  "back_left",  "back_rcorner",  "back_right",
    "front_corner", "front_lcorner", "front_left", "front_rcorner", "front_right"};

// An atlas holding the twenty frames of both kinds, so sprites find their frames.
std::string EnclosureAtlas() {
    // Frames sit side by side, 16 wide. Since x is not reset between the two prefixes, the
    // twentieth frame starts at 304 and ends at 320, inside the declared width of 512. The keys
    // must equal the names GetMaterialName builds, such as "Fence_Back_Left.png".
    std::string frames;
    int x = 0;
    for (const char* prefix : {"Scaffold_", "Fence_"}) {
        for (const char* word :
             {"Back_Corner", "Back_LCorner", "Back_Left", "Back_RCorner", "Back_Right",
              "Front_Corner", "Front_LCorner", "Front_Left", "Front_RCorner", "Front_Right"}) {
            // JSON allows no trailing comma, so the separator goes before each frame except the
            // first.
            if (!frames.empty()) frames += ",";
            frames += "\"" + std::string(prefix) + word +
                      ".png\": {\"frame\": {\"x\": " + std::to_string(x) +
                      ", \"y\": 0, \"w\": 16, \"h\": 32}, \"rotated\": false, \"trimmed\": false, "
                      "\"spriteSize\": {\"x\": 0, \"y\": 0, \"w\": 16, \"h\": 32}, "
                      "\"sourceSize\": {\"w\": 16, \"h\": 32}}";
            x += 16;
        }
    }
    return "{\"frames\": {" + frames +
           "}, \"meta\": {\"image\": \"world.png\", \"name\": \"world.json\", "
           "\"premultipliedAlpha\": false, \"scale\": \"1\", \"size\": {\"w\": 512, \"h\": 64}}}";
}

// The sheet "Enclosure" with all ten names for both kinds except those in omit ("kind name").
// Sides step 20 along their axis; the scaffolding's back corner has a placement offset and a
// texture origin; front_right pieces are scaled by 1.5 in x.
std::string EnclosureSheet(const std::set<std::string>& omit = {},
                           const std::vector<std::string>& extraRows = {}) {
    // Two heading lines come before the data: the typed column names, then a plain row. The loader
    // counts neither as data, which MissingOrEmptySheetLoadsNothing depends on when it cuts the
    // text after them.
    std::string text =
        "i_id,s_name,s_type,f_width,f_height,f_scale x,f_scale y,f_scale z,f_texture origin X,"
        "f_texture origin y,f_sequence offset x,f_sequence offset y,f_sequence offset z,"
        "f_placement offset x,f_placement offset y\n"
        "row,piece,kind,w,h,sx,sy,sz,ox,oy,qx,qy,qz,px,py\n";
    int id = 0;
    for (const std::string kind : {"scaffolding", "fence"}) {
        for (const std::string& name : kNames) {
            // Skipping before the increment leaves no gap in the ids. With two names omitted, the
            // regular rows use 0 to 17 and the first extra row gets id 18.
            if (omit.count(kind + " " + name)) continue;
            // Only the four side pieces repeat along an edge, so only they get a sequence offset;
            // the corners keep 0,0,0.
            const bool alongX = name == "front_left" || name == "back_right";
            const bool alongY = name == "front_right" || name == "back_left";
            const bool origin = kind == "scaffolding" && name == "back_corner";
            // The height differs by kind, 12 for scaffolding and 6 for fences, so a test can tell
            // from a sprite which kind's definition was used.
            text += std::to_string(id) + "," + name + "," + kind + ",8," +
                    (kind == "fence" ? "6" : "12") + "," + (name == "front_right" ? "1.5" : "1") +
                    ",1,1," + (origin ? "2,3," : "0,0,") +
                    (alongX   ? "20,0,0,"
                     : alongY ? "0,20,0,"
                              : "0,0,0,") +
                    (origin ? "1,-1" : "0,0") + "\n";
            ++id;
        }
    }
    // An extra row is given without its id and must supply the other fourteen columns, starting
    // with the name. These rows come last, so one that repeats a kind and name meets an entry that
    // is already loaded.
    for (const std::string& row : extraRows) text += std::to_string(id++) + "," + row + "\n";
    return text;
}

// Gives each test a running engine, a database that can be filled from text and a texture library
// holding just the test atlas. The library and the game resources are static and outlive a test,
// so both set-up and tear-down have to clean them.
class EnclosureTest : public test::DatabaseFixture {
  protected:
    void SetUp() override {
        test::DatabaseFixture::SetUp();
        // The library is shared by the whole process; entries left by another test could otherwise
        // satisfy a frame lookup that this atlas should answer.
        ZNTextureLibrary::textures.clear();
        atlas_ = Quen::TextureAtlas::LoadJsonAtlas(EnclosureAtlas());
        atlas_->AddAllTextureCoords(ZNTextureLibrary::textures);
    }
    void TearDown() override {
        // The game objects are dropped while the engine still exists, then the engine is shut
        // down, and the base fixture goes last because it was set up first.
        OrvelGameResources::Reset();
        engine_->Shutdown();
        ZNTextureLibrary::textures.clear();
        test::DatabaseFixture::TearDown();
    }

    // A manager over the given sheet text.
    std::unique_ptr<EnclosureManager> Manager(const std::string& sheet = EnclosureSheet()) {
        // The sheet has to be added before Load, and Load must finish before the manager is built,
        // because its constructor reads the definitions. EXPECT is used since a gtest ASSERT
        // cannot stand in a function that returns a value.
        AddSheet("Enclosure", sheet);
        EXPECT_TRUE(Load());
        return std::make_unique<EnclosureManager>(db_);
    }
    // Lists the definition names in creation order, across all layers. The enclosure must be
    // initialised: pieces is an optional and is dereferenced here without a check, as in the two
    // helpers below.
    static std::vector<std::string> DefNames(const Enclosure& enclosure) {
        std::vector<std::string> names;
        for (const auto& piece : *enclosure.pieces) names.push_back(piece.defName);
        return names;
    }
    // Returns the positions along the side, in creation order, of the pieces with this name. The
    // value is a multiple of the definition's sequence offset, so 0.75 with an offset of 20 means
    // 15 units from the anchor. On a raised enclosure the values repeat for each layer.
    static std::vector<float> Sequences(const Enclosure& enclosure, const std::string& name) {
        std::vector<float> found;
        for (const auto& piece : *enclosure.pieces)
            if (piece.defName == name) found.push_back(piece.sequence);
        return found;
    }
    static std::set<int32_t> Layers(const Enclosure& enclosure) {
        std::set<int32_t> layers;
        for (const auto& piece : *enclosure.pieces) layers.insert(piece.layer);
        return layers;
    }

    // Must be declared before engine_, whose initialiser uses it; members are initialised in
    // declaration order.
    std::shared_ptr<platform::FixedStepClock> clock_ =
        std::make_shared<platform::FixedStepClock>(0.1);
    std::unique_ptr<platform::Engine> engine_ = std::make_unique<platform::Engine>(clock_);
    std::shared_ptr<Quen::TextureAtlas> atlas_;
    BillboardDelegate billboard_ = &KXCamera::BillboardDefinition;
    Simulation simulation_;
};

TEST_F(EnclosureTest, BoxesNotWiderThanTwiceTheInsetAreRefused) {
    struct Case {
        float width, height;
        bool refused;
    };
    // The inset takes 5 from each edge, so a side of 10 leaves nothing and is refused, while 10.5
    // leaves 0.5 and is accepted. One short side is enough for refusal, whichever axis it lies on.
    auto manager = Manager();
    for (Case c :
         {Case{10, 40, true}, Case{40, 10, true}, Case{8, 8, true}, Case{10.5f, 40, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The log and the list are emptied for each case; otherwise an earlier refusal could
        // satisfy the check for the message, and the list size would grow past one.
        log_.ClearLines();
        manager->allFences.clear();
        auto fence = manager->AddFence(AlignedBox(100, 100 + c.width, 0, c.height), billboard_);
        EXPECT_EQ(fence->IsValid(), !c.refused);
        EXPECT_EQ(fence->IsInitialized(), !c.refused);
        EXPECT_EQ(fence->Box() == nullptr, c.refused);
        EXPECT_EQ(manager->allFences.size(), 1u);  // listed even when refused
        // The size is written with TextFormat because the logged text is "10x40"; std::to_string,
        // used for the trace, would give "10.000000x40.000000".
        const std::string line =
            "Requested enclosure is too small: " + TextFormat::Format("{0}x{1}", c.width, c.height);
        EXPECT_EQ(log_.Contains(LogLevel::Info, line), c.refused) << line;
    }
}

TEST_F(EnclosureTest, RefusedEnclosureDoesNothingAndIsOnlyTakenOffTheList) {
    auto manager = Manager();
    auto scaffolding = manager->AddScaffolding(AlignedBox(0, 10, 0, 40), billboard_);
    EXPECT_TRUE(log_.Contains(LogLevel::Info, "Requested enclosure is too small: 10x40"));
    auto fence = manager->AddFence(AlignedBox(0, 10, 0, 40), billboard_);
    // Raising, moving and updating are all tried on the refused enclosure. Each must return
    // without giving it a height, a box or pieces, and without creating a game object.
    scaffolding->SetHeight(*manager, 30, billboard_);
    scaffolding->SetEnclosureBox(AlignedBox(0, 100, 0, 100));
    manager->OnUpdate(simulation_);
    EXPECT_EQ(scaffolding->height, 0.0f);
    EXPECT_EQ(scaffolding->Box(), nullptr);
    EXPECT_FALSE(scaffolding->pieces.has_value());
    EXPECT_TRUE(OrvelGameResources::GameObjects().empty());
    // A refused enclosure is still listed, so removal has to cope with one that has no pieces to
    // destroy.
    manager->RemoveFence(fence);
    manager->RemoveScaffolding(scaffolding);
    EXPECT_TRUE(manager->allFences.empty());
    EXPECT_TRUE(manager->allScaffolds.empty());
}

TEST_F(EnclosureTest, LayerFillsEachSideEvenly) {
    struct Case {
        float width, height;  // the footprint; the inset box is 10 smaller each way
        std::vector<float> alongX, alongY;
        size_t sprites;
    };
    // The expected numbers follow from the inset length less 20, divided by the step of 20 and
    // rounded up. For width 100: 90 - 20 = 70, 70 / 20 = 3.5, so 4 pieces spaced 17.5 apart, which
    // is 0.875 of a step. For width 30 the remainder is 0 and the side stays empty. The sprite
    // count is six corners plus two for each listed position, as opposite sides match: 6 + 2 * 4 +
    // 2 * 2 = 18.
    const std::vector<Case> cases = {
        {30, 30, {}, {}, 6},                                          // inset 20 x 20: corners only
        {60, 30, {0.0f, 0.75f}, {}, 10},                              // inset 50: a = 30, n = 2
        {100, 60, {0.0f, 0.875f, 1.75f, 2.625f}, {0.0f, 0.75f}, 18},  // inset 90 x 50
        {50, 50, {0.0f}, {0.0f}, 10},  // inset 40: one piece fills each side
    };
    auto manager = Manager();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        auto scaffolding = manager->AddScaffolding(AlignedBox(0, c.width, 0, c.height), billboard_);
        ASSERT_TRUE(scaffolding->IsInitialized());
        EXPECT_EQ(scaffolding->pieces->size(), c.sprites);
        const std::vector<std::string> names = DefNames(*scaffolding);
        // The six corner pieces are created first and in a fixed order.
        // SpritesArePlacedOnlyAfterAChange relies on this when it takes the front piece to be
        // front_corner.
        EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 6),
                  (std::vector<std::string>{"front_corner", "back_corner", "back_lcorner",
                                            "front_lcorner", "back_rcorner", "front_rcorner"}));
        // Exact comparison works because these fractions have exact binary forms.
        EXPECT_EQ(Sequences(*scaffolding, "front_left"), c.alongX);
        EXPECT_EQ(Sequences(*scaffolding, "back_right"), c.alongX);
        EXPECT_EQ(Sequences(*scaffolding, "front_right"), c.alongY);
        EXPECT_EQ(Sequences(*scaffolding, "back_left"), c.alongY);
        for (const auto& piece : *scaffolding->pieces) {
            // New sprites stay hidden until OnUpdate has placed them, so none shows up at an unset
            // position.
            EXPECT_FALSE(piece.sprite->Visible()) << piece.defName;
            EXPECT_EQ(piece.layer, 0);
        }
    }
    // Each side piece's sprite is the kind's frame of its own type.
    auto fence = manager->AddFence(AlignedBox(0, 60, 0, 60), billboard_);
    // A 60 x 60 footprint is large enough for both pairs of sides, so this loop meets side pieces
    // as well as corners.
    for (const auto& piece : *fence->pieces) {
        auto type = EnclosureManager::PieceTypeOfName(piece.defName);
        ASSERT_TRUE(type);
        EXPECT_EQ(piece.sprite->texture, EnclosureManager::SpriteName("Fence_", *type));
        EXPECT_EQ(piece.sprite->material, "world");
        EXPECT_EQ(piece.sprite->Height(), 6.0f);
    }
    // An empty error list also shows that no definition was reported missing in any of the cases.
    EXPECT_EQ(log_.Texts(LogLevel::Error), std::vector<std::string>{});
}

TEST_F(EnclosureTest, AnchorsAndSpriteNamesByPieceType) {
    // Four different edge values (xmin 1, xmax 2, ymin 3, ymax 4) let each expected anchor tell
    // which edges were used; {2, 3, 0} can only be xmax and ymin.
    const AlignedBox box(1, 2, 3, 4);
    struct Case {
        PieceType type;
        Vector3 anchor;
        const char* sprite;
    };
    const std::vector<Case> cases = {
        {PieceType::BACK_CORNER, {2, 4, 0}, "Back_Corner"},
        {PieceType::BACK_LCORNER, {2, 3, 0}, "Back_LCorner"},
        {PieceType::BACK_LEFT, {2, 4, 0}, "Back_Left"},
        {PieceType::BACK_RCORNER, {1, 4, 0}, "Back_RCorner"},
        {PieceType::BACK_RIGHT, {2, 4, 0}, "Back_Right"},
        {PieceType::FRONT_CORNER, {1, 3, 0}, "Front_Corner"},
        {PieceType::FRONT_LCORNER, {2, 3, 0}, "Front_LCorner"},
        {PieceType::FRONT_LEFT, {1, 3, 0}, "Front_Left"},
        {PieceType::FRONT_RCORNER, {1, 4, 0}, "Front_RCorner"},
        {PieceType::FRONT_RIGHT, {1, 3, 0}, "Front_Right"},
    };
    auto manager = Manager();
    auto scaffolding = manager->AddScaffolding(AlignedBox(0, 30, 0, 30), billboard_);
    auto fence = manager->AddFence(AlignedBox(0, 30, 0, 30), billboard_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        EXPECT_EQ(EnclosureManager::CalcPosition(c.type, box), c.anchor);
        EXPECT_EQ(scaffolding->GetMaterialName(c.type),
                  "Scaffold_" + std::string(c.sprite) + ".png");
        EXPECT_EQ(fence->GetMaterialName(c.type), "Fence_" + std::string(c.sprite) + ".png");
        EXPECT_EQ(EnclosureManager::PieceTypeOfName(*EnclosureManager::PieceName(c.type)), c.type);
    }
    // The ten piece types have the values 0 to 9, so these are the nearest values on either side.
    // They must give the zero vector and no name instead of a neighbour's result.
    for (int32_t outside : {-1, 10}) {
        auto type = static_cast<PieceType>(outside);
        EXPECT_EQ(EnclosureManager::CalcPosition(type, box), Vector3::zero);
        EXPECT_EQ(scaffolding->GetMaterialName(type), std::nullopt);
        EXPECT_EQ(fence->GetMaterialName(type), std::nullopt);
    }
}

TEST_F(EnclosureTest, SetHeightAddsTheMissingLayersOnly) {
    auto manager = Manager();
    auto scaffolding = manager->AddScaffolding(AlignedBox(0, 30, 0, 30), billboard_);  // 6 a layer
    // This update clears needsUpdate, which creation had set, so the checks below see only what
    // SetHeight does to the flag.
    manager->OnUpdate(simulation_);
    scaffolding->SetHeight(*manager, 9, billboard_);
    EXPECT_EQ(scaffolding->height, 9.0f);
    // A layer stands for 10 units and a new one starts when the height reaches a multiple of 10: 9
    // needs only layer 0, 10 needs layers 0 and 1, and 25 needs 0, 1 and 2. Height 9 is stored but
    // adds no piece, so nothing has to be placed again.
    EXPECT_EQ(scaffolding->pieces->size(), 6u);
    EXPECT_FALSE(scaffolding->needsUpdate);
    scaffolding->SetHeight(*manager, 10, billboard_);
    EXPECT_EQ(Layers(*scaffolding), (std::set<int32_t>{0, 1}));
    EXPECT_EQ(scaffolding->pieces->size(), 12u);
    EXPECT_TRUE(scaffolding->needsUpdate);
    scaffolding->SetHeight(*manager, 5, billboard_);  // lower: nothing changes
    EXPECT_EQ(scaffolding->height, 10.0f);
    EXPECT_EQ(scaffolding->pieces->size(), 12u);

    auto raised = manager->AddScaffolding(AlignedBox(0, 30, 0, 30), billboard_);
    // Going straight from 0 to 25 has to fill in layer 1 as well as layer 2, giving 3 * 6 = 18
    // pieces.
    raised->SetHeight(*manager, 25, billboard_);
    EXPECT_EQ(Layers(*raised), (std::set<int32_t>{0, 1, 2}));
    EXPECT_EQ(raised->pieces->size(), 18u);
    EXPECT_EQ(raised->height, 25.0f);
}

TEST_F(EnclosureTest, SpritesArePlacedOnlyAfterAChange) {
    auto cameraObject = engine_->scene().CreateObject("camera");
    // The camera gets the same direction as the world camera definition, with its own forward
    // vector available for the expected facing below.
    cameraObject->transform().SetRotation(platform::Quaternion::LookRotation(
        KXCamera::CameraDirectionDefinition(), KXCamera::CameraUp()));
    simulation_.camera = cameraObject->AddComponent<platform::Camera>();
    auto manager = Manager();
    auto scaffolding = manager->AddScaffolding(AlignedBox(0, 60, 0, 60), billboard_);
    // A second layer is needed so that the vertical offset of 10 per layer is tested with a value
    // other than zero.
    scaffolding->SetHeight(*manager, 10, billboard_);
    manager->OnUpdate(simulation_);
    EXPECT_FALSE(scaffolding->needsUpdate);

    const AlignedBox inset(5, 55, 5, 55);
    const Vector3 forward = cameraObject->transform().forward();
    // The front_right pieces face back towards the camera with the y part dropped and x doubled
    // before normalising. The other pieces use the plain reversed camera direction.
    const Vector3 facing = Vector3::Scale(-forward, {2, 0, 1}).normalized();
    for (const auto& piece : *scaffolding->pieces) {
        SCOPED_TRACE(piece.defName + " layer " + std::to_string(piece.layer));
        const auto& node = piece.sprite->sceneObject->transform();
        EXPECT_TRUE(piece.sprite->Visible());
        auto type = *EnclosureManager::PieceTypeOfName(piece.defName);
        // The expected position is built in two parts. Anchor, placement offset and steps along
        // the side are added in world axes: the second front_left piece lands at (5 + 20 * 0.75,
        // 5, 0) = (20, 5, 0).
        Vector3 placed = EnclosureManager::CalcPosition(type, inset);
        if (piece.defName == "back_corner") placed += Vector3(1, -1, 0);
        if (type == PieceType::FRONT_LEFT || type == PieceType::BACK_RIGHT)
            placed += Vector3(20, 0, 0) * piece.sequence;
        if (type == PieceType::FRONT_RIGHT || type == PieceType::BACK_LEFT)
            placed += Vector3(0, 20, 0) * piece.sequence;
        // Layer height and texture origin are measured in the sprite's own axes, so they must be
        // turned by its rotation before they are added. Adding them in world axes would misplace
        // upper layers, since the sprites are tilted to face the camera.
        Vector3 ownAxes(0, 10.0f * static_cast<float>(piece.layer), 0);
        if (piece.defName == "back_corner") ownAxes -= Vector3(2, 3, 0);
        ExpectNear(node.position(), placed + node.rotation() * ownAxes);
        if (type == PieceType::FRONT_RIGHT) {
            ExpectNear(node.forward(), facing);
            EXPECT_EQ(piece.sprite->BillboardScaling(), Vector3(1.5f, 1, 1));
        } else {
            ExpectNear(node.forward(), -KXCamera::CameraDirectionDefinition().normalized());
            EXPECT_EQ(piece.sprite->BillboardScaling(), Vector3::one);
        }
    }

    // A second update without a change leaves the sprites where they are.
    BasicSprite& moved = *scaffolding->pieces->front().sprite;
    // This point is far from any computed place, so a needless second placement would overwrite it
    // and be noticed.
    moved.SetPosition({999, 999, 999});
    manager->OnUpdate(simulation_);
    EXPECT_EQ(moved.Position(), Vector3(999, 999, 999));
    // A new box places them again, around it.
    scaffolding->SetEnclosureBox(AlignedBox(100, 160, 0, 60));
    // SetEnclosureBox takes the full footprint and applies the inset itself: 100 + 5 = 105. The
    // pieces are kept and only moved, which is why the reference to the sprite is still used
    // afterwards.
    EXPECT_EQ(scaffolding->Box()->xmin, 105.0f);
    manager->OnUpdate(simulation_);
    ExpectNear(moved.Position(), Vector3(105, 5, 0));  // front_corner, layer 0
}

TEST_F(EnclosureTest, WithoutACameraSpritesFaceTheWorldCameraDirection) {
    auto manager = Manager();
    // Deep enough for the right-hand side to get its sprites.
    auto fence = manager->AddFence(AlignedBox(0, 60, 0, 60), billboard_);
    manager->OnUpdate(simulation_);
    // With no camera set in simulation_, the fixed world direction replaces the camera's forward
    // vector; the flattening by {2, 0, 1} stays the same.
    const Vector3 facing =
        Vector3::Scale(-KXCamera::CameraDirectionDefinition().normalized(), {2, 0, 1});
    // The loop skips everything but front_right, so without this count the test would pass even if
    // no such piece had been created.
    int checked = 0;
    for (const auto& piece : *fence->pieces) {
        if (piece.defName != "front_right") continue;
        ExpectNear(piece.sprite->sceneObject->transform().forward(), facing.normalized());
        ++checked;
    }
    EXPECT_GT(checked, 0);
    EXPECT_FALSE(fence->needsUpdate);
}

TEST_F(EnclosureTest, RemovingDestroysTheSpritesOfThatEnclosureOnly) {
    auto manager = Manager();
    auto first = manager->AddScaffolding(AlignedBox(0, 30, 0, 30), billboard_);
    auto second = manager->AddScaffolding(AlignedBox(0, 30, 0, 30), billboard_);
    auto fence = manager->AddFence(AlignedBox(0, 30, 0, 30), billboard_);
    manager->RemoveScaffolding(first);
    manager->RemoveFence(fence);
    // The caller's pointer keeps the removed enclosure and its piece list, so the sprites can
    // still be asked whether they were destroyed.
    for (const auto& piece : *first->pieces) EXPECT_TRUE(piece.sprite->IsDestroyed());
    for (const auto& piece : *fence->pieces) EXPECT_TRUE(piece.sprite->IsDestroyed());
    for (const auto& piece : *second->pieces) EXPECT_FALSE(piece.sprite->IsDestroyed());
    EXPECT_EQ(manager->allScaffolds, std::vector<EnclosureManager::EnclosurePtr>{second});
    EXPECT_TRUE(manager->allFences.empty());
    // Each sprite owns one game object, so what remains is the single corner-only layer of the
    // second scaffolding.
    EXPECT_EQ(OrvelGameResources::GameObjects().size(), 6u);
}

TEST_F(EnclosureTest, SheetRowsByKindNameAndOrder) {
    auto manager = Manager(EnclosureSheet(
        {}, {"odd_piece,scaffolding,3,4,1,1,1,0,0,0,0,0,0,0",
             "front_corner,fence,99,7,1,1,1,0,0,0,0,0,0,0",  // replaces the earlier one
             "back_left,Fence,5,5,1,1,1,0,0,0,0,0,0,0"}));   // not "fence": scaffolding
    // Ten regular rows plus odd_piece make eleven. The "Fence" row is compared with its case and
    // so falls to scaffolding, where it overwrites back_left and adds no entry. The second fence
    // front_corner likewise leaves the fence count at ten.
    EXPECT_EQ(manager->scaffoldingDefs.size(), 11u);
    EXPECT_EQ(manager->fenceDefs.size(), 10u);
    const auto& odd = manager->scaffoldingDefs.at("odd_piece");
    // A name that matches no piece type is still stored under that name, with BACK_CORNER as its
    // type.
    EXPECT_EQ(odd.type, PieceType::BACK_CORNER);
    EXPECT_EQ(odd.width, 3.0f);
    EXPECT_EQ(manager->fenceDefs.at("front_corner").width, 99.0f);
    EXPECT_EQ(manager->scaffoldingDefs.at("back_left").width, 5.0f);
    const auto& corner = manager->scaffoldingDefs.at("back_corner");
    EXPECT_EQ(corner.type, PieceType::BACK_CORNER);
    EXPECT_EQ(corner.textureOrigin, Vector3(2, 3, 0));
    EXPECT_EQ(corner.placementOffset, Vector3(1, -1, 0));
    EXPECT_EQ(manager->scaffoldingDefs.at("front_right").type, PieceType::FRONT_RIGHT);
    EXPECT_EQ(manager->scaffoldingDefs.at("front_right").scale, Vector3(1.5f, 1, 1));
    EXPECT_EQ(manager->fenceDefs.at("back_right").sequenceOffset, Vector3(20, 0, 0));
}

TEST_F(EnclosureTest, MissingDefinitionsSkipTheirPiecesAndAreLoggedOnce) {
    auto manager = Manager(
        EnclosureSheet({"fence front_left", "scaffolding back_corner"},
                       {",fence,1,1,1,1,1,0,0,0,0,0,0,0", "n/a,fence,1,1,1,1,1,0,0,0,0,0,0,0"}));
    // Ten fence names less the omitted one. The two added rows, one with an empty name and one
    // with "n/a", both count as nameless and are skipped.
    EXPECT_EQ(manager->fenceDefs.size(), 9u);
    auto fence = manager->AddFence(AlignedBox(0, 60, 0, 30), billboard_);
    // Height 20 gives layers 0, 1 and 2, so the missing front_left is wanted on three layers here
    // and on one more for the next fence, yet must be logged just once.
    fence->SetHeight(*manager, 20, billboard_);
    auto again = manager->AddFence(AlignedBox(0, 60, 0, 30), billboard_);
    EXPECT_TRUE(Sequences(*fence, "front_left").empty());
    EXPECT_EQ(Sequences(*fence, "back_right").size(), 6u);  // two on each of three layers
    // Six corners and two back_right pieces; the two front_left pieces are absent and the inset
    // depth of 20 leaves no room on the other pair of sides.
    EXPECT_EQ(again->pieces->size(), 8u);
    auto scaffolding = manager->AddScaffolding(AlignedBox(0, 30, 0, 30), billboard_);
    EXPECT_EQ(scaffolding->pieces->size(), 5u);
    manager->OnUpdate(simulation_);

    std::vector<std::string> errors = log_.Texts(LogLevel::Error);
    auto count = [&](const std::string& text) {
        return std::count(errors.begin(), errors.end(), text);
    };
    EXPECT_EQ(count("Enclosure definition missing: fence front_left"), 1);
    EXPECT_EQ(count("Enclosure definition missing: scaffolding back_corner"), 1);
    EXPECT_EQ(count("Enclosure definition without a name, id 18: row skipped"), 1);
    EXPECT_EQ(count("Enclosure definition without a name, id 19: row skipped"), 1);
    // The total rules out errors other than the four counted above, including repeats with a
    // different wording.
    EXPECT_EQ(errors.size(), 4u);
}

TEST_F(EnclosureTest, AKindWithNoDefinitionsGivesAnUninitialisedEnclosure) {
    std::set<std::string> omit;
    // With all ten fence rows gone, the box is still large enough. IsValid reports on the box and
    // IsInitialized on the pieces, so the two must differ here.
    for (const std::string& name : kNames) omit.insert("fence " + name);
    auto manager = Manager(EnclosureSheet(omit));
    auto fence = manager->AddFence(AlignedBox(0, 60, 0, 60), billboard_);
    EXPECT_TRUE(fence->IsValid());
    EXPECT_FALSE(fence->IsInitialized());
}

TEST_F(EnclosureTest, MissingOrEmptySheetLoadsNothing) {
    {
        // A manager over a database that has loaded nothing stays silent, whereas a loaded
        // database that lacks the sheet logs an error, as the next step shows.
        const DatabaseManager none;
        EnclosureManager noDatabase(none);
        EXPECT_TRUE(noDatabase.scaffoldingDefs.empty());
        EXPECT_TRUE(log_.Texts(LogLevel::Error).empty());
    }
    AddSheet("Other", "s_k\n-\na\n");
    ASSERT_TRUE(Load());
    EnclosureManager noSheet(db_);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "Cannot find database with sheet name: Enclosure"));
    listed_.clear();
    // The cut falls just before the row with id 0 and keeps the newline, leaving the two heading
    // lines and no data.
    auto empty = Manager(EnclosureSheet().substr(0, EnclosureSheet().find("\n0,") + 1));
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "No rows in sheet name: Enclosure"));
    EXPECT_TRUE(empty->scaffoldingDefs.empty());
    EXPECT_TRUE(empty->fenceDefs.empty());
}

TEST_F(EnclosureTest, DefinitionFileScalesTheTextureOrigin) {
    auto manager = Manager();
    Shipped("pieces.json",
            R"({"front_right": {"width": 8, "height": 12.5, "scale": {"x": 2},
                  "texture_origin": {"x": 100, "y": -50}, "placement_offset": {"x": 1, "y": 2},
                  "sequence_offset": {"x": 3, "y": 4, "z": 5}},
                "back_corner": {"width": 4, "height": 6},
                "custom": {"width": 1, "height": 1}})");
    // The caller owns the map and LoadDefinitions fills it, so the later failing loads can be
    // checked against what is already in it.
    EnclosureManager::PieceDefs defs;
    manager->LoadDefinitions(ShippedPath("pieces.json"), defs);
    EXPECT_TRUE(log_.Contains(LogLevel::Info,
                              "Loading Enclosure definition file: " + ShippedPath("pieces.json")));
    ASSERT_EQ(defs.size(), 3u);
    const auto& right = defs.at("front_right");
    EXPECT_EQ(right.type, PieceType::FRONT_RIGHT);
    EXPECT_EQ(right.height, 12.5f);
    EXPECT_EQ(right.scale, Vector3(2, 0, 0));  // a given vector's absent keys read 0
    // Texture origins from a file are multiplied by 0.1302: 100 becomes 13.02 and -50 becomes
    // -6.51. Those from the sheet are taken as written, as SheetRowsByKindNameAndOrder shows with
    // (2, 3, 0).
    EXPECT_NEAR(right.textureOrigin.x, 13.02f, 1e-4f);
    EXPECT_NEAR(right.textureOrigin.y, -6.51f, 1e-4f);
    EXPECT_EQ(right.placementOffset, Vector3(1, 2, 0));
    EXPECT_EQ(right.sequenceOffset, Vector3(3, 4, 5));
    const auto& corner = defs.at("back_corner");
    // A vector left out altogether gets its default, one for scale and zero for the others. This
    // differs from a vector that is given with some keys absent.
    EXPECT_EQ(corner.scale, Vector3::one);
    EXPECT_EQ(corner.textureOrigin, Vector3::zero);
    EXPECT_EQ(corner.sequenceOffset, Vector3::zero);
    EXPECT_EQ(defs.at("custom").type, PieceType::BACK_CORNER);

    Shipped("broken.json", "{ not json");
    manager->LoadDefinitions(ShippedPath("broken.json"), defs);
    // Text that does not parse is logged and leaves the earlier entries alone, while a file that
    // does not exist throws, so callers have to handle the two failures differently.
    EXPECT_EQ(defs.size(), 3u);
    EXPECT_TRUE(log_.Contains(
        LogLevel::Error, "Enclosure definition file is not JSON: " + ShippedPath("broken.json")));
    EXPECT_THROW(manager->LoadDefinitions(ShippedPath("absent.json"), defs), IOException);
}

}  // namespace
}  // namespace town
