/*
 * Converts between a quaternion and its three axes, and combines or inverts poses. Writing an axis
 * builds a whole new quaternion from it and one current axis, then goes through the quaternion
 * setter, which in Rotation3d also refreshes the stored axes.
 */
#include "utilities/geometry/rotation_3d.h"

#include <stdexcept>

#include <fmt/format.h>

using engine::Quat;
using engine::Vec3;

namespace {

// Right x up gives forward, as (1,0,0) x (0,1,0) = (0,0,1). Up is then recomputed to be square to
// both. `right` must not be parallel to `currentUp`, or the cross product is zero.
Quat WithRight(Vec3 right, Vec3 currentUp) {
    const Vec3 forward = glm::cross(right, currentUp);
    return engine::LookRotation(forward, glm::cross(forward, right));
}

Quat WithUp(Vec3 up, Vec3 currentRight) {
    return engine::LookRotation(glm::cross(currentRight, up), up);
}

std::string Text(Vec3 v) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

}  // namespace

namespace VeltoEngine {

void Rotation3d::_pQuaternion(Quat value) {
    _quat = value;
    UpdateAxes();
}

void Rotation3d::_pRight(Vec3 value) {
    _pQuaternion(WithRight(value, _up));
}

void Rotation3d::_pUp(Vec3 value) {
    _pQuaternion(WithUp(value, _right));
}

void Rotation3d::_pForward(Vec3 value) {
    _pQuaternion(engine::LookRotation(value, _up));
}

Vec3 Rotation3d::operator[](int i) const {
    switch (i) {
        case 0: return _right;
        case 1: return _up;
        case 2: return _forward;
        default: return {};
    }
}

float Rotation3d::At(int i, int j) const {
    if (j < 0 || j >= Vec3::length()) throw std::out_of_range(fmt::format("A vector has no component {}", j));
    // Only j is checked. A bad i picks the zero vector and so gives 0.
    return (*this)[i][j];
}

std::string Rotation3d::ToString() const {
    return fmt::format("[{0},{1},{2}]", Text(_right), Text(_up), Text(_forward));
}

void Rotation3d::UpdateAxes() {
    MathHelper::GetAxesFromQuaternion(_quat, _right, _up, _forward);
}

}  // namespace VeltoEngine

void TransformRotationWrapper::_pRight(Vec3 value) {
    _pQuaternion(WithRight(value, _pUp()));
}

void TransformRotationWrapper::_pUp(Vec3 value) {
    _pQuaternion(WithUp(value, _pRight()));
}

void TransformRotationWrapper::_pForward(Vec3 value) {
    _pQuaternion(engine::LookRotation(value, _pUp()));
}

std::string SimpleTransform::ToString() const {
    return fmt::format("[{0},{1},{2},{3}]", Text(right()), Text(up()), Text(forward()), Text(_position));
}

namespace MathHelper {

void GetAxesFromQuaternion(Quat quat, Vec3& rightOut, Vec3& upOut, Vec3& forwardOut) {
    // The columns of the matrix are the rotated unit axes, and glm indexes by column.
    const glm::mat3 axes = glm::mat3_cast(quat);
    rightOut = axes[0];
    upOut = axes[1];
    forwardOut = axes[2];
}

void CombineTransforms(Vec3 posA, Quat rotA, Vec3 posB, Quat rotB, Vec3& posR, Quat& rotR) {
    // B's offset is turned by A before A's position is added. Inputs are taken by value, so the
    // results may be written over them.
    posR = posA + rotA * posB;
    rotR = rotA * rotB;
}

void InvertTransform(Vec3 pos, Quat rot, Vec3& invPos, Quat& invRot) {
    invRot = glm::inverse(rot);
    // Undoing p = rot * q + pos gives q = invRot * (p - pos), hence the rotated, negated position.
    invPos = invRot * -pos;
}

}  // namespace MathHelper
