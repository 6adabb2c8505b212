#include "storage/scrambling/basic_encryption.h"

#include <algorithm>
#include <array>
#include <random>

#include "engine/math/random.h"
#include "engine/reflection/type_of.h"
#include "engine/text/unicode.h"

ENGINE_REGISTER(BasicEncryptionSettings);

namespace {

constexpr std::u16string_view bases = u"0123456789ABCDEF";
constexpr unsigned RADIX = bases.size();
constexpr int GROUP_DIGITS = 4;
/// A filler stands before the third digit, and before every third from there on.
constexpr int FIRST_FILLER = 2;
constexpr int DIGITS_PER_FILLER = 3;

const BasicEncryptionSettings& Settings() {
    return *BasicEncryptionSettings::_pInstance();
}

/// One scrambling or unscrambling: four passes over the text, done one element at a time.
class Conversion {
public:
    static Conversion Scramble(std::string_view input, const BasicEncryption::KeyOverride& key) {
        Conversion work(
            input, key,
            {{{&Conversion::WriteGroup}, {&Conversion::AddFiller}, {&Conversion::Reverse}, {&Conversion::ToLetter}}});
        work._fillers.seed(engine::random::Range(0, std::numeric_limits<int>::max()));
        return work;
    }

    static Conversion Unscramble(std::string_view input, const BasicEncryption::KeyOverride& key) {
        Conversion work(input, key,
                        {{{&Conversion::ToDigit},
                          {&Conversion::Reverse},
                          {&Conversion::DropFiller},
                          {&Conversion::ReadGroup, GROUP_DIGITS}}});
        if (!work.IsScrambledText()) work._from.clear();
        return work;
    }

    bool IsDone() const { return _from.empty() || _pass == _passes.size(); }
    std::string Result() const { return engine::ToUtf8(_from); }

    std::string RunAtOnce() {
        while (!IsDone()) Step();
        return Result();
    }

    engine::Routine RunOverFrames() {
        while (!IsDone()) {
            const bool isTimeToRest = _index % std::max(BasicEncryption::CHARACTER_THRESHOLD, 1) == 0;
            Step();
            if (isTimeToRest) co_await engine::NextFrame();
        }
    }

private:
    struct Pass {
        void (Conversion::*convert)();
        int stride = 1;
    };
    using Passes = std::array<Pass, 4>;

    Conversion(std::string_view input, const BasicEncryption::KeyOverride& keyOverride, const Passes& passes)
        : _passes(passes) {
        const std::string key = keyOverride.value_or(Settings().keyDefault);
        if (!BasicEncryption::IsEncryptionKeyValid(key) || Settings().addend <= 0) {
            engine::LogError(
                "[BasicEncryption] The key must be 16 different lower-case letters, and the addend positive");
            return;
        }
        _key = engine::ToUtf16(key);
        _from = engine::ToUtf16(input);
    }

    int Length() const { return static_cast<int>(_from.size()); }

    bool IsScrambledText() const {
        const int fillers = (Length() + DIGITS_PER_FILLER - FIRST_FILLER) / (DIGITS_PER_FILLER + 1);
        return (Length() - fillers) % GROUP_DIGITS == 0 && _from.find_first_not_of(_key) == _from.npos;
    }

    void Step() {
        (this->*_passes[_pass].convert)();
        _index += _passes[_pass].stride;
        if (_index < Length()) return;
        _from = std::exchange(_to, {});
        _index = 0;
        ++_pass;
    }

    void WriteGroup() { _to += BasicEncryption::GetEncryptedHexString(_from, _index); }
    void ReadGroup() { _to += BasicEncryption::GetDecryptedHexString2(_from, Length(), _index); }
    void Reverse() { _to += _from[Length() - 1 - _index]; }
    void ToLetter() { _to += _key[bases.find(_from[_index])]; }
    void ToDigit() { _to += bases[_key.find(_from[_index])]; }

    void AddFiller() {
        if (_index % DIGITS_PER_FILLER == FIRST_FILLER) _to += bases[_fillers() % RADIX];
        _to += _from[_index];
    }

    void DropFiller() {
        if (_index % (DIGITS_PER_FILLER + 1) != FIRST_FILLER) _to += _from[_index];
    }

    Passes _passes;
    size_t _pass = 0;
    int _index = 0;
    std::u16string _key;
    std::u16string _from;
    std::u16string _to;
    std::minstd_rand _fillers;
};

}  // namespace

BasicEncryption& BasicEncryption::Instance() {
    if (!instance) {
        instance = engine::SceneObject::Create("BasicEncryption").AddComponent<BasicEncryption>();
        instance->Owner().KeepAcrossLoads();
    }
    return *instance;
}

bool BasicEncryption::IsEncryptionKeyValid(std::string_view key) {
    const auto isLoneLetter = [key](char c) { return c >= 'a' && c <= 'z' && std::ranges::count(key, c) == 1; };
    return key.size() == RADIX && std::ranges::all_of(key, isLoneLetter);
}

std::string BasicEncryption::EncryptImmediateFast(std::string_view input, const KeyOverride& keyOverride) {
    return Conversion::Scramble(input, keyOverride).RunAtOnce();
}

std::string BasicEncryption::DecryptImmediateFast(std::string_view input, const KeyOverride& keyOverride) {
    return Conversion::Unscramble(input, keyOverride).RunAtOnce();
}

void BasicEncryption::encrypt(std::string input, ReturnFunction returnOnComplete) {
    if (!TryBeginJob("encrypt", input, returnOnComplete)) return;
    returnOnEncryptionComplete = std::move(returnOnComplete);
    StartRoutine(Encrypt(std::move(input)));
}

void BasicEncryption::decrypt(std::string input, ReturnFunction returnOnComplete) {
    if (!TryBeginJob("decrypt", input, returnOnComplete)) return;
    returnOnDecryptionComplete = std::move(returnOnComplete);
    StartRoutine(Decrypt(std::move(input)));
}

engine::Routine BasicEncryption::Encrypt(std::string input) {
    Conversion work = Conversion::Scramble(input, std::nullopt);
    co_await work.RunOverFrames();
    Instance().encrpytionComplete(work.Result());
}

engine::Routine BasicEncryption::Decrypt(std::string input) {
    Conversion work = Conversion::Unscramble(input, std::nullopt);
    co_await work.RunOverFrames();
    Instance().decrpytionComplete(work.Result());
}

bool BasicEncryption::TryBeginJob(std::string_view verb, const std::string& input,
                                  const ReturnFunction& returnOnComplete) {
    if (!std::exchange(_isBusy, true)) return true;
    engine::LogError("[BasicEncryption] Can not {} because busy!", verb);
    if (returnOnComplete) returnOnComplete(input);
    return false;
}

void BasicEncryption::EndJob(ReturnFunction& returnOnComplete, const std::string& result) {
    _isBusy = false;
    if (const ReturnFunction callback = std::exchange(returnOnComplete, nullptr)) callback(result);
}

std::u16string BasicEncryption::GetEncryptedHexString(std::u16string_view input, int idx) {
    unsigned sum = static_cast<unsigned>(Settings().addend) + input.at(input.size() - 1 - idx) + idx;
    std::u16string group(GROUP_DIGITS, 0);
    for (auto digit = group.rbegin(); digit != group.rend(); ++digit, sum /= RADIX) *digit = bases[sum % RADIX];
    return group;
}

char16_t BasicEncryption::GetDecryptedHexString(std::u16string_view input, int idx) {
    size_t sum = 0;
    for (const char16_t digit : input) sum = sum * RADIX + bases.find(digit);
    return static_cast<char16_t>(sum - idx / GROUP_DIGITS - Settings().addend);
}

char16_t BasicEncryption::GetDecryptedHexString2(std::u16string_view buffer, int charCount, int idx) {
    const int start = charCount - idx - GROUP_DIGITS;
    return GetDecryptedHexString(buffer.substr(start, GROUP_DIGITS), start);
}
