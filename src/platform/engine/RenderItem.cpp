// What a render item reads from its renderer.
#include "platform/engine/RenderItem.h"

#include "platform/engine/Material.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Texture.h"

namespace town::platform {

namespace {

// Answers a render item's questions by asking its renderer at the time of the call, so nothing is
// cached here. Material, shader and texture names come from the renderer's first material. Names
// are returned by reference, which is why a missing one refers to this long-lived empty string and
// not to a temporary.
const std::string kNone;

// Null both for an empty list and for a first entry that holds no material, so callers need a
// single check.
const Material* MaterialOf(const RenderItem& item) {
    const auto& materials = item.renderer->sharedMaterials();
    return materials.empty() ? nullptr : materials.front().get();
}

}  // namespace

const std::string& RenderItem::objectPath() const { return renderer->ObjectPath(); }

int32_t RenderItem::layer() const {
    const SceneObject* o = renderer->sceneObject();
    return o ? o->layer() : 0;
}

const char* RenderItem::kind() const { return renderer->KindName(); }

const std::string& RenderItem::meshName() const {
    const Mesh* mesh = renderer->DrawnMesh();
    // The reference points into the mesh itself; copy the name if it has to outlive the mesh.
    return mesh ? mesh->name : kNone;
}

int32_t RenderItem::vertexCount() const { return renderer->DrawnVertexCount(); }

int32_t RenderItem::triangleCount() const { return renderer->DrawnTriangleCount(); }

const std::string& RenderItem::materialName() const {
    const Material* material = MaterialOf(*this);
    return material ? material->name : kNone;
}

const std::string& RenderItem::shaderName() const {
    const Material* material = MaterialOf(*this);
    return material && material->shader() ? material->shader()->name() : kNone;
}

const std::string& RenderItem::mainTextureName() const {
    static const std::string kMainTex = Material::kMainTex;
    const Material* material = MaterialOf(*this);
    if (!material) return kNone;
    auto texture = material->textures().find(kMainTex);
    // The slot may be present and hold a null texture, so finding the key is not enough.
    return texture != material->textures().end() && texture->second ? texture->second->name : kNone;
}

}  // namespace town::platform
