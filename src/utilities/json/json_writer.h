#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Appends JSON to a text, one token at a time.
class JsonWriter {
public:
    struct Options {
        /// A call out of order throws JsonError and writes nothing.
        bool validate = true;
        bool prettyPrint = false;
    };

    /// `text` must outlive the writer.
    JsonWriter(std::string& text, Options options) : _text(text), _options(options) {}

    void WriteObjectStart() { Open(Scope::OBJECT, '{'); }
    void WriteObjectEnd() { Close(Scope::OBJECT, '}'); }
    void WriteArrayStart() { Open(Scope::ARRAY, '['); }
    void WriteArrayEnd() { Close(Scope::ARRAY, ']'); }
    void WritePropertyName(std::string_view name);

    void WriteNull() { WriteToken("null"); }
    void Write(bool boolean) { WriteToken(boolean ? "true" : "false"); }
    void Write(int number) { WriteToken(std::to_string(number)); }
    void Write(std::int64_t number) { WriteToken(std::to_string(number)); }
    void Write(std::uint64_t number) { WriteToken(std::to_string(number)); }
    /// Always with a point or an exponent, so that it reads back as a double. NaN and the infinities become null.
    void Write(double number);
    /// A decimal amount, to 18 significant digits.
    void Write(long double number);
    void Write(std::string_view str);
    void Write(const char* str) { Write(std::string_view(str)); }

private:
    enum class Scope { TOP, OBJECT, ARRAY };

    struct Level {
        Scope scope;
        bool isEmpty = true;
    };

    void Open(Scope scope, char bracket);
    void Close(Scope scope, char bracket);
    void WriteToken(std::string_view token);
    void BeginItem();
    void BreakLine();
    void Expect(bool isInOrder, const char* problem) const;

    std::string& _text;
    Options _options;
    std::vector<Level> _levels{{Scope::TOP}};
    bool _isValueDue = false;
};
