#pragma once

namespace engine {

/// The process's one T, made on first use and never destroyed, so that it is safe to use from the constructor or
/// destructor of any static object.
template <class T>
T& Lasting() {
    static T* const instance = new T;
    return *instance;
}

}  // namespace engine
