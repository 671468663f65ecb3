// Template names and fields of the engine's components.
#include "platform/engine/resources/EngineComponentTypes.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/MeshCollider.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/PlaybackTypes.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "platform/engine/resources/ComponentRegistry.h"

namespace town::platform {

namespace {

// The fields every renderer has (Renderer itself is abstract and has no template name).
template <class T>
ComponentTypeBuilder<T> WithRendererFields(ComponentTypeBuilder<T> builder) {
    // T is a concrete renderer, so the getters and setters are called on that type. These four
    // fields go in before any that the caller chains on.
    builder.Field("castShadows", &T::castShadows)
        .Field("receiveShadows", &T::receiveShadows)
        .template Property<int32_t>(
            "sortingOrder", [](const T& r) { return r.sortingOrder(); },
            [](T& r, int32_t order) { r.SetSortingOrder(order); })
        .template Property<std::vector<std::shared_ptr<Material>>>(
            "materials", [](const T& r) { return r.sharedMaterials(); },
            [](T& r, std::vector<std::shared_ptr<Material>> m) {
                // The list is set as a whole in one call, both when a template value is applied
                // and when a live renderer is copied.
                r.SetSharedMaterials(std::move(m));
            });
    // The builder holds just a pointer to the registered type, so the returned copy goes on adding
    // fields to that same type.
    return builder;
}

}  // namespace

// Runs inside the registry's first use, before the lookup or registration that caused it goes
// ahead. A game type registered later under one of these names therefore replaces the engine's.
// The strings are the keys templates use, so renaming one breaks the templates that contain it.
void EngineComponentTypes::RegisterAll() {
    // Each member's C++ type picks its FieldCodec, so changing a member's type here also changes
    // the JSON its field accepts.
    ComponentRegistry::Register<Camera>("Camera")
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("rect", &Camera::rect)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("targetTexture", &Camera::targetTexture)
        .Field("isMainCamera", &Camera::isMainCamera);
    ComponentRegistry::Register<Canvas>("Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance);
    // The mesh goes through SetSharedMesh instead of a member, so applying and copying both use
    // the component's own setter. The key is "mesh" here but "sharedMesh" on the skinned renderer
    // and the collider.
    ComponentRegistry::Register<MeshFilter>("MeshFilter")
        .Property<std::shared_ptr<Mesh>>(
            "mesh", [](const MeshFilter& f) { return f.sharedMesh(); },
            [](MeshFilter& f, std::shared_ptr<Mesh> mesh) { f.SetSharedMesh(std::move(mesh)); });
    // Adds nothing beyond the shared renderer fields, so the returned builder is dropped; the
    // fields are already stored in the type.
    WithRendererFields(ComponentRegistry::Register<MeshRenderer>("MeshRenderer"));
    WithRendererFields(ComponentRegistry::Register<SkinnedMeshRenderer>("SkinnedMeshRenderer"))
        .Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh)
        .Field("bones", &SkinnedMeshRenderer::bones)
        .Field("rootBone", &SkinnedMeshRenderer::rootBone)
        .Field("updateWhenOffscreen", &SkinnedMeshRenderer::updateWhenOffscreen);
    // The positions are a JSON array of vectors, read item by item through the list codec, then
    // handed to SetPositions as one list that replaces the old.
    WithRendererFields(ComponentRegistry::Register<LineRenderer>("LineRenderer"))
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Property<std::vector<Vector3>>(
            "positions", [](const LineRenderer& l) { return l.positions(); },
            [](LineRenderer& l, std::vector<Vector3> p) { l.SetPositions(p); });
    ComponentRegistry::Register<MeshCollider>("MeshCollider")
        .Field("sharedMesh", &MeshCollider::sharedMesh);
    // The registry has already marked itself as filled, so registrations made from here do not
    // start RegisterAll again.
    PlaybackTypes::RegisterComponents();
}

}  // namespace town::platform
