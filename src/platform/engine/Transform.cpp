/*
 * Keeps a local pose and derives world values from it through the chain of parents. Setters end in
 * the local ones, which call MarkStale to flag this transform and its descendants. The matrices
 * are rebuilt when next read, parents first, and each rebuild takes a new number from a shared
 * counter. Positions, rotations and point conversions do not use the matrices but recurse up the
 * parents.
 */
#include "platform/engine/Transform.h"

#include "platform/engine/SameBits.h"
#include "platform/engine/SceneObject.h"

namespace town::platform {

namespace {

// Numbers for world matrices, shared by every transform so that none is ever used twice.
uint64_t gWorldVersions = 0;

// Component-wise a / b, where a zero scale axis maps to 0 instead of infinity.
Vector3 DivideScale(Vector3 a, Vector3 b) {
    auto div = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
    return Vector3(div(a.x, b.x), div(a.y, b.y), div(a.z, b.z));
}

}  // namespace

void Transform::SetLocalPosition(Vector3 position) {
    // Setting the value already held keeps the matrices and the world version, so results cached
    // under that version stay usable.
    if (SameBits(position, localPosition_)) return;
    localPosition_ = position;
    MarkStale();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    // Normalised before the comparison, because the stored value was normalised too.
    rotation = rotation.normalized();
    if (SameBits(rotation, localRotation_)) return;
    localRotation_ = rotation;
    MarkStale();
}

void Transform::SetLocalScale(Vector3 scale) {
    if (SameBits(scale, localScale_)) return;
    localScale_ = scale;
    MarkStale();
}

void Transform::MarkStale() {
    if (stale_) return;
    stale_ = true;
    inverseStale_ = true;
    // The draw lists read the matrix again, which makes it fresh: until then no later change
    // need tell them.
    owner_->RenderersChanged();
    for (const SceneObjectPtr& child : owner_->children()) child->transform().MarkStale();
}

void Transform::Refresh() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    Transform* p = parent();
    localToWorld_ = p ? p->localToWorldMatrix() * local : local;
    // Incremented first, so a built matrix gets 1 or more and the initial 0 stays distinct.
    worldVersion_ = ++gWorldVersions;
    stale_ = false;
    inverseStale_ = true;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (stale_) Refresh();
    return localToWorld_;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
    // Read first: a refresh in this call sets inverseStale_, which the test below must see.
    const Matrix4x4& toWorld = localToWorldMatrix();
    if (inverseStale_) {
        worldToLocal_ = toWorld.inverse();
        inverseStale_ = false;
    }
    return worldToLocal_;
}

Transform* Transform::parent() const {
    SceneObject* p = owner_->parentObject();
    return p ? &p->transform() : nullptr;
}

Vector3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 position) {
    Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const {
    Transform* p = parent();
    return p ? (p->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::SetRotation(Quaternion rotation) {
    Transform* p = parent();
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(p ? Quaternion::Inverse(p->rotation()) * rotation : rotation);
}

Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    if (relativeTo == Space::Self) translation = TransformDirection(translation);
    SetPosition(position() + translation);
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes, on the left about the
        // world's.
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(degrees, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
    }
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    Vector3 direction = worldPosition - position();
    // The limit is on the squared length: a target within about 1e-6 units gives no usable
    // direction, and the rotation is kept.
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Vector3 Transform::TransformPoint(Vector3 point) const {
    // Scale, then rotate, then move: unrotated, with scale 2 and position 5, a coordinate of 3
    // becomes 5 + 2 * 3 = 11.
    Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, point);
    Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    Transform* p = parent();
    Vector3 inParent = p ? p->InverseTransformPoint(point) : point;
    // Undoes those steps in reverse, (11 - 5) / 2 = 3; an axis with zero scale gives 0.
    return DivideScale(Quaternion::Inverse(localRotation_) * (inParent - localPosition_),
                       localScale_);
}

}  // namespace town::platform
