/*
 * Reads tuning values by key through DynamicVariable, one reader per value type with a default
 * from the caller, and shares one constant table built on first use.
 */
#include "game/tuning/dvr.h"

#include "services/sdk/dynamic_variable.h"

using NobraGames::Talvex::DynamicVariable;

const DVR& DVR::Get() {
    static const DVR values;
    return values;
}

double DVR::ReadDouble(const char* key, double defaultValue) {
    return DynamicVariable<double>::Get(key, defaultValue);
}

std::int64_t DVR::ReadLong(const char* key, std::int64_t defaultValue) {
    return DynamicVariable<std::int64_t>::Get(key, defaultValue);
}

bool DVR::ReadBool(const char* key, bool defaultValue) {
    return DynamicVariable<bool>::Get(key, defaultValue);
}
