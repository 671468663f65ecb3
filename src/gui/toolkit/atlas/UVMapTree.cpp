// Placing textures in the packer's quadtree.
#include "gui/toolkit/atlas/UVMapTree.h"

#include <cmath>
#include <string>

#include "foundation/MVUtils.h"
#include "services/sync/KXSettings.h"

namespace town {

using platform::Vector2;
using platform::Vector3;

namespace {

// The per-node lines are built only when a debug line would go somewhere: placing a texture
// walks many nodes.
bool DebugOn() {
    return KXSettings::ConsoleLoggingEnabled || MVUtils::LOG_LEVEL == MVUtils::LogLevel::INFO;
}

std::string SizeText(Vector3 size) { return Vector2(size.x, size.y).ToString(); }

}  // namespace

// The order matches the indices of Nodes: in a layer of 256, child 3 sits at (stepX + 256, stepY +
// 256).
const std::array<Vector2, 4> UVMapTree::UVAdjust = {Vector2(0.0f, 0.0f), Vector2(1.0f, 0.0f),
                                                    Vector2(0.0f, 1.0f), Vector2(1.0f, 1.0f)};

bool UVMapTree::UVMapNode::CullNode(const UVMapTree& tree, int32_t nodeSizeIndex) const {
    const Vector2 layer = tree.NodeLayers[static_cast<size_t>(nodeSizeIndex)];
    // The comparison is strict, so a texture exactly as large as the node still fits. The index
    // must name an existing layer; AddTexture checks that before calling.
    return tree.LastTextureSize.x > layer.x || tree.LastTextureSize.y > layer.y;
}

bool UVMapTree::UVMapLeaf::IsBestFit(const UVMapTree& tree, int32_t nodeSizeIndex) const {
    const Vector2 layer = tree.NodeLayers[static_cast<size_t>(nodeSizeIndex)];
    const Vector3 t = tree.LastTextureSize;
    // In a layer of 128, a 100 x 20 texture is a best fit because 100 exceeds 64. A 64 x 64 one is
    // not, since it still fits the layer below.
    return t.x <= layer.x && t.y <= layer.y && (t.x > layer.x * 0.5f || t.y > layer.y * 0.5f);
}

UVMapTree::UVMapBranch::UVMapBranch() {
    // The children start as leaves, not branches, so the tree grows one level at a time as
    // textures need it.
    for (auto& node : Nodes) node = GetLeaf();
}

// Tests the children's layer, nDepth + 1, not the branch's own. The largest place handed out is
// therefore a quarter of the buffer: with 1024, a texture wider or higher than 512 is turned down
// at the root.
bool UVMapTree::UVMapBranch::AddTexture(UVMapTree& tree, float stepX, float stepY, int32_t nDepth) {
    const bool debug = DebugOn();
    const Vector2 own = tree.NodeLayers[static_cast<size_t>(nDepth)];
    if (debug) {
        MVUtils::DebugLog(Value("AddTexture: Test: " + SizeText(tree.LastTextureSize) +
                                " at depth " + own.ToString()));
    }
    const int32_t k = nDepth + 1;
    // Must come before any use of k as an index, since CullNode and the layer read below do not
    // check it.
    if (k >= static_cast<int32_t>(tree.NodeLayers.size())) {
        MVUtils::ErrorLog(
            Value("Invalid Texture Depth Reached: > " + tree.NodeLayers.back().ToString()));
        return false;
    }
    // All four children have the same size, so one test rejects the whole branch before any leaf
    // is split for a texture that cannot fit.
    if (CullNode(tree, k)) {
        if (debug) MVUtils::DebugLog(Value("Cull Branch"));
        return false;
    }
    const Vector2 layer = tree.NodeLayers[static_cast<size_t>(k)];
    int full = 0;
    for (size_t i = 0; i < Nodes.size(); ++i) {
        std::unique_ptr<UVMapNode>& child = Nodes[i];
        const float x = stepX + layer.x * UVAdjust[i].x;
        const float y = stepY + layer.y * UVAdjust[i].y;
        if (child->Clip) {
            if (debug) MVUtils::DebugLog(Value("Clip Leaf"));
            // Counts children found already taken on entry. One that becomes full during this scan
            // is not counted, so this branch is marked by a later texture that gets as far as the
            // scan.
            ++full;
            continue;
        }
        if (child->IsLeaf()) {
            if (debug) {
                MVUtils::DebugLog(Value("TestLeaf: " + std::to_string(i) +
                                        " for: " + SizeText(tree.LastTextureSize) +
                                        " at: " + layer.ToString()));
            }
            // A node of the smallest layer takes any texture that fits it: splitting it would
            // only reach the missing layer below, for every node of the tree in turn.
            if (child->IsBestFit(tree, k) ||
                k + 1 == static_cast<int32_t>(tree.NodeLayers.size())) {
                if (debug) MVUtils::DebugLog(Value("Added Texture: " + layer.ToString()));
                tree.lastFoundUV = Vector2(x, y);
                // The whole node is taken, whatever the texture leaves over: 100 x 20 in a node of
                // 128 uses up all 128 x 128 pixels.
                child->Clip = true;
                return true;
            }
            if (debug) MVUtils::DebugLog(Value("Add Branch: " + own.ToString()));
            // child is a reference into Nodes, so the new branch takes the leaf's slot and the
            // call below already goes to the branch.
            child = ExchangeLeaf(std::move(child));
        }
        // In a 1024 buffer with automatic depth, a first 200 x 200 texture splits the 512 child
        // and lands in its 256 leaf at (0, 0). A second one walks the same branch, skips the taken
        // leaf and lands at (256, 0). A failure moves on to the next child.
        if (child->AddTexture(tree, x, y, k)) return true;
    }
    if (full == static_cast<int>(Nodes.size())) {
        MVUtils::WarningLog(Value("Clip Branch"));
        Clip = true;
    } else if (debug) {
        MVUtils::DebugLog(Value("Failed: " + layer.ToString()));
    }
    return false;
}

UVMapTree::UVMapTree(Vector2 initialSize, int32_t depth) {
    if (initialSize.x != initialSize.y) {
        MVUtils::ErrorLog(Value("UVMapTree initial size X must same as Y"));
        // RootNode stays null here, which is what makes every later AddTexture return false.
        return;
    }
    if (depth < 1) {
        depth = 0;
        auto s = static_cast<int32_t>(initialSize.x);
        // Counts layers until the next half would be 3 or less: 16 goes to 8, 4, 2, giving a depth
        // of 3 and the layers 16, 8 and 4.
        do {
            s = static_cast<int32_t>(std::trunc(static_cast<float>(s) * 0.5f));
            ++depth;
        } while (s > 3);
    }
    auto side = static_cast<int32_t>(initialSize.x);
    for (int32_t i = 0; i < depth; ++i, side /= 2) {
        NodeLayers.emplace_back(static_cast<float>(side), static_cast<float>(side));
    }
    RootNode = GetBranch();
}

bool UVMapTree::AddTexture(Vector2 textureSize, Vector2& uvs) {
    if (!RootNode) return false;
    // Set before the descent, because the nodes read the size from the tree rather than from a
    // parameter.
    LastTextureSize = Vector3(textureSize.x, textureSize.y, 0.0f);
    bool placed = RootNode->AddTexture(*this, 0.0f, 0.0f, 0);
    // Written on failure too, so the returned bool is the one sign that uvs belongs to this
    // texture. The position is in pixels, not fractions.
    uvs = lastFoundUV;
    return placed;
}

std::unique_ptr<UVMapTree::UVMapBranch> UVMapTree::GetBranch() {
    return std::make_unique<UVMapBranch>();
}

std::unique_ptr<UVMapTree::UVMapLeaf> UVMapTree::GetLeaf() { return std::make_unique<UVMapLeaf>(); }

}  // namespace town
