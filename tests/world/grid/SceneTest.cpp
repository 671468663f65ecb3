// The scene quadtree: its shape, filing and refiling, box and ray queries, removal.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Blueprint.h"
#include "foundation/Exception.h"
#include "support/SimulatedKeys.h"
#include "support/TerrainFixture.h"
#include "world/grid/AlignedBox.h"
#include "world/grid/Scene.h"
#include "world/grid/Terrain.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/CoreEntity.h"
#include "world/simulation/entities/EntityDecorator.h"
#include "world/simulation/entities/StructureDecorator.h"

namespace town {
namespace {

using platform::Ray;
using platform::Vector2;
using platform::Vector3;
using Node = Scene::Node;

// A 12 x 12-sector terrain: world 0 .. 1440 in x and y, centre (720, 720); the root spans
// -720 .. 2160 and its first child (+x, +y) 360 .. 1800.
class SceneTest : public test::TerrainFixture {
  protected:
    static constexpr float kCentre = 720.0f;

    void SetUp() override {
        TerrainFixture::SetUp();
        Layout layout;
        layout.width = 12;
        layout.height = 12;
        // The ground needs one foreground row to be read at all.
        AddStandardSheets(layout, {TerrainNode{0, 0, 3}});
        terrain_ = MakeTerrain();
        scene_ = std::make_unique<Scene>(*terrain_, 5);
    }

    // An object added to the scene whose footprint is given relative to its position; a
    // structure blocks placement. Not filed until the next OnUpdate.
    Simulated& Add(const AlignedBox& footprint, Vector2 position = Vector2(),
                   bool structure = true) {
        Blueprint blueprint;
        blueprint.Invariable().SetItem("did", 1);
        test::AddSimulatedKeys(blueprint.Invariable());
        blueprint.Invariable().SetItem("footprint",
                                       Value::FromObject(std::make_shared<AlignedBox>(footprint)));
        auto core = std::make_shared<CoreEntity>(Identity("o" + std::to_string(objects_.size())),
                                                 blueprint);
        if (structure) EntityDecorator::Make<StructureDecorator>(*core);
        objects_.push_back(std::make_unique<Simulated>(world_, core, position));
        scene_->Add(*objects_.back());
        return *objects_.back();
    }
    // An object whose box in world units is box.
    Simulated& AddAt(const AlignedBox& box, bool structure = true) {
        return Add(box, Vector2(), structure);
    }

    void Update() { scene_->OnUpdate(objects_); }

    static Scene::NodePtr NodeOf(const Simulated& object) {
        return object.Variable().Item("scene.node").AsObject<Node>();
    }

    // The child indices that lead from the root to target; "none" when it is not in the tree.
    std::string PathTo(const Node* target) const {
        std::string path;
        std::function<bool(const Node&)> search = [&](const Node& node) {
            if (&node == target) return true;
            int index = 0;
            for (const Node* c = node.firstChild.get(); c; c = c->nextSibling.get(), ++index) {
                path.push_back(static_cast<char>('0' + index));
                if (search(*c)) return true;
                path.pop_back();
            }
            return false;
        };
        return search(*scene_->root) ? "root" + path : "none";
    }
    std::string PathOf(const Simulated& object) const {
        auto node = NodeOf(object);
        return node ? PathTo(node.get()) : "unfiled";
    }

    static std::vector<const Node*> Children(const Node& node) {
        std::vector<const Node*> children;
        for (const Node* c = node.firstChild.get(); c; c = c->nextSibling.get())
            children.push_back(c);
        return children;
    }
    static int Count(const Node& node) {
        int count = 1;
        for (const Node* c : Children(node)) count += Count(*c);
        return count;
    }
    // Every node of the tree in pre-order with its level (the root is 1).
    void ForEachNode(const std::function<void(const Node&, int)>& visit) const {
        std::function<void(const Node&, int)> walk = [&](const Node& node, int level) {
            visit(node, level);
            for (const Node* c : Children(node)) walk(*c, level + 1);
        };
        walk(*scene_->root, 1);
    }
    // The filing of every object: in exactly the node its variable names, and a blocker there
    // exactly when it is a structure.
    void ExpectConsistent() const {
        for (const auto& object : objects_) {
            int seen = 0;
            ForEachNode([&](const Node& node, int) {
                const bool inNode =
                    std::count(node.entities.begin(), node.entities.end(), object.get()) == 1;
                const bool blocker = std::count(node.blockerEntities.begin(),
                                                node.blockerEntities.end(), object.get()) == 1;
                if (inNode) {
                    ++seen;
                    EXPECT_EQ(NodeOf(*object).get(), &node) << object->Id().ToString();
                    EXPECT_EQ(blocker, object->HasEntity<StructureDecorator>());
                } else {
                    EXPECT_FALSE(blocker);
                }
            });
            EXPECT_EQ(seen, NodeOf(*object) ? 1 : 0) << object->Id().ToString();
        }
    }

    std::unique_ptr<Terrain> terrain_;
    Simulation world_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::unique_ptr<Simulated>> objects_;
};

// A square of side `side` centred on (x, y).
AlignedBox Square(float x, float y, float side) {
    return AlignedBox(x - side / 2, x + side / 2, y - side / 2, y + side / 2);
}

TEST_F(SceneTest, TreeOfDepthFiveHasLooseChildrenInFixedOrder) {
    EXPECT_EQ(Count(*scene_->root), 341);
    EXPECT_EQ(scene_->root->box.Describe(), AlignedBox(-720, 2160, -720, 2160).Describe());
    const char* expected[] = {"[360, 1800, 360, 1800]", "[-360, 1080, 360, 1800]",
                              "[-360, 1080, -360, 1080]", "[360, 1800, -360, 1080]"};
    auto children = Children(*scene_->root);
    ASSERT_EQ(children.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(children[i]->box.Describe(), expected[i]) << i;
    // Every node below the root: half its parent's size, reaching no further than 7/8 of it.
    ForEachNode([&](const Node& node, int level) {
        auto kids = Children(node);
        EXPECT_EQ(kids.size(), level < 5 ? 4u : 0u);
        for (const Node* kid : kids) {
            EXPECT_FLOAT_EQ(kid->box.Width(), node.box.Width() / 2);
            EXPECT_TRUE(AlignedBox::Contains(node.box, kid->box));
        }
    });

    for (int depth : {0, 1, 2, 3}) {
        Scene scene(*terrain_, depth);
        EXPECT_EQ(Count(*scene.root), depth <= 1 ? 1 : (depth == 2 ? 5 : 21)) << depth;
    }
}

TEST_F(SceneTest, CentredObjectStaysInRootUnlessWithinAChildsReach) {
    struct Case {
        float width;
        const char* path;
    };
    const Case cases[] = {
        {1000, "root"},  // wider than half the world
        {721, "root"},
        {720, "root"},  // reaches exactly the child's edge: not strictly inside
        {718, "root0"},
    };
    for (const auto& c : cases) {
        Simulated& object = AddAt(Square(kCentre, kCentre, c.width));
        Update();
        EXPECT_EQ(PathOf(object), c.path) << c.width;
    }
    ExpectConsistent();
}

TEST_F(SceneTest, SmallObjectOnANodesCentreIsFiledFromThereIntoItsFirstChild) {
    // Filed from each inner node: an object centred on it, a little under a quarter of its size.
    std::vector<std::pair<std::string, Simulated*>> placed;
    std::function<void(Node&, int)> visit = [&](Node& node, int level) {
        if (level == 5) return;
        const float x = (node.box.xmin + node.box.xmax) / 2;
        const float y = (node.box.ymin + node.box.ymax) / 2;
        Simulated& object = AddAt(Square(x, y, node.box.Width() / 4 * 0.9f));
        placed.emplace_back(PathTo(&node), &object);
        const Scene::NodePtr filed = scene_->Filter(node, object);
        EXPECT_EQ(filed, NodeOf(object));
        for (Node* c = node.firstChild.get(); c; c = c->nextSibling.get()) visit(*c, level + 1);
    };
    visit(*scene_->root, 1);
    ASSERT_EQ(placed.size(), 85u);
    for (const auto& [nodePath, object] : placed) {
        const std::string path = PathOf(*object);
        EXPECT_EQ(path.rfind(nodePath + "0", 0), 0u) << nodePath << " filed " << path;
        EXPECT_EQ(object->prevSceneBox.Describe(), object->Box().Describe());
    }
    ExpectConsistent();
}

TEST_F(SceneTest, BoxQueriesSkipBoxesThatOnlyTouch) {
    Simulated& structure = AddAt(AlignedBox(1000, 1040, 1000, 1040));
    Simulated& resident = AddAt(AlignedBox(1000, 1040, 1000, 1040), false);
    Update();
    struct Case {
        AlignedBox query;
        bool found;
    };
    const Case cases[] = {
        {{1040, 1080, 1000, 1040}, false},  // touches the right edge
        {{960, 1000, 1000, 1040}, false},   // touches the left edge
        {{1000, 1040, 1040, 1080}, false},  // touches the top edge
        {{1000, 1040, 960, 1000}, false},   // touches the bottom edge
        {{1040, 1080, 1040, 1080}, false},  // touches a corner
        {{1039, 1080, 1039, 1080}, true},   // overlaps a corner
        {{1010, 1020, 1010, 1020}, true},   // inside
        {{0, 1440, 0, 1440}, true},         // covers it
    };
    std::vector<Simulated*> found;
    for (const auto& c : cases) {
        scene_->Find(c.query, found);
        EXPECT_EQ(found.size(), c.found ? 2u : 0u) << c.query.ToString();
        scene_->FindPlacementBlockers(c.query, found);
        ASSERT_EQ(found.size(), c.found ? 1u : 0u) << c.query.ToString();
        if (c.found) {
            EXPECT_EQ(found[0], &structure);
        }
    }
    scene_->Find(AlignedBox(0, 1440, 0, 1440), found);
    EXPECT_EQ(found, (std::vector<Simulated*>{&structure, &resident}));
}

TEST_F(SceneTest, ObjectOutsideTheRootIsFiledThereAndFoundOnlyByQueriesMeetingTheRoot) {
    Simulated& outside = AddAt(AlignedBox(-1010, -990, -1010, -990));
    Update();
    EXPECT_EQ(PathOf(outside), "root");
    std::vector<Simulated*> found;
    scene_->Find(AlignedBox(-1020, -980, -1020, -980), found);
    EXPECT_TRUE(found.empty());
    scene_->Find(AlignedBox(-1020, -700, -1020, -700), found);
    EXPECT_EQ(found, std::vector<Simulated*>{&outside});
}

TEST_F(SceneTest, RefilesWhenAnyOneSideOfTheBoxChanges) {
    // Filed in a leaf; each case widens one side just past that leaf.
    const AlignedBox start(1340, 1360, 1340, 1360);
    struct Case {
        const char* side;
        float AlignedBox::*field;
        float value;
    };
    const Case cases[] = {
        {"xmin", &AlignedBox::xmin, 1300},
        {"xmax", &AlignedBox::xmax, 1490},
        {"ymin", &AlignedBox::ymin, 1300},
        {"ymax", &AlignedBox::ymax, 1490},
    };
    for (const auto& c : cases) {
        Simulated& object = AddAt(start);
        Update();
        const Scene::NodePtr before = NodeOf(object);
        ASSERT_EQ(PathOf(object), "root0000") << c.side;
        object.Box().*c.field = c.value;
        Update();
        EXPECT_NE(NodeOf(object), before) << c.side;
        EXPECT_EQ(object.prevSceneBox.Describe(), object.Box().Describe()) << c.side;
        EXPECT_TRUE(AlignedBox::Contains(NodeOf(object)->box, object.Box())) << c.side;
    }
    ExpectConsistent();
}

TEST_F(SceneTest, MovingObjectsSinkInsideTheirNodeAndRiseOnlyByRefilingFromTheRoot) {
    const AlignedBox footprint(-10, 10, -10, 10);
    Simulated& mover = Add(footprint, Vector2(-270, 1080));
    Simulated& resident = Add(footprint, Vector2(-270, 1080), false);
    Simulated& still = AddAt(AlignedBox(100, 120, 100, 120));
    Update();
    const Scene::NodePtr stillNode = NodeOf(still);

    struct Step {
        Vector2 position;
        const char* path;
    };
    const Step steps[] = {
        {{-270, 1080}, "root1"},     // in the outer eighth of (-x, +y): no child reaches it
        {{990, 1080}, "root1"},      // still inside its node, though (+x, +y) comes first
        {{1130, 1130}, "root0022"},  // out of it: filed afresh from the root
        {{450, 1080}, "root0"},      // rises only by that refiling
        {{1080, 1080}, "root0022"},  // inside its node: sinks
    };
    for (const auto& step : steps) {
        mover.SetPosition(step.position);
        resident.SetPosition(step.position);
        Update();
        EXPECT_EQ(PathOf(mover), step.path) << step.position.ToString();
        EXPECT_EQ(PathOf(resident), step.path) << step.position.ToString();
        ExpectConsistent();
    }
    // Filed from the root, the second step's box would have gone below (+x, +y).
    mover.SetPosition(Vector2(990, 1080));
    EXPECT_EQ(PathTo(scene_->FilterDown(*scene_->root, mover).get()).rfind("root0", 0), 0u);
    EXPECT_EQ(NodeOf(still), stillNode);
}

TEST_F(SceneTest, ObjectWhoseBoxMatchesTheRecordedEmptyBoxIsNotFiledUntilItChanges) {
    Simulated& object = AddAt(AlignedBox(0, 0, 0, 0));
    Update();
    EXPECT_EQ(PathOf(object), "unfiled");
    std::vector<Simulated*> found;
    scene_->Find(AlignedBox(-5, 5, -5, 5), found);
    EXPECT_TRUE(found.empty());
    object.SetPosition(Vector2(2, 2));
    Update();
    EXPECT_NE(PathOf(object), "unfiled");
    scene_->Find(AlignedBox(-5, 5, -5, 5), found);
    EXPECT_EQ(found, std::vector<Simulated*>{&object});
}

TEST_F(SceneTest, RemovedObjectIsFoundByNeitherQuery) {
    Simulated& kept = AddAt(AlignedBox(400, 440, 400, 440));
    Simulated& removed = AddAt(AlignedBox(400, 440, 400, 440));
    removed.SetUseFootprintIntersection(true);
    kept.SetUseFootprintIntersection(true);
    Update();
    scene_->Remove(removed);
    std::vector<Simulated*> found;
    scene_->Find(AlignedBox(0, 1440, 0, 1440), found);
    EXPECT_EQ(found, std::vector<Simulated*>{&kept});
    scene_->FindPlacementBlockers(AlignedBox(0, 1440, 0, 1440), found);
    EXPECT_EQ(found, std::vector<Simulated*>{&kept});
    scene_->Find(Ray(Vector3(420, 300, 100), Vector3(0, 120, -100)), found);
    EXPECT_EQ(found, std::vector<Simulated*>{&kept});

    // An object never filed is removed without harm; one never added is a contract error.
    Simulated& unfiled = AddAt(AlignedBox(0, 0, 0, 0));
    EXPECT_NO_THROW(scene_->Remove(unfiled));
    Blueprint blueprint;
    blueprint.Invariable().SetItem("did", 1);
    test::AddSimulatedKeys(blueprint.Invariable());
    Simulated stranger(world_, std::make_shared<CoreEntity>(Identity("s"), blueprint), Vector2());
    EXPECT_THROW(scene_->Remove(stranger), KeyNotFoundException);
}

TEST_F(SceneTest, RayPicksObjectsHitAlongItsPieceAboveTheGround) {
    // The ray runs from above (420, 300) down to the ground at (420, 420).
    const Ray ray(Vector3(420, 300, 100), Vector3(0, 120, -100));
    Simulated& hit = AddAt(AlignedBox(400, 440, 400, 440));
    Simulated& crossedNotHit = AddAt(AlignedBox(400, 440, 340, 360));  // under the ray only
    Simulated& offTheLine = AddAt(AlignedBox(500, 540, 400, 440));
    Simulated& noFootprintTest = AddAt(AlignedBox(400, 440, 400, 440));
    for (Simulated* o : {&hit, &crossedNotHit, &offTheLine}) o->SetUseFootprintIntersection(true);
    (void)noFootprintTest;
    Update();

    std::vector<Simulated*> found{&offTheLine};
    scene_->Find(ray, found);
    EXPECT_EQ(found, std::vector<Simulated*>{&hit});

    struct Miss {
        const char* what;
        Ray ray;
    };
    const Miss misses[] = {
        {"parallel to the ground", Ray(Vector3(420, 300, 100), Vector3(0, 1, 0))},
        {"pointing away", Ray(Vector3(420, 300, 100), Vector3(0, 120, 100))},
        {"straight down: a point piece crosses no box",
         Ray(Vector3(420, 420, 100), Vector3(0, 0, -1))},
    };
    for (const auto& miss : misses) {
        found = {&hit};
        scene_->Find(miss.ray, found);
        EXPECT_TRUE(found.empty()) << miss.what;
    }
}

TEST_F(SceneTest, PickedObjectsComeNearestFirstWithTiesInAnyOrder) {
    // Every box covers the ground hit (420, 420); the positions lie at several distances from
    // the ray origin's (420, 300).
    const Ray ray(Vector3(420, 300, 100), Vector3(0, 120, -100));
    const Vector2 origin(420, 300);
    std::vector<Simulated*> expected;
    auto place = [&](Vector2 position) {
        const Vector2 hit(420, 420);
        AlignedBox footprint(hit.x - position.x - 15, hit.x - position.x + 15,
                             hit.y - position.y - 15, hit.y - position.y + 15);
        Simulated& object = Add(footprint, position);
        object.SetUseFootprintIntersection(true);
        expected.push_back(&object);
    };
    place(Vector2(420, 300 + 90));  // farthest, added first
    // 48 objects exactly 50 from the origin: enough equal keys to upset a sort whose
    // comparison is not strict.
    const Vector2 ring[] = {{30, 40},   {40, 30},   {-30, 40}, {-40, 30}, {30, -40}, {40, -30},
                            {-30, -40}, {-40, -30}, {50, 0},   {-50, 0},  {0, 50},   {0, -50}};
    for (int round = 0; round < 4; ++round) {
        for (const Vector2& offset : ring) place(origin + offset);
    }
    place(Vector2(420, 300 + 10));  // nearest, added last
    Update();

    std::vector<Simulated*> found;
    scene_->Find(ray, found);
    ASSERT_EQ(found.size(), expected.size());
    EXPECT_EQ(found.front(), expected.back());
    EXPECT_EQ(found.back(), expected.front());
    const Scene::DistanceCompare compare(origin);
    for (size_t i = 1; i < found.size(); ++i)
        EXPECT_EQ(compare.Compare(*found[i], *found[i - 1]), 1) << i;
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
}

TEST_F(SceneTest, DistanceCompareNeverAnswersZero) {
    const Scene::DistanceCompare compare(Vector2(0, 0));
    Simulated& near = AddAt(AlignedBox(), false);
    near.SetPosition(Vector2(3, 0));
    Simulated& far = AddAt(AlignedBox(), false);
    far.SetPosition(Vector2(0, 5));
    Simulated& tie = AddAt(AlignedBox(), false);
    tie.SetPosition(Vector2(-3, 0));
    EXPECT_EQ(compare.Compare(near, far), -1);
    EXPECT_EQ(compare.Compare(far, near), 1);
    EXPECT_EQ(compare.Compare(near, tie), 1);
    EXPECT_EQ(compare.Compare(tie, near), 1);
    EXPECT_EQ(compare.Compare(near, near), 1);
    EXPECT_TRUE(compare(&near, &far));
    EXPECT_FALSE(compare(&near, &tie));
    EXPECT_FALSE(compare(&tie, &near));
}

}  // namespace
}  // namespace town
