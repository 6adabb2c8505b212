#pragma once

#include <functional>
#include <optional>
#include <string>

#include "framework/velto_scriptable_singleton.h"

/// What both ends of a scrambled exchange must agree on.
class BasicEncryptionSettings : public VeltoScriptableSingleton<BasicEncryptionSettings> {
public:
    /// 16 different lower-case letters, which stand for the hexadecimal digits.
    std::string keyDefault;
    /// A small positive number that is added to every character's code.
    int addend = 0;

    BOOST_DESCRIBE_CLASS(BasicEncryptionSettings, (engine::Asset), (keyDefault, addend), (), ())
};

/// Turns a text into a longer one of lower-case letters, and back. It hides a text from a glance, and is no cipher.
/// A bad key or addend logs an error and gives the empty text; so, silently, does a text that no scrambling made.
class BasicEncryption : public engine::Component {
public:
    using ReturnFunction = std::function<void(const std::string&)>;
    /// None for the key of the settings.
    using KeyOverride = std::optional<std::string>;

    /// How many elements the jobs handle in a frame, and the length from which a text is worth a job.
    static inline int CHARACTER_THRESHOLD = 200;

    static BasicEncryption& Instance();
    static bool IsEncryptionKeyValid(std::string_view key);

    static std::string EncryptImmediateFast(std::string_view input, const KeyOverride& keyOverride = {});
    static std::string DecryptImmediateFast(std::string_view input, const KeyOverride& keyOverride = {});
    std::string encryptImmediate(std::string_view input) const { return EncryptImmediateFast(input); }

    // Jobs that are spread over frames. While one runs, another logs an error and is answered with its own input.
    void encrypt(std::string input, ReturnFunction returnOnComplete);
    void decrypt(std::string input, ReturnFunction returnOnComplete);
    bool IsBusy() const { return _isBusy; }

    /// The four digits for the character that lies `idx` before the last. A sum too large for them wraps round.
    static std::u16string GetEncryptedHexString(std::u16string_view input, int idx);
    /// The character of four digits that stood at the digit offset `idx`.
    static char16_t GetDecryptedHexString(std::u16string_view input, int idx);
    /// The character of the group that ends `idx` digits before the end of the first `charCount`.
    static char16_t GetDecryptedHexString2(std::u16string_view buffer, int charCount, int idx);

private:
    static engine::Routine Encrypt(std::string input);
    static engine::Routine Decrypt(std::string input);
    void encrpytionComplete(const std::string& result) { EndJob(returnOnEncryptionComplete, result); }
    void decrpytionComplete(const std::string& result) { EndJob(returnOnDecryptionComplete, result); }
    bool TryBeginJob(std::string_view verb, const std::string& input, const ReturnFunction& returnOnComplete);
    void EndJob(ReturnFunction& returnOnComplete, const std::string& result);

    static inline engine::Ref<BasicEncryption> instance;

    ReturnFunction returnOnEncryptionComplete;
    ReturnFunction returnOnDecryptionComplete;
    bool _isBusy = false;
};
