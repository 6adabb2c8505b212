#pragma once

#include "engine/core/ref.h"

/// A weak reference that may be empty. It reads as none once its target is destroyed.
template <class T>
class NullableWeakRef {
public:
    static constexpr const char* LOG_TAG = "[NullableWeakRef] ";

    engine::Ref<T> _pTarget() const { return _ref; }
    void _pTarget(engine::Ref<T> value) { _ref = value; }

private:
    engine::Ref<T> _ref;
};
