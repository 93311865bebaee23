#pragma once
// Writes JSON text piece by piece into its own buffer: compact or indented by four spaces, and
// optionally validating that the pieces make one JSON value (a property name before each
// value in an object, ends that match their starts). A piece that would break the text is
// refused: the call returns false and error() says why; nothing throws.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class JsonWriter {
  public:
    explicit JsonWriter(bool prettyPrint = false, bool validate = true)
        : prettyPrint_(prettyPrint), validate_(validate) {}

    bool WriteObjectStart();
    bool WriteObjectEnd();
    bool WriteArrayStart();
    bool WriteArrayEnd();
    bool WritePropertyName(std::string_view name);
    bool Write(bool value);
    bool Write(int value);
    bool Write(std::int64_t value);
    bool Write(std::uint64_t value);
    bool Write(double value);
    bool Write(std::string_view text);
    bool Write(const char* text) { return Write(std::string_view(text)); }
    bool WriteNull();

    const std::string& text() const { return text_; }
    const std::string& error() const { return error_; }
    // True when no object or array is left open.
    bool IsComplete() const { return scopes_.empty(); }

  private:
    struct Scope {
        bool isObject;
        bool empty = true;
        bool hasName = false;
    };
    bool BeforeValue();
    bool Refuse(std::string message);
    void NewLine();
    bool Raw(std::string_view token);
    bool Open(bool isObject);
    bool Close(bool isObject);

    bool prettyPrint_;
    bool validate_;
    bool rootWritten_ = false;
    std::vector<Scope> scopes_;
    std::string text_;
    std::string error_;
};

}  // namespace platform
