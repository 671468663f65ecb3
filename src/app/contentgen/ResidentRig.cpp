// The resident rig drawn from tables: bones, the quads they carry, the keys of each clip.
#include "app/contentgen/ResidentRig.h"

#include <cstdio>
#include <string>
#include <vector>

namespace town::contentgen {

namespace {

// A bone: its name, its parent's index (-1 for the root) and its bind position in the rig's
// space (x across, z up; the ground is z = 0).
struct Bone {
    const char* name;
    int parent;
    float x, y, z;
};

// clang-format off
constexpr Bone kBones[] = {
    {"BN_ROOT",    -1,  0.0f,  0.0f,  0.0f},
    {"BN_HIPS",     0,  0.0f,  0.0f, 10.0f},
    {"BN_TORSO",    1,  0.0f,  0.0f, 10.0f},
    {"BN_HEAD",     2,  0.0f,  0.0f, 17.0f},
    {"BN_ARM_L",    2, -3.8f,  0.0f, 16.0f},
    {"BN_ARM_R",    2,  3.8f,  0.0f, 16.0f},
    {"BN_LEG_L",    1, -1.6f,  0.0f, 10.0f},
    {"BN_LEG_R",    1,  1.6f,  0.0f, 10.0f},
    {"BN_ITEM",     5,  3.8f, -0.3f, 10.5f},
    {"BN_OBJECT",   2,  0.0f, -1.5f, 13.0f},
};
// clang-format on
constexpr int kBoneCount = sizeof(kBones) / sizeof(kBones[0]);

// A quad in the plane y = `y` from (x0, z0) to (x1, z1), its colour, and the bone its lower and
// upper edges follow with their weights (a second bone for a soft join; -1 for none).
struct Quad {
    float x0, z0, x1, z1, y;
    float r, g, b;
    int bone;
    int lowerBone;
    float lowerWeight;
};

// Trousers, shirt and skin; the torso's lower edge bends half with the hips.
// clang-format off
constexpr Quad kQuads[] = {
    {-2.6f,  0.0f, -0.6f, 10.5f,  0.05f, 0.20f, 0.30f, 0.60f, 6, -1, 0.0f},
    { 0.6f,  0.0f,  2.6f, 10.5f,  0.05f, 0.20f, 0.30f, 0.60f, 7, -1, 0.0f},
    {-3.0f,  9.5f,  3.0f, 17.0f,  0.00f, 0.85f, 0.35f, 0.25f, 2,  1, 0.5f},
    {-2.4f, 16.6f,  2.4f, 21.6f,  0.00f, 0.95f, 0.78f, 0.62f, 3, -1, 0.0f},
    {-4.6f, 10.0f, -3.0f, 16.4f, -0.10f, 0.80f, 0.30f, 0.22f, 4, -1, 0.0f},
    { 3.0f, 10.0f,  4.6f, 16.4f, -0.10f, 0.80f, 0.30f, 0.22f, 5, -1, 0.0f},
};
// clang-format on

// A skin: the material name and its colour at the three detail levels (high, "_lr", "_lr2").
struct Skin {
    const char* name;
    float color[3][3];
};

// clang-format off
constexpr Skin kSkins[] = {
    {"resident",       {{1.00f, 1.00f, 1.00f}, {0.96f, 0.96f, 0.96f}, {0.92f, 0.92f, 0.92f}}},
    {"resident_apron", {{0.70f, 0.95f, 0.75f}, {0.68f, 0.92f, 0.72f}, {0.65f, 0.88f, 0.70f}}},
};
// clang-format on
constexpr const char* kLodSuffixes[] = {"", "_lr", "_lr2"};

// One rotation key about y (degrees) or a position key of a bone.
struct Key {
    float time;
    float value;
};

// A curve of a clip: the bone, what it keys (rotation about y, or height added to the bind
// position) and the keys.
struct Curve {
    int bone;
    bool height;
    std::vector<Key> keys;
};

struct Clip {
    const char* name;
    const char* templateName;
    float length;
    std::vector<Curve> curves;
};

// The walk swings legs and arms to 25 degrees at the quarter points of its 1 s loop, opposite
// each other, and the hips bob; the idle sways the torso; the work swings the hammer arm.
std::vector<Clip> Clips() {
    const std::vector<Key> swing = {
        {0.0f, 0.0f}, {0.25f, 25.0f}, {0.5f, 0.0f}, {0.75f, -25.0f}, {1.0f, 0.0f}};
    std::vector<Key> counter;
    for (const Key& k : swing) counter.push_back({k.time, -k.value});
    return {
        {"idle", "Idle", 2.0f, {{2, false, {{0.0f, 0.0f}, {1.0f, 3.0f}, {2.0f, 0.0f}}}}},
        {"walk",
         "Walk",
         1.0f,
         {{6, false, swing},
          {7, false, counter},
          {4, false, counter},
          {5, false, swing},
          {1, true, {{0.0f, 0.0f}, {0.25f, 0.4f}, {0.5f, 0.0f}, {0.75f, 0.4f}, {1.0f, 0.0f}}}}},
        {"work",
         "Work",
         1.0f,
         {{5, false, {{0.0f, 0.0f}, {0.5f, 80.0f}, {0.6f, 80.0f}, {1.0f, 0.0f}}}}},
    };
}

std::string Num(float v) {
    // No "-0" in the files.
    if (v == 0.0f) return "0";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
}

// The bone's path below the skeleton's object.
std::string PathOf(int bone) {
    std::string path = kBones[bone].name;
    for (int p = kBones[bone].parent; p >= 0; p = kBones[p].parent) {
        path = std::string(kBones[p].name) + "/" + path;
    }
    return path;
}

// The bone object and its children, positioned relative to the parent.
std::string BoneObject(int bone, const std::string& indent) {
    const Bone& b = kBones[bone];
    float x = b.x, y = b.y, z = b.z;
    if (b.parent >= 0) {
        x -= kBones[b.parent].x;
        y -= kBones[b.parent].y;
        z -= kBones[b.parent].z;
    }
    // The rig is modelled with its height along z; the doll's node is turned to face the viewer
    // with its up along y, so the root turns the height onto y (and the front towards the viewer).
    const std::string turn = b.parent < 0 ? ", \"euler\": [-90, 0, 0]" : "";
    std::string text = indent + "{\"name\": \"" + b.name + "\", \"transform\": {\"position\": [" +
                       Num(x) + ", " + Num(y) + ", " + Num(z) + "]" + turn + "}";
    std::vector<int> children;
    for (int c = 0; c < kBoneCount; ++c) {
        if (kBones[c].parent == bone) children.push_back(c);
    }
    if (!children.empty()) {
        text += ",\n" + indent + " \"children\": [\n";
        for (size_t i = 0; i < children.size(); ++i) {
            text +=
                BoneObject(children[i], indent + "  ") + (i + 1 < children.size() ? ",\n" : "\n");
        }
        text += indent + " ]";
    }
    return text + "}";
}

std::string Skeleton(const Skin& skin) {
    std::string bones;
    for (int b = 0; b < kBoneCount; ++b) {
        bones += std::string(b ? ", " : "") + "{\"ref\": \"" + PathOf(b) + "\"}";
    }
    return "{\n"
           "  \"name\": \"" +
           std::string(skin.name) +
           "\",\n"
           "  \"components\": [\n"
           "    {\"type\": \"Animation\", \"fields\": {\"playAutomatically\": false}}\n"
           "  ],\n"
           "  \"children\": [\n" +
           BoneObject(0, "    ") +
           ",\n"
           "    {\"name\": \"body\", \"components\": [{\"type\": \"SkinnedMeshRenderer\", "
           "\"fields\": {\n"
           "      \"sharedMesh\": {\"asset\": \"Meshes/Resident/resident_body\"},\n"
           "      \"materials\": [{\"asset\": \"Materials/lod/character/" +
           skin.name +
           "\"}],\n"
           "      \"rootBone\": {\"ref\": \"BN_ROOT\"},\n"
           "      \"bones\": [" +
           bones +
           "]}}]}\n"
           "  ]\n"
           "}\n";
}

// The body: four vertices a quad (lower left, upper left, lower right, upper right), each
// weighted to its bone, the lower edge shared with the quad's second bone when it has one.
std::string BodyMesh() {
    std::string vertices, colors, weights, triangles;
    int at = 0;
    for (const Quad& q : kQuads) {
        const float corners[4][2] = {{q.x0, q.z0}, {q.x0, q.z1}, {q.x1, q.z0}, {q.x1, q.z1}};
        for (int c = 0; c < 4; ++c) {
            const std::string sep = at + c ? ", " : "";
            vertices +=
                sep + "[" + Num(corners[c][0]) + ", " + Num(q.y) + ", " + Num(corners[c][1]) + "]";
            colors += sep + "[" + Num(q.r) + ", " + Num(q.g) + ", " + Num(q.b) + ", 1]";
            const bool lower = c == 0 || c == 2;
            if (lower && q.lowerBone >= 0) {
                weights += sep + "[" + std::to_string(q.bone) + ", " + Num(1.0f - q.lowerWeight) +
                           ", " + std::to_string(q.lowerBone) + ", " + Num(q.lowerWeight) + "]";
            } else {
                weights += sep + "[" + std::to_string(q.bone) + ", 1]";
            }
        }
        const std::string sep = at ? ", " : "";
        triangles += sep + std::to_string(at) + ", " + std::to_string(at + 1) + ", " +
                     std::to_string(at + 2) + ", " + std::to_string(at + 2) + ", " +
                     std::to_string(at + 1) + ", " + std::to_string(at + 3);
        at += 4;
    }
    // The bones carry no rotation at bind time: each bind pose moves the bone to the origin.
    std::string bindposes;
    for (int b = 0; b < kBoneCount; ++b) {
        bindposes += std::string(b ? ",\n    " : "") + "[1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, " +
                     Num(-kBones[b].x) + ", " + Num(-kBones[b].y) + ", " + Num(-kBones[b].z) +
                     ", 1]";
    }
    return "{\n  \"vertices\": [" + vertices + "],\n  \"colors\": [" + colors +
           "],\n  \"triangles\": [" + triangles + "],\n  \"boneWeights\": [" + weights +
           "],\n  \"bindposes\": [\n    " + bindposes + "]\n}\n";
}

std::string ClipFile(const Clip& clip) {
    std::string curves;
    for (size_t i = 0; i < clip.curves.size(); ++i) {
        const Curve& c = clip.curves[i];
        const Bone& b = kBones[c.bone];
        const Bone& parent = kBones[b.parent];
        std::string keys;
        for (size_t k = 0; k < c.keys.size(); ++k) {
            const std::string value = c.height
                                          ? "[" + Num(b.x - parent.x) + ", " + Num(b.y - parent.y) +
                                                ", " + Num(b.z - parent.z + c.keys[k].value) + "]"
                                          : "[0, " + Num(c.keys[k].value) + ", 0]";
            keys += std::string(k ? ", " : "") + "{\"time\": " + Num(c.keys[k].time) +
                    ", \"value\": " + value + "}";
        }
        curves += std::string(i ? ",\n" : "") + "  {\"path\": \"" + PathOf(c.bone) + "\", \"" +
                  (c.height ? "position" : "rotation") + "\": [" + keys + "]}";
    }
    return "{\"length\": " + Num(clip.length) +
           ", \"frameRate\": 30, \"wrapMode\": \"Loop\",\n"
           " \"curves\": [\n" +
           curves + "\n ]}\n";
}

std::string ClipTemplate(const Clip& clip) {
    return "{\n  \"name\": \"" + std::string(clip.templateName) +
           "\",\n  \"components\": [{\"type\": \"Animation\", \"fields\": {\"clip\": {\"asset\": "
           "\"Animations/Resident/" +
           clip.name + "\"}, \"playAutomatically\": false}}]\n}\n";
}

// The work state's events: the body's texture steps along, the hammer's blow puffs at the
// item bone, and the carried crate is put away while the hammer is up.
constexpr const char* kWorkEvents = R"({
  "nodes": [
    {"type": "tiling_offset", "name": "body", "tiling": {"x": 1, "y": 1},
     "key_frames": [{"time": 0, "offset": {"x": 0, "y": 0}}, {"time": 0.5, "offset": {"x": 0.5, "y": 0}}]},
    {"type": "particles", "name": "work_puff",
     "key_frames": [{"time": 0.6, "bone": "BN_ITEM", "particles": "Prefabs/FX/Fx_Bubble_Click", "offset": {"x": 0, "y": 0, "z": 1}}]},
    {"type": "visibility", "name": "crate_away", "mesh": "resident_object",
     "key_frames": [{"time": 0.1, "visible": false}, {"time": 0.9, "visible": true}]}
  ]
}
)";

// A prop: a small quad of one colour hung at its bone.
struct Prop {
    const char* name;
    float halfWidth, height;
    float r, g, b;
};

// clang-format off
constexpr Prop kProps[] = {
    {"item",   0.6f, 3.0f, 0.45f, 0.30f, 0.15f},
    {"object", 1.8f, 3.0f, 0.70f, 0.55f, 0.30f},
};
// clang-format on

std::string PropMesh(const Prop& p) {
    const std::string c = "[" + Num(p.r) + ", " + Num(p.g) + ", " + Num(p.b) + ", 1]";
    return "{\n  \"vertices\": [[" + Num(-p.halfWidth) + ", 0, 0], [" + Num(-p.halfWidth) +
           ", 0, " + Num(p.height) + "], [" + Num(p.halfWidth) + ", 0, 0], [" + Num(p.halfWidth) +
           ", 0, " + Num(p.height) + "]],\n  \"colors\": [" + c + ", " + c + ", " + c + ", " + c +
           "],\n  \"triangles\": [0, 1, 2, 2, 1, 3]\n}\n";
}

std::string PropTemplate(const Prop& p) {
    return "{\n  \"name\": \"resident_" + std::string(p.name) +
           "\",\n  \"components\": [\n    {\"type\": \"MeshFilter\", \"fields\": {\"mesh\": "
           "{\"asset\": \"Props/Resident/" +
           p.name +
           "_mesh\"}}},\n    {\"type\": \"MeshRenderer\", "
           "\"fields\": {\"materials\": [{\"asset\": \"Materials/lod/character/resident\"}]}}\n  "
           "]\n}\n";
}

}  // namespace

bool WriteResidentRig(const std::filesystem::path& out, const WriteFile& write) {
    const auto resources = out / "Resources";
    bool ok = write(resources / "Meshes/Resident/resident_body.mesh", BodyMesh());
    for (const Skin& skin : kSkins) {
        ok = write(resources / "Skeletons/Resident" / (std::string(skin.name) + ".template"),
                   Skeleton(skin)) &&
             ok;
        for (int lod = 0; lod < 3; ++lod) {
            const float* c = skin.color[lod];
            ok = write(resources / "Materials/lod/character" /
                           (std::string(skin.name) + kLodSuffixes[lod] + ".mat"),
                       "{\n  \"shader\": \"Unlit/Texture\",\n  \"colors\": {\"_Color\": [" +
                           Num(c[0]) + ", " + Num(c[1]) + ", " + Num(c[2]) + ", 1]}\n}\n") &&
                 ok;
        }
    }
    for (const Clip& clip : Clips()) {
        ok = write(resources / "Animations/Resident" / (std::string(clip.name) + ".anim"),
                   ClipFile(clip)) &&
             ok;
        ok = write(
                 resources / "Animations/Resident" / (std::string(clip.templateName) + ".template"),
                 ClipTemplate(clip)) &&
             ok;
    }
    ok = write(resources / "Animations/Resident/work_events.json", kWorkEvents) && ok;
    for (const Prop& prop : kProps) {
        ok = write(resources / "Props/Resident" / (std::string(prop.name) + "_mesh.mesh"),
                   PropMesh(prop)) &&
             ok;
        ok = write(resources / "Props/Resident" / (std::string(prop.name) + ".template"),
                   PropTemplate(prop)) &&
             ok;
    }
    return ok;
}

}  // namespace town::contentgen
