/*
 * Unwraps optionals and references so that a value stands for what it holds, then copies it into a
 * slot of another type. CopyAs does the converting and AssignTo stores its result; for an optional
 * the two call each other, one layer deeper each time.
 */
#include "utilities/reflection/reflected_value.h"

#include <stdexcept>

namespace VeltoEngine {

using engine::TypeInfo;
using engine::TypeKind;

ReflectedValue::ReflectedValue(engine::ValueView view, std::shared_ptr<void> keepAlive) {
    // Optionals may nest. An empty one becomes an empty view, which ends the loop and leaves this
    // value as none.
    while (view && view.type->kind == TypeKind::OPTIONAL) {
        view = view.type->size(view.data) > 0 ? view.type->ElementOf(view.data, 0) : engine::ValueView();
    }
    if (!view) return;
    if (view.type->kind != TypeKind::REFERENCE) {
        _view = view;
        _keepAlive = std::move(keepAlive);
    } else if (engine::Object* target = view.type->target(view.data)) {
        *this = *target;
    }
}

std::shared_ptr<void> ReflectedValue::Create(const TypeInfo& type) {
    if (!type.create || !type.assign) throw std::invalid_argument(type.fullName + " cannot be copied");
    return type.create();
}

const TypeInfo& ReflectedValue::Type() const {
    if (!_view) throw std::invalid_argument("None has no type");
    return *_view.type;
}

std::string ReflectedValue::ToString() const {
    if (!_view) return "";
    if (_object) return _object->ToString();
    return Type().toText ? Type().toText(Data()) : Type().fullName;
}

std::shared_ptr<void> ReflectedValue::CopyAs(const TypeInfo& type) const {
    std::shared_ptr<void> copy = Create(type);
    if (!_view) return copy;
    // Compares the ids themselves, since two descriptions of one type need not share a pointer.
    if (*type.id == *Type().id) {
        type.assign(copy.get(), Data());
    } else if (type.kind == TypeKind::OPTIONAL) {
        type.resize(copy.get(), 1);
        AssignTo(type.ElementOf(copy.get(), 0));
    } else if (type.kind != TypeKind::REFERENCE || !_object || !type.bind(copy.get(), _object.Get())) {
        throw std::invalid_argument(type.fullName + " cannot hold " + Type().fullName);
    }
    return copy;
}

void ReflectedValue::AssignTo(engine::ValueView slot) const {
    // The copy is finished before the slot changes: a type that does not fit throws with the slot
    // untouched, and a source inside the slot is read before it is overwritten.
    const std::shared_ptr<void> copy = CopyAs(*slot.type);
    slot.type->assign(slot.data, copy.get());
}

const TypeInfo& HeldType(const TypeInfo& type) {
    if (type.kind == TypeKind::OPTIONAL) return HeldType(type.element());
    if (type.kind != TypeKind::REFERENCE) return type;
    const TypeInfo* target = engine::FindType(engine::TypeName(*type.targetId));
    return target ? *target : type;
}

}  // namespace VeltoEngine
