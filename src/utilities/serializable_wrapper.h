#pragma once

#include <boost/describe.hpp>

#include "engine/assets/asset.h"

namespace VeltoEngine {

/// An asset that holds one settings record. Derive a named class from it, and describe and register that.
template <class T>
class SerializableWrapper : public engine::Asset {
public:
    const T& _pData() const { return _data; }

private:
    T _data{};

    BOOST_DESCRIBE_CLASS(SerializableWrapper, (engine::Asset), (), (), (_data))
};

}  // namespace VeltoEngine
