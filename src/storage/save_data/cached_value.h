#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <string>

namespace VeltoEngine {

/// What PlayerPrefsValue and SaveDataValue share: a value bound to one key, read on first use and served from
/// memory afterwards. It never notices another's write to the key, and a copy has a cache of its own.
template <class T>
class CachedValue {
public:
    using DGetDefaultValue = std::function<T()>;

    /// A fixed default, or a function that is asked whenever one is needed.
    struct Default {
        Default(std::convertible_to<T> auto value) requires(!std::invocable<decltype(value)>)
            : _defaultValue(std::move(value)) {}
        Default(std::invocable auto function) : _getDefaultValue(std::move(function)) {}

        T _defaultValue{};
        DGetDefaultValue _getDefaultValue;
    };

    T _pDefaultValue() const {
        return _default._getDefaultValue ? _default._getDefaultValue() : _default._defaultValue;
    }

    T _pValue() const {
        if (!_value) _value = Read(_pDefaultValue());
        return *_value;
    }

    /// Skipped when the cache already holds that value, even if it is a default that was never stored.
    void _pValue(const T& value) {
        if (_value == value) return;
        _value = value;
        Write(value);
        if (_saveOnSet) Save();
    }

    void Delete() {
        _value.reset();
        DeleteKey();
        if (_saveOnSet) Save();
    }

protected:
    CachedValue(std::string key, Default defaultValue, bool saveOnSet)
        : _key(std::move(key)), _default(std::move(defaultValue)), _saveOnSet(saveOnSet) {}
    ~CachedValue() = default;

    std::string _key;

private:
    virtual T Read(const T& defaultValue) const = 0;
    virtual void Write(const T& value) = 0;
    virtual void DeleteKey() = 0;
    virtual void Save() = 0;

    mutable std::optional<T> _value;
    Default _default;
    bool _saveOnSet;
};

}  // namespace VeltoEngine
