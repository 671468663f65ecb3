// The pose of a scene object: local position, rotation and scale, and their world values.
#pragma once

#include <cstdint>

#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace town::platform {

class SceneObject;

// Whether a movement is measured in the object's own axes or in world axes.
enum class Space { World, Self };

// Part of its scene object (never apart from it); the parent is the object's parent. The
// local-to-world matrix and its inverse are kept until the pose or a parent's changes (or the
// parent itself does); the other world values are worked out from the chain on every read.
class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject* sceneObject() const { return owner_; }
    // The parent object's transform; null at the top of the scene.
    Transform* parent() const;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position);
    Vector3 position() const;
    void SetPosition(Vector3 position);

    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation);
    Quaternion rotation() const;
    void SetRotation(Quaternion rotation);

    // Euler angles in degrees (see Quaternion::Euler for the order).
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }

    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale);
    // The world scale, ignoring the skew that rotated, unevenly scaled parents give.
    Vector3 lossyScale() const;

    // The world directions of the local +z, +y and +x axes.
    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 up() const { return rotation() * Vector3::up; }
    Vector3 right() const { return rotation() * Vector3::right; }

    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    // Rotates by Euler angles in degrees.
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
    // Turns forward to the world point, up as close to `worldUp` as it can be.
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up);

    // Both stay valid until the next change of this transform or of a parent.
    const Matrix4x4& localToWorldMatrix() const;
    const Matrix4x4& worldToLocalMatrix() const;
    // Names the world matrix now in use: it changes whenever the matrix is worked out again
    // and is never given to another matrix, of this transform or any other, so a value worked
    // out from the pose (a renderer's world bounds) can be kept under it.
    uint64_t worldVersion() const {
        localToWorldMatrix();
        return worldVersion_;
    }
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    // Directions are rotated only; scale does not apply.
    Vector3 TransformDirection(Vector3 direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const {
        return Quaternion::Inverse(rotation()) * direction;
    }

  private:
    friend class SceneObject;

    // The pose or the parent changed: this transform and its descendants work their matrices
    // out again when next read. A transform found already stale stops the walk, as every
    // descendant of a stale transform is stale too (reading one refreshes its parents first).
    void MarkStale();
    void Refresh() const;

    SceneObject* owner_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one;
    mutable Matrix4x4 localToWorld_;
    mutable Matrix4x4 worldToLocal_;
    mutable uint64_t worldVersion_ = 0;
    mutable bool stale_ = true;
    mutable bool inverseStale_ = true;
};

}  // namespace town::platform
