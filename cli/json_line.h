// SPDX-License-Identifier: MIT
#pragma once
// One JSON Lines object written straight into a text buffer, field by field,
// in the very bytes nlohmann::json::dump(-1, ' ', false, replace) gives for the
// same object: strings unescaped where JSON allows (non-ASCII kept as UTF-8,
// bytes that are not UTF-8 as U+FFFD), numbers in its shortest round-trip form
// ("120.0", "1e+300", "null" for a value that is not finite).
//
// The pieces gather in a small buffer of its own and reach `out` in a few
// appends; everything is in `out` once the writer is gone (or after flush()).
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace cli {

class JsonLine {
public:
    explicit JsonLine(std::string& out) : out_(out) {}
    JsonLine(const JsonLine&) = delete;
    JsonLine& operator=(const JsonLine&) = delete;
    ~JsonLine() { flush(); }

    // "{" ... "}"; objects nest as values of a key.
    void beginObject()
    {
        put('{');
        comma_ = false;
    }
    void endObject()
    {
        put('}');
        comma_ = true;
    }
    // The name of the next value: a plain ASCII literal that needs no escape.
    template <std::size_t Size>
    JsonLine& key(const char (&name)[Size])
    {
        static_assert(Size > 1 && Size < kNumber - 4);
        char* to = room(Size + 3);  // ,"name":
        if (comma_) *to++ = ',';
        *to++ = '"';
        std::memcpy(to, name, Size - 1);
        to += Size - 1;
        *to++ = '"';
        *to++ = ':';
        used_ = static_cast<std::size_t>(to - buffer_);
        comma_ = true;
        return *this;
    }

    // Bytes already in this writer's form, put as they stand: a whole value, or
    // the start of an object up to the end of one of its values (after a key,
    // so that what follows gets its comma).
    void fragment(std::string_view json) { put(json); }

    void string(std::string_view text);
    // A text the caller knows to be printable ASCII without '"' or '\\', so it
    // is written without a look at its bytes.
    void plainString(std::string_view text)
    {
        put('"');
        put(text);
        put('"');
    }
    void number(double value);
    void integer(std::int64_t value);
    void boolean(bool value) { put(value ? std::string_view("true") : std::string_view("false")); }
    void null() { put(std::string_view("null")); }

    // The LF that ends the line; everything is in `out` after it.
    void endLine()
    {
        put('\n');
        flush();
    }
    void flush()
    {
        out_.append(buffer_, used_);
        used_ = 0;
    }

private:
    static constexpr std::size_t kBuffer = 512;
    static constexpr std::size_t kNumber = 64;  // room a number needs

    void put(char c)
    {
        if (used_ == kBuffer) flush();
        buffer_[used_++] = c;
    }
    void put(std::string_view text)
    {
        if (text.size() > kBuffer - used_) return spill(text);
        if (text.empty()) return;  // an empty view may hold no address
        std::memcpy(buffer_ + used_, text.data(), text.size());
        used_ += text.size();
    }
    void spill(std::string_view text);
    // Room for `size` bytes (at most kNumber) at the end of the buffer.
    char* room(std::size_t size)
    {
        if (kBuffer - used_ < size) flush();
        return buffer_ + used_;
    }
    char* numberRoom() { return room(kNumber); }

    std::string& out_;
    std::size_t used_ = 0;
    bool comma_ = false;
    char buffer_[kBuffer];
};

}  // namespace cli
