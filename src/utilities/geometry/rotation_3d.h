#pragma once

#include <string>

#include "engine/scene/transform.h"

namespace VeltoEngine {

/// A rotation, read and written through its quaternion or one of its axes. Writing an axis keeps the up axis, or the
/// right axis when up is written, as near to what it was as can be.
class IRotation3D {
public:
    virtual ~IRotation3D() = default;
    virtual engine::Quat _pQuaternion() const = 0;
    virtual void _pQuaternion(engine::Quat value) = 0;
    virtual engine::Vec3 _pRight() const = 0;
    virtual void _pRight(engine::Vec3 value) = 0;
    virtual engine::Vec3 _pUp() const = 0;
    virtual void _pUp(engine::Vec3 value) = 0;
    virtual engine::Vec3 _pForward() const = 0;
    virtual void _pForward(engine::Vec3 value) = 0;
};

/// A unit quaternion that keeps its three axes at hand, which makes rotating a vector cheap. Its axes are written as
/// those of IRotation3D are.
class Rotation3d {
public:
    Rotation3d() = default;
    explicit Rotation3d(engine::Quat rotation) { _pQuaternion(rotation); }
    explicit Rotation3d(const engine::Transform& transform) : Rotation3d(transform.Rotation()) {}

    void SetIdentity() { *this = Rotation3d(); }

    engine::Quat _pQuaternion() const { return _quat; }
    void _pQuaternion(engine::Quat value);
    engine::Vec3 _pRight() const { return _right; }
    void _pRight(engine::Vec3 value);
    engine::Vec3 _pUp() const { return _up; }
    void _pUp(engine::Vec3 value);
    engine::Vec3 _pForward() const { return _forward; }
    void _pForward(engine::Vec3 value);

    // The rows of the matrix whose columns are the axes.
    engine::Vec3 _pTransposedRight() const { return InverseRotateVector(engine::RIGHT); }
    engine::Vec3 _pTransposedUp() const { return InverseRotateVector(engine::UP); }
    engine::Vec3 _pTransposedForward() const { return InverseRotateVector(engine::FORWARD); }

    /// Right, up or forward; zero for any other index.
    engine::Vec3 operator[](int i) const;
    /// Component j of axis i. Throws std::out_of_range for a bad j.
    float At(int i, int j) const;

    engine::Vec3 RotateVector(engine::Vec3 v) const { return _right * v.x + _up * v.y + _forward * v.z; }
    engine::Vec3 InverseRotateVector(engine::Vec3 v) const {
        return {glm::dot(_right, v), glm::dot(_up, v), glm::dot(_forward, v)};
    }

    std::string ToString() const;

private:
    void UpdateAxes();

    engine::Vec3 _right{1, 0, 0};
    engine::Vec3 _up{0, 1, 0};
    engine::Vec3 _forward{0, 0, 1};
    engine::Quat _quat;
};

}  // namespace VeltoEngine

/// A scene transform's world rotation as an IRotation3D.
class TransformRotationWrapper : public VeltoEngine::IRotation3D {
public:
    explicit TransformRotationWrapper(engine::Ref<engine::Transform> transform) : _transform(transform) {}

    engine::Quat _pQuaternion() const override { return _transform->Rotation(); }
    void _pQuaternion(engine::Quat value) override { _transform->SetRotation(value); }
    engine::Vec3 _pRight() const override { return _transform->Right(); }
    void _pRight(engine::Vec3 value) override;
    engine::Vec3 _pUp() const override { return _transform->Up(); }
    void _pUp(engine::Vec3 value) override;
    engine::Vec3 _pForward() const override { return _transform->Forward(); }
    void _pForward(engine::Vec3 value) override;

private:
    engine::Ref<engine::Transform> _transform;
};

/// A position and a rotation outside the scene, with no scale.
class SimpleTransform {
public:
    SimpleTransform() = default;
    SimpleTransform(engine::Vec3 position, engine::Quat rotation) : _position(position), _rotation(rotation) {}
    /// Takes the world pose.
    SimpleTransform(const engine::Transform& transform) : _position(transform.Position()), _rotation(transform) {}

    void SetIdentity() { *this = SimpleTransform(); }

    engine::Vec3 position() const { return _position; }
    void position(engine::Vec3 value) { _position = value; }
    engine::Quat rotation() const { return _rotation._pQuaternion(); }
    void rotation(engine::Quat value) { _rotation._pQuaternion(value); }
    engine::Vec3 right() const { return _rotation._pRight(); }
    engine::Vec3 up() const { return _rotation._pUp(); }
    engine::Vec3 forward() const { return _rotation._pForward(); }
    // The axes, as Rotation3d gives them.
    engine::Vec3 operator[](int i) const { return _rotation[i]; }
    float At(int i, int j) const { return _rotation.At(i, j); }

    engine::Vec3 TransformPoint(engine::Vec3 p) const { return _position + TransformDirection(p); }
    engine::Vec3 TransformDirection(engine::Vec3 d) const { return _rotation.RotateVector(d); }
    engine::Vec3 InverseTransformPoint(engine::Vec3 p) const { return InverseTransformDirection(p - _position); }
    engine::Vec3 InverseTransformDirection(engine::Vec3 d) const { return _rotation.InverseRotateVector(d); }

    std::string ToString() const;

private:
    engine::Vec3 _position;
    VeltoEngine::Rotation3d _rotation;
};

namespace MathHelper {

void GetAxesFromQuaternion(engine::Quat quat, engine::Vec3& rightOut, engine::Vec3& upOut, engine::Vec3& forwardOut);
/// Takes pose B, given in the space of pose A, to the space that A is given in.
void CombineTransforms(engine::Vec3 posA, engine::Quat rotA, engine::Vec3 posB, engine::Quat rotB, engine::Vec3& posR,
                       engine::Quat& rotR);
void InvertTransform(engine::Vec3 pos, engine::Quat rot, engine::Vec3& invPos, engine::Quat& invRot);

}  // namespace MathHelper
