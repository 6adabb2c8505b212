#pragma once

#include <optional>
#include <string>

#include "engine/core/log.h"

/// One field of a posted form.
struct FormDataEntry {
    /// A missing value is logged, and taken as empty.
    FormDataEntry(std::string entryKey, const std::optional<std::string>& entryValue, bool isToBeEncrypted)
        : key(std::move(entryKey)), value(entryValue.value_or("")), doEncrypt(isToBeEncrypted) {
        if (!entryValue) engine::LogError("FormDataEntry created with NULL value. Key [{}]", key);
    }

    bool operator==(const FormDataEntry&) const = default;

    std::string key;
    std::string value;
    /// FormDataEncryption scrambles this field.
    bool doEncrypt;
};
