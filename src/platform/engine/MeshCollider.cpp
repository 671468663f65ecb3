// Ray casts against a mesh collider: the ray goes into the mesh's space and the hit comes back.
#include "platform/engine/MeshCollider.h"

#include <cmath>

#include "platform/engine/MeshFilter.h"
#include "platform/engine/SceneObject.h"

namespace town::platform {

const Mesh* MeshCollider::TheMesh() const {
    if (sharedMesh) return sharedMesh.get();
    SceneObject* o = sceneObject();
    if (!o) return nullptr;
    auto filter = o->GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh().get() : nullptr;
}

bool MeshCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (!isActiveAndEnabled()) return false;
    const Mesh* mesh = TheMesh();
    if (!mesh) return false;
    const Matrix4x4& toWorld = transform()->localToWorldMatrix();
    const Matrix4x4& toLocal = transform()->worldToLocalMatrix();
    Vector3 localOrigin = toLocal.MultiplyPoint3x4(ray.origin);
    Vector3 localStep = toLocal.MultiplyVector(ray.direction);
    if (localStep.sqrMagnitude() == 0.0f) return false;
    // Local distances differ from world ones under scale: cast without a limit, then compare
    // the world distance.
    auto local = mesh->Raycast(Ray(localOrigin, localStep), INFINITY);
    if (!local) return false;
    Vector3 point = toWorld.MultiplyPoint3x4(local->point);
    float distance = Vector3::Distance(ray.origin, point);
    if (distance > maxDistance) return false;
    hit.point = point;
    hit.distance = distance;
    hit.normal = toLocal.transpose().MultiplyVector(local->normal).normalized();
    hit.triangleIndex = local->triangleIndex;
    hit.barycentricCoordinate = local->barycentricCoordinate;
    hit.textureCoord = local->textureCoord;
    hit.collider = const_cast<MeshCollider*>(this);
    return true;
}

}  // namespace town::platform
