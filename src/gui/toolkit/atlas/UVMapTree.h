// A quadtree packer for a square buffer: each texture goes into the smallest free node that holds
// it, scanning children top-left, top-right, bottom-left, bottom-right, depth first.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace town {

class UVMapTree {
  public:
    class UVMapNode {
      public:
        virtual ~UVMapNode() = default;
        // The node is taken or full.
        bool Clip = false;

        virtual bool IsLeaf() const { return false; }
        bool IsBranch() const { return !IsLeaf(); }
        // The texture is larger than the nodes of layer nodeSizeIndex in either dimension.
        virtual bool CullNode(const UVMapTree& tree, int32_t nodeSizeIndex) const;
        virtual bool IsBestFit(const UVMapTree& tree, int32_t nodeSizeIndex) const { return false; }
        virtual bool AddTexture(UVMapTree& tree, float stepX, float stepY, int32_t nDepth) {
            return false;
        }
    };

    class UVMapLeaf : public UVMapNode {
      public:
        bool IsLeaf() const override { return true; }
        // The texture fits the layer's nodes and is larger than half of them in one dimension.
        bool IsBestFit(const UVMapTree& tree, int32_t nodeSizeIndex) const override;
    };

    class UVMapBranch : public UVMapNode {
      public:
        // Starts with four leaves.
        UVMapBranch();
        std::array<std::unique_ptr<UVMapNode>, 4> Nodes;
        // The branch covers a node of layer nDepth at pixel (stepX, stepY).
        bool AddTexture(UVMapTree& tree, float stepX, float stepY, int32_t nDepth) override;
    };

    // Node size at each depth: the buffer size, then each half the previous one.
    std::vector<platform::Vector2> NodeLayers;
    std::unique_ptr<UVMapNode> RootNode;
    // The size being placed (z is 0).
    platform::Vector3 LastTextureSize;
    // Child offsets in node sizes.
    static const std::array<platform::Vector2, 4> UVAdjust;
    // Pixel position of the last placement.
    platform::Vector2 lastFoundUV;

    // A size that is not square logs "UVMapTree initial size X must same as Y" and leaves the
    // tree empty. A depth below 1 halves the size down to 4 pixels.
    UVMapTree(platform::Vector2 initialSize, int32_t depth);

    // `uvs` receives the placement; it stays at the previous one when this one fails.
    bool AddTexture(platform::Vector2 textureSize, platform::Vector2& uvs);

    static std::unique_ptr<UVMapBranch> GetBranch();
    static std::unique_ptr<UVMapLeaf> GetLeaf();
    // Nodes are never freed for reuse: a taken place stays taken.
    static void ReturnLeaf(std::unique_ptr<UVMapLeaf>) {}
    static void ReturnBranch(std::unique_ptr<UVMapBranch>) {}
    static std::unique_ptr<UVMapBranch> ExchangeLeaf(std::unique_ptr<UVMapNode>) {
        return GetBranch();
    }
};

}  // namespace town
