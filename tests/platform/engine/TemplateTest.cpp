// Object templates: round trip into the scene, copies of live objects, missing and bad files.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Material.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/resources/ComponentRegistry.h"
#include "platform/engine/resources/Instantiator.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "platform/engine/resources/Resources.h"
#include "support/RecordingComponent.h"
#include "support/ResourceFixture.h"

namespace town::platform {
namespace {

// Templates store a mode as its number, so the "mode": 2 in kPanel must come out as Blink.
enum class Mode : int32_t { Off = 0, On = 1, Blink = 2 };

// A game-like component with a field of every kind templates carry.
class Widget : public Component {
  public:
    int32_t count = 0;
    float speed = 0.0f;
    std::string label;
    Color tint;
    Vector3 offset;
    Mode mode = Mode::Off;
    // Starts with a value so that a null in the template can be told from a field that was never
    // written: null has to turn "unset" into nullopt.
    std::optional<std::string> tag = "unset";
    std::shared_ptr<Material> material;
    std::shared_ptr<Texture> icon;
    // These references own what they point at. In kPanel the root's widget and the button's widget
    // are each other's peer, a ring of shared pointers that would keep both alive unless
    // destruction empties the fields.
    SceneObjectPtr target;
    std::shared_ptr<Widget> peer;
    std::vector<SceneObjectPtr> items;
    // Resources of any kind, as a bundle's file table lists them.
    std::vector<Asset> files;
    // What Awake found: the label and the child count, so fields and children come first.
    std::string seenInAwake;

    // Records the state at the moment of waking, as label, slash, child count. Even an unlabelled
    // widget without children would leave "/0", so an empty seenInAwake proves that Awake has not
    // run.
    void Awake() override {
        seenInAwake = label + "/" + std::to_string(sceneObject()->childCount());
    }
};

// The strings are the keys that templates use under "fields". seenInAwake is left out on purpose:
// a copy of a live widget must get it from its own Awake, not from the original.
void RegisterWidget() {
    ComponentRegistry::Register<Widget>("Widget")
        .Field("count", &Widget::count)
        .Field("speed", &Widget::speed)
        .Field("label", &Widget::label)
        .Field("tint", &Widget::tint)
        .Field("offset", &Widget::offset)
        .Field("mode", &Widget::mode)
        .Field("tag", &Widget::tag)
        .Field("material", &Widget::material)
        .Field("icon", &Widget::icon)
        .Field("target", &Widget::target)
        .Field("peer", &Widget::peer)
        .Field("items", &Widget::items)
        .Field("files", &Widget::files);
}

// Four nodes: the root, body, button and label. The root has no name here and takes it from the
// file. A "ref" is a path from the template's root, with "" for the root itself, and it may point
// ahead to a node described later, as the root's target does with "body/button".
constexpr const char* kPanel = R"({
  "layer": "__GUI__",
  "transform": {"position": [1, 2, 3], "euler": [0, 0, 90], "scale": [2, 2, 1]},
  "components": [{"type": "Widget", "fields": {
      "count": 7, "speed": 1.5, "label": "root", "tint": [1, 0, 0], "offset": [0, 1, 2],
      "mode": 2, "tag": null, "material": {"asset": "Materials/panel"},
      "icon": {"asset": "Textures/dot"}, "target": {"ref": "body/button"},
      "peer": {"ref": "body/button"}, "items": [{"ref": ""}, {"ref": "body"}, null],
      "files": [{"asset": "Meshes/tri"}, {"asset": "Textures/dot"}]}}],
  "children": [
    {"name": "body", "transform": {"position": [0, -1, 0]}, "children": [
      {"name": "button", "active": false, "layer": 5, "components": [
        {"type": "Widget", "enabled": false,
         "fields": {"label": "button", "target": {"ref": "body"}, "peer": {"ref": ""}}},
        {"type": "MeshRenderer",
         "fields": {"materials": [{"asset": "Materials/panel"}], "castShadows": false}},
        {"type": "MeshFilter", "fields": {"mesh": {"asset": "Meshes/tri"}}}]}]},
    {"name": "label"}]})";

// Gives each test the same small set of resources: a texture, a material that uses it, a mesh, and
// the panel template that refers to them by path without extension.
class TemplateTest : public test::ResourceFixture {
  protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        RegisterWidget();
        // Encoding a blank 1 x 1 texture yields a real PNG without a binary file among the tests.
        Texture2D dot(1, 1);
        auto png = dot.EncodeToPNG();
        // Built from iterators because PNG data contain zero bytes, at which a string made from a
        // plain char pointer would end.
        WriteResource("Textures/dot.png", std::string(png.begin(), png.end()));
        WriteResource("Materials/panel.mat", R"({"shader": "S", "mainTexture": "Textures/dot"})");
        WriteResource("Meshes/tri.mesh", R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]]})");
        WriteResource("Prefabs/GUI/Panel.template", kPanel);
    }

    // The tree as text: name, activity, layer, local position and component types per line.
    static std::string Describe(const SceneObject& object, int depth = 0) {
        // Builds its own line first and then appends the children's, each two spaces deeper, so
        // two trees give equal text only if the order of their children matches as well. In the
        // panel, the button is at depth 2 and its line starts with four spaces, then "button off
        // L5".
        std::ostringstream out;
        out << std::string(depth * 2, ' ') << object.name() << (object.activeSelf() ? "" : " off")
            << " L" << object.layer() << " " << object.transform().localPosition().ToString();
        for (const auto& c : object.components()) {
            out << " " << c->TypeName() << (c->enabled() ? "" : "(off)");
        }
        out << "\n";
        for (const auto& child : object.children()) out << Describe(*child, depth + 1);
        return out.str();
    }

    // Hooks of recording components (kept until the engine shuts down).
    std::vector<std::string> hooks_;
};

// Checks one copy field by field against kPanel, then uses a second copy to show that the two
// share no inner references, and finally destroys that second copy.
TEST_F(TemplateTest, InstantiatingATemplateBuildsTheSameTreeWithFieldsAndInnerReferences) {
    auto panel = Resources::Load<ObjectTemplate>("Prefabs/GUI/Panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->name(), "Panel");
    EXPECT_EQ(panel->nodes().size(), 4u);

    SceneObjectPtr copy = Instantiator::Instantiate(panel);
    ASSERT_TRUE(copy);
    SceneObjectPtr body = copy->Find("body");
    SceneObjectPtr button = copy->Find("body/button");
    ASSERT_TRUE(body && button);
    // Kept for two uses: as the message when a check fails, and as the text that the second copy
    // must reproduce.
    std::string tree = Describe(*copy);
    // Type names are implementation-spelled: compare the structure through the names.
    EXPECT_EQ(copy->name(), "Panel (Clone)");
    // The template names its layer "__GUI__", which resolves to number 8; the button gives its
    // layer directly as 5.
    EXPECT_EQ(copy->layer(), 8);
    EXPECT_EQ(copy->transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(copy->transform().localEulerAngles(), Vector3(0, 0, 90));
    EXPECT_EQ(copy->transform().localScale(), Vector3(2, 2, 1));
    // The count covers direct children, body and label; the button hangs below body and does not
    // add to it.
    EXPECT_EQ(copy->childCount(), 2);
    EXPECT_EQ(copy->GetChild(1)->name(), "label");
    EXPECT_EQ(body->transform().localPosition(), Vector3(0, -1, 0));
    EXPECT_FALSE(button->activeSelf()) << tree;
    EXPECT_EQ(button->layer(), 5);
    EXPECT_EQ(button->components().size(), 3u) << tree;

    auto widget = copy->GetComponent<Widget>();
    ASSERT_TRUE(widget);
    EXPECT_EQ(widget->count, 7);
    EXPECT_FLOAT_EQ(widget->speed, 1.5f);
    // The template gives three numbers for the tint, and alpha then becomes 1.
    EXPECT_EQ(widget->tint, Color(1, 0, 0, 1));
    EXPECT_EQ(widget->offset, Vector3(0, 1, 2));
    EXPECT_EQ(widget->mode, Mode::Blink);
    // The null in the template replaced the starting value "unset".
    EXPECT_EQ(widget->tag, std::nullopt);
    // Shared pointers compare by address, so this holds only if the field and a later Load get the
    // very same material, not two equal ones.
    EXPECT_EQ(widget->material, Resources::Load<Material>("Materials/panel"));
    EXPECT_EQ(widget->icon, Resources::Load<Texture>("Textures/dot"));
    ASSERT_EQ(widget->files.size(), 2u);
    EXPECT_TRUE(widget->files[0].Is<Mesh>());
    EXPECT_EQ(widget->files[1].As<Texture2D>(), Resources::Load<Texture2D>("Textures/dot"));
    EXPECT_EQ(widget->seenInAwake, "root/2") << "fields and children exist before Awake";

    auto buttonWidget = button->GetComponent<Widget>();
    ASSERT_TRUE(buttonWidget);
    EXPECT_FALSE(buttonWidget->enabled());
    // Had Awake run, the text would be "button/0".
    EXPECT_EQ(buttonWidget->seenInAwake, "") << "an inactive object does not wake";
    // The button is inactive and its widget disabled, yet references still resolve to them.
    EXPECT_EQ(widget->target, button);
    EXPECT_EQ(widget->peer, buttonWidget);
    // The empty path gives the copy's own root, and the null keeps its place in the list instead
    // of being dropped.
    EXPECT_EQ(widget->items, (std::vector<SceneObjectPtr>{copy, body, nullptr}));
    EXPECT_EQ(buttonWidget->target, body);
    EXPECT_EQ(buttonWidget->peer, widget);

    auto renderer = button->GetComponent<MeshRenderer>();
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->sharedMaterial(), widget->material);
    EXPECT_FALSE(renderer->castShadows);
    EXPECT_EQ(button->GetComponent<MeshFilter>()->sharedMesh(),
              Resources::Load<Mesh>("Meshes/tri"));

    // A second copy is independent: its references point into itself.
    SceneObjectPtr second = Instantiator::Instantiate(panel);
    EXPECT_EQ(second->name(), "Panel (Clone)");
    // A reference left pointing at the first copy would fail here, although both buttons have the
    // same name and path.
    EXPECT_EQ(second->GetComponent<Widget>()->target, second->Find("body/button"));
    EXPECT_EQ(Describe(*second), tree);

    // Destroying a copy lets go of its inner references, so the objects can be freed.
    auto secondWidget = second->GetComponent<Widget>();
    // Destroy does not act at once; the frame run after it carries out the destruction.
    // secondWidget holds the component, so its fields can still be read afterwards.
    SceneObject::Destroy(second.get());
    RunFrames(1);
    EXPECT_TRUE(secondWidget->IsDestroyed());
    EXPECT_FALSE(secondWidget->target);
    // Clearing the peers breaks the ring between the two widgets. With it intact, neither
    // reference count could fall to zero.
    EXPECT_FALSE(secondWidget->peer);
    EXPECT_TRUE(secondWidget->items.empty());
    EXPECT_TRUE(secondWidget->material) << "resources are kept";
}

// The source here is an object in the scene rather than a template, so the copy must carry the
// values as they are now, including changes made after the original was built.
TEST_F(TemplateTest, CopyingALiveObjectRemapsInnerReferencesAndKeepsOuterOnes) {
    SceneObjectPtr original =
        Instantiator::Instantiate(Resources::Load<ObjectTemplate>("Prefabs/GUI/Panel"));
    SceneObjectPtr outside = SceneObject::Create("outside");
    auto widget = original->GetComponent<Widget>();
    // This object is not below the original, so it has no counterpart in the copy and the
    // reference must stay as it is.
    widget->items.push_back(outside);
    widget->label = "changed at run time";
    // The type is not in the ComponentRegistry, so the copy has to go on without it and say so. In
    // the template body has no components, which makes this one components()[0] in the expected
    // warning.
    original->Find("body")->AddComponent<test::RecordingComponent>(hooks_);

    SceneObjectPtr copy = Instantiator::Instantiate(original);
    ASSERT_TRUE(copy);
    // The suffix is added to the source's name as it stands, even if that name already ends in
    // one.
    EXPECT_EQ(copy->name(), "Panel (Clone) (Clone)");
    EXPECT_EQ(copy->transform().position(), original->transform().position());
    SceneObjectPtr body = copy->Find("body");
    SceneObjectPtr button = copy->Find("body/button");
    ASSERT_TRUE(body && button);
    auto copied = copy->GetComponent<Widget>();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->label, "changed at run time");
    // The original woke with "root/2". The new text shows that the copy ran its own Awake, after
    // the changed label and both children were in place.
    EXPECT_EQ(copied->seenInAwake, "changed at run time/2");
    EXPECT_EQ(copied->target, button);
    EXPECT_EQ(copied->peer, button->GetComponent<Widget>());
    // The first two entries move over to the copy's own objects, the null stays, and the outer
    // object is the same one that the original holds.
    EXPECT_EQ(copied->items, (std::vector<SceneObjectPtr>{copy, body, nullptr, outside}));
    EXPECT_EQ(copied->material, widget->material) << "resources are shared, not copied";
    // Together with the check of copied->peer, this shows that both directions of the ring were
    // moved into the copy.
    EXPECT_EQ(button->GetComponent<Widget>()->peer, copied);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(button->layer(), 5);
    EXPECT_FALSE(body->GetComponent<test::RecordingComponent>());
    // The type name is asked from the live component because its spelling depends on the
    // implementation. The message starts with the name of the source, not of the copy.
    EXPECT_TRUE(logs().Contains(
        LogLevel::Warning,
        "Instantiate Panel (Clone): " + original->Find("body")->components()[0]->TypeName() +
            " on body is not a registered type; not copied"));
}

// Covers a parent passed to Instantiate, a root that starts inactive, and a null source for both
// kinds of copy.
TEST_F(TemplateTest, ParentsInactiveRootsAndMissingTemplates) {
    SceneObjectPtr holder = SceneObject::Create("holder");
    holder->transform().SetPosition(Vector3(10, 0, 0));
    WriteResource("Prefabs/Off.template",
                  R"({"active": false, "transform": {"position": [1, 0, 0]},
                      "components": [{"type": "Widget", "fields": {"label": "off"}}]})");
    SceneObjectPtr off =
        Instantiator::Instantiate(Resources::Load<ObjectTemplate>("Prefabs/Off"), holder.get());
    ASSERT_TRUE(off);
    EXPECT_EQ(off->parentObject(), holder.get());
    // The holder stands at x = 10 and the template's position is 1, so the world x is 11. Had the
    // template's pose been taken as a world pose, it would be 1.
    EXPECT_EQ(off->transform().position(), Vector3(11, 0, 0)) << "the template's pose is local";
    EXPECT_FALSE(off->activeSelf());
    EXPECT_EQ(off->GetComponent<Widget>()->seenInAwake, "");
    // Activation is what wakes the object, and it does so within the call: no frame runs before
    // the next check. The label was filled in while the object was still inactive.
    off->SetActive(true);
    EXPECT_EQ(off->GetComponent<Widget>()->seenInAwake, "off/0");

    EXPECT_FALSE(Resources::Load<ObjectTemplate>("Prefabs/Missing"));
    EXPECT_TRUE(logs().Contains(LogLevel::Info, "Resource not found: Prefabs/Missing"));
    // Load returns null for the missing file, and passing that straight on must give a logged
    // error and a null result rather than a crash.
    EXPECT_FALSE(Instantiator::Instantiate(Resources::Load<ObjectTemplate>("Prefabs/Missing")));
    EXPECT_TRUE(logs().Contains(LogLevel::Error, "Instantiate: the template is none"));
    // The typed null selects the overload that copies live objects, which must also return null.
    EXPECT_FALSE(Instantiator::Instantiate(SceneObjectPtr()));
}

// A template with a mistake must not load at all, and the single error has to name the resource
// and the path to the faulty value, such as children[2].components[0].fields.icon for the third
// child.
TEST_F(TemplateTest, MalformedTemplatesFailWithTheFileAndThePlace) {
    struct Row {
        std::string json;
        std::string error;
    };
    // The errors are matched as beginnings. The last row uses this: after "invalid JSON: " comes
    // text that the test leaves open. The count of 3000000000 is a valid number but exceeds
    // 2147483647, the largest int32_t.
    const Row rows[] = {
        {R"({"children": [{"name": "a"}, {"name": "b"}, {"name": "c", "components":
            [{"type": "Widget", "fields": {"icon": {"sprite": "x"}}}]}]})",
         "children[2].components[0].fields.icon: unknown field type 'sprite'"},
        {R"({"components": [{"type": "Nope"}]})",
         "components[0].type: unknown component type 'Nope'"},
        {R"({"components": [{"type": "Widget", "fields": {"colour": [1, 1, 1]}}]})",
         "components[0].fields.colour: unknown field 'colour' of Widget"},
        {R"({"components": [{"type": "Widget", "fields": {"count": "seven"}}]})",
         "components[0].fields.count: expected an integer, found a string"},
        {R"({"components": [{"type": "Widget", "fields": {"count": 3000000000}}]})",
         "components[0].fields.count: integer 3000000000 out of range"},
        {R"({"components": [{"type": "Widget", "fields": {"offset": [1, 2]}}]})",
         "components[0].fields.offset: expected an array of 3 numbers, found an array"},
        {R"({"components": [{"type": "Widget", "fields": {"items": [{"ref": ""}, 5]}}]})",
         "components[0].fields.items[1]: expected {\"ref\": path} or null, found a number"},
        {R"({"children": [{"name": "body"}], "components": [{"type": "Widget",
            "fields": {"target": {"ref": "body/nothing"}}}]})",
         "components[0].fields.target: reference 'body/nothing' names no object"},
        {R"({"components": [{"type": "Widget", "fields": {"target": {"asset": "x"}}}]})",
         "components[0].fields.target: expected {\"ref\": path}, found \"asset\""},
        {R"({"children": [{"active": true}]})", "children[0]: missing key 'name'"},
        {R"({"layer": "Sky"})", "layer: unknown layer 'Sky'"},
        {R"({"transform": {"position": [0, 0, "z"]}})",
         "transform.position[2]: expected a number, found a string"},
        {R"({"childs": []})", "unknown key 'childs'"},
        {R"([1, 2])", "expected an object, found an array"},
        {R"({"name": )", "invalid JSON: "},
    };
    for (const auto& row : rows) {
        WriteResource("Templates/x.template", row.json);
        // Each row rewrites the same path, so what was loaded before and the lines logged for it
        // must go first, or a row could be judged by its predecessor.
        Resources::Clear();
        logs().ClearLines();
        EXPECT_FALSE(Resources::Load<ObjectTemplate>("Templates/x")) << row.error;
        auto errors = logs().Texts(LogLevel::Error);
        // Exactly one error is wanted, so a mistake must not set off follow-up messages. As an
        // assertion it also stops the test before errors[0] is read from an empty list.
        ASSERT_EQ(errors.size(), 1u) << row.error;
        std::string expected = "Templates/x: " + row.error;
        EXPECT_EQ(errors[0].substr(0, expected.size()), expected) << errors[0];
    }
}

// A component whose setter refuses some values by throwing.
class Picky : public Component {
  public:
    int32_t value = 0;
    std::string label;
};

// Unlike a malformed template, a value that the component itself rejects is found only when the
// copy is made. It costs that one field, not the object.
TEST_F(TemplateTest, AFieldThatThrowsIsLoggedAndTheCopyIsStillMade) {
    ComponentRegistry::Register<Picky>("Picky")
        .Property<int32_t>(
            "value", [](const Picky& p) { return p.value; },
            [](Picky& p, int32_t v) {
                // Throws before the assignment, so a refused value leaves the field at its default
                // of 0.
                if (v < 0) throw std::invalid_argument("negative");
                p.value = v;
            })
        .Field("label", &Picky::label);
    // The label comes after the refused value, both here and in the registration, to show that the
    // remaining fields are still applied.
    WriteResource("Prefabs/Picky.template", R"({"components": [{"type": "Picky",
        "fields": {"value": -1, "label": "kept"}}]})");
    SceneObjectPtr copy =
        Instantiator::Instantiate(Resources::Load<ObjectTemplate>("Prefabs/Picky"));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->GetComponent<Picky>()->value, 0);
    EXPECT_EQ(copy->GetComponent<Picky>()->label, "kept");
    // The message joins the template's path, the type and field, and the text of the exception.
    EXPECT_TRUE(logs().Contains(LogLevel::Error, "Prefabs/Picky: Picky.value: negative"));
    // The registry is shared by the whole process, so the type that only this test needs is taken
    // out again.
    ComponentRegistry::Remove("Picky");
}

TEST_F(TemplateTest, AssetPathsInTemplatesStayInsideTheResources) {
    // A file really lies at the refused path, so it is not simply missing. Its content is no PNG
    // either, which is why the warning below is checked as well as the empty icon.
    temp_.Write("content/secret.png", "outside");
    WriteResource("Prefabs/Sneaky.template", R"({"components": [{"type": "Widget",
        "fields": {"icon": {"asset": "../secret"}, "material": {"asset": "Materials/none"}}}]})");
    auto sneaky = Resources::Load<ObjectTemplate>("Prefabs/Sneaky");
    // Neither asset path makes the load fail, in contrast to a "ref" that names no object, which
    // rejects the whole template.
    ASSERT_TRUE(sneaky) << "a refused or missing resource leaves the field empty";
    SceneObjectPtr copy = Instantiator::Instantiate(sneaky);
    EXPECT_FALSE(copy->GetComponent<Widget>()->icon);
    EXPECT_FALSE(copy->GetComponent<Widget>()->material);
    // The two cases are told apart in the log: a refused path is a warning, a path with no file is
    // information.
    EXPECT_TRUE(logs().Contains(LogLevel::Warning,
                                "Refused resource path outside the resources: ../secret"));
    EXPECT_TRUE(logs().Contains(LogLevel::Info, "Resource not found: Materials/none"));
}

}  // namespace
}  // namespace town::platform
