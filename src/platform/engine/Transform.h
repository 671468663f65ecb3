// The pose of a scene object: local position, rotation and scale, and their world values.
#pragma once

#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace town::platform {

class SceneObject;

// Whether a movement is measured in the object's own axes or in world axes.
enum class Space { World, Self };

// Part of its scene object (never apart from it); the parent is the object's parent. World
// values are worked out from the chain of parents on every read.
class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject* sceneObject() const { return owner_; }
    // The parent object's transform; null at the top of the scene.
    Transform* parent() const;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position) { localPosition_ = position; }
    Vector3 position() const;
    void SetPosition(Vector3 position);

    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation) { localRotation_ = rotation.normalized(); }
    Quaternion rotation() const;
    void SetRotation(Quaternion rotation);

    // Euler angles in degrees (see Quaternion::Euler for the order).
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }

    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) { localScale_ = scale; }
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

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    // Directions are rotated only; scale does not apply.
    Vector3 TransformDirection(Vector3 direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const {
        return Quaternion::Inverse(rotation()) * direction;
    }

  private:
    SceneObject* owner_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one;
};

}  // namespace town::platform
