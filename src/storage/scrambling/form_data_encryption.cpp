#include "storage/scrambling/form_data_encryption.h"

#include <algorithm>

#include "engine/text/unicode.h"
#include "storage/simple_data_serializer.h"

namespace {

const SimpleDataSerializer _queryStringParser(u'&', u'=', "");

void ConvertInPlace(std::vector<FormDataEntry>& formData, const BasicEncryption::KeyOverride& key,
                    decltype(BasicEncryption::EncryptImmediateFast) convert) {
    for (FormDataEntry& entry : formData) {
        if (!entry.doEncrypt) continue;
        entry.key = convert(entry.key, key);
        entry.value = convert(entry.value, key);
    }
}

}  // namespace

FormDataEncryption::FormDataEncryption(std::shared_ptr<DownloadRequest> downloadRequest, Completion onComplete)
    : request(std::move(downloadRequest)), _onComplete(std::move(onComplete)) {
    Continue();
}

void FormDataEncryption::Continue() {
    BasicEncryption& scrambler = BasicEncryption::Instance();
    while (_changeIndex < std::ssize(request->formData)) {
        if (!request->formData[_changeIndex].doEncrypt) {
            ++_changeIndex;
            continue;
        }
        // A busy scrambler would hand the plain text back.
        if (engine::Utf16Length(CurrentText()) > BasicEncryption::CHARACTER_THRESHOLD && !scrambler.IsBusy()) {
            return scrambler.encrypt(CurrentText(), [pass = *this](const std::string& scrambled) mutable {
                if (pass.Accept(scrambled)) pass.Continue();
            });
        }
        if (!Accept(scrambler.encryptImmediate(CurrentText()))) return;
    }
    if (_onComplete) _onComplete(*request);
}

std::string& FormDataEncryption::CurrentText() const {
    FormDataEntry& entry = request->formData.at(_changeIndex);
    return _isAtValue ? entry.value : entry.key;
}

bool FormDataEncryption::Accept(const std::string& scrambled) {
    if (scrambled.empty() && !CurrentText().empty()) {
        engine::LogError("Uh oh. Encryption failed!");
        return false;
    }
    CurrentText() = scrambled;
    if (_isAtValue) ++_changeIndex;
    _isAtValue = !_isAtValue;
    return true;
}

void FormDataEncryption::EncryptImmediate(std::vector<FormDataEntry>& formData,
                                          const BasicEncryption::KeyOverride& encryptionKeyOverride,
                                          const SingleEntryKey& singleEncryptedEntryKey) {
    if (!singleEncryptedEntryKey) {
        return ConvertInPlace(formData, encryptionKeyOverride, BasicEncryption::EncryptImmediateFast);
    }
    std::string query;
    for (const FormDataEntry& entry : formData) {
        if (entry.doEncrypt) query += entry.key + "=" + engine::EscapeUrl(entry.value) + "&";
    }
    if (query.empty()) return;
    std::erase_if(formData, [](const FormDataEntry& entry) { return entry.doEncrypt; });
    formData.emplace_back(*singleEncryptedEntryKey, BasicEncryption::EncryptImmediateFast(query, encryptionKeyOverride),
                          true);
}

void FormDataEncryption::DecryptImmediate(std::vector<FormDataEntry>& formData,
                                          const BasicEncryption::KeyOverride& encryptionKeyOverride,
                                          const SingleEntryKey& singleEncryptedEntryKey) {
    if (!singleEncryptedEntryKey) {
        return ConvertInPlace(formData, encryptionKeyOverride, BasicEncryption::DecryptImmediateFast);
    }
    const auto carrier = std::ranges::find(formData, *singleEncryptedEntryKey, &FormDataEntry::key);
    if (carrier == formData.end()) return;
    std::string query = BasicEncryption::DecryptImmediateFast(carrier->value, encryptionKeyOverride);
    formData.erase(carrier);
    if (query.ends_with('&')) query.pop_back();
    if (query.empty()) return;
    _queryStringParser.DeserializePairs(query, {}, [&](int, const std::string& key, const auto& value) {
        formData.emplace_back(key, engine::UnescapeUrl(value.value_or("")), true);
    });
}
