// SPDX-License-Identifier: MIT
#pragma once
// One JSON Lines object written straight into a text buffer, field by field,
// in the bytes nlohmann::json::dump(-1, ' ', false, replace) gives for the
// same object: strings unescaped where JSON allows (non-ASCII kept as UTF-8,
// bytes that are not UTF-8 as U+FFFD), numbers in its layout ("120.0", "1e+300",
// "null" for a value that is not finite). The numbers' digits are the shortest
// that read back to the value, as std::to_chars gives them (the usual results
// found by the writer itself, far quicker, to the same digit); where the serializer's own
// search stops at other digits of as many places that read back to the same
// double, the last digit may differ from its dump.
//
// The pieces gather in a small buffer of its own and reach `out` in a few
// appends; everything is in `out` once the writer is gone (or after flush()).
#include <bit>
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
    // The same for bytes known to be at most kShort.
    void shortFragment(std::string_view json)
    {
        copyShort(room(kShort), json);
        used_ += json.size();
    }
    // The same for a literal of the caller's (`{"text":`, `,"value":`), copied
    // in a block of its known size.
    template <std::size_t Size>
    void literal(const char (&json)[Size])
    {
        static_assert(Size > 1 && Size <= kNumber);
        std::memcpy(room(Size - 1), json, Size - 1);
        used_ += Size - 1;
    }

    void string(std::string_view text)
    {
        // A short plain text (the numbers typed into a case) without a call.
        if (kPlainRoom <= kBuffer - used_) {
            if (char* const end = plainString(buffer_ + used_, text)) {
                used_ = static_cast<std::size_t>(end - buffer_);
                return;
            }
        }
        anyString(text);
    }
    void number(double value);
    void integer(std::int64_t value);
    void boolean(bool value) { put(value ? std::string_view("true") : std::string_view("false")); }
    void null() { put(std::string_view("null")); }

    // Writing straight into the line, for a run of pieces whose size is known
    // to be at most `size` (at most kBuffer): they go from the pointer given
    // back, and done() takes them up to where they end (a value: what follows
    // gets its comma).
    char* reserve(std::size_t size) { return room(size); }
    void done(char* end)
    {
        used_ = static_cast<std::size_t>(end - buffer_);
        comma_ = true;
    }
    // A literal, at `to`; where it ends.
    template <std::size_t Size>
    static char* copyLiteral(char* to, const char (&text)[Size])
    {
        std::memcpy(to, text, Size - 1);
        return to + Size - 1;
    }
    // A number as number() writes it, at `to` with room for kNumber bytes;
    // where it ends. The shortest digits that read back to the value (those of
    // std::to_chars: whole numbers, short decimals and the results between
    // 2^-11 and 10^15 found on their own), laid out as the serializer lays out its own:
    //   120 -> "120.0"   120.16666666666667 -> "120.16666666666667"   0.00125 -> "0.00125"
    //   1e15 -> "1e+15"   0.00001 -> "1e-05"   -0.0 -> "-0.0"   NaN, infinity -> "null"
    static constexpr std::size_t kNumber = 64;
    static char* writeNumber(char* to, double value);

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

    // Copies a text of at most kShort bytes in two blocks of a fixed size that
    // overlap as needed, reading and writing only its own bytes.
    static constexpr std::size_t kShort = 32;
    __attribute__((always_inline)) static void copyShort(char* to, std::string_view text)
    {
        const char* from = text.data();
        const std::size_t size = text.size();
        if (size >= 16) {
            std::memcpy(to, from, 16);
            std::memcpy(to + size - 16, from + size - 16, 16);
        } else if (size >= 8) {
            std::memcpy(to, from, 8);
            std::memcpy(to + size - 8, from + size - 8, 8);
        } else if (size >= 4) {
            std::memcpy(to, from, 4);
            std::memcpy(to + size - 4, from + size - 4, 4);
        } else if (size != 0) {
            to[0] = from[0];
            to[size / 2] = from[size / 2];
            to[size - 1] = from[size - 1];
        }
    }

    // Printable ASCII other than the quote and the backslash goes out as it
    // is. Eight bytes at a time: a word whose bytes are all plain has no byte
    // below 0x20 and none with its high bit, and no byte equal to '"' or '\\'
    // (a subtraction borrows only from a byte that is below the one
    // subtracted, so there is no false alarm).
    __attribute__((always_inline)) static bool plainWord(std::uint64_t word)
    {
        constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHigh = 0x8080808080808080ULL;
        const std::uint64_t quote = word ^ (kOnes * '"'), backslash = word ^ (kOnes * '\\');
        const std::uint64_t low = (word - kOnes * 0x20) | word;
        return ((low | ((quote - kOnes) & ~quote) | ((backslash - kOnes) & ~backslash)) & kHigh) == 0;
    }

    // A text as its JSON string at `to` (room for kPlainRoom bytes), when it is
    // plain and at most 16 bytes: where it ends, or nullptr (what was written is
    // left unused). Checked in words held in registers, then stored.
    static constexpr std::size_t kPlainRoom = 1 + 16 + 1;
    __attribute__((always_inline)) static char* plainString(char* to, std::string_view text)
    {
        const std::size_t size = text.size();
        if (size > 16) return nullptr;
        const std::uint64_t first = filledWord(text.data(), size < 8 ? size : 8);
        const std::uint64_t second = size > 8 ? filledWord(text.data() + 8, size - 8) : kFill;
        if (!plainWord(first) || !plainWord(second)) return nullptr;
        *to = '"';
        storeWord(to + 1, first);
        storeWord(to + 9, second);
        to[1 + size] = '"';
        return to + size + 2;
    }

    // A word's bytes at `to`, its lowest byte first; and read back so.
    template <typename Word>
    static void storeWord(char* to, Word word)
    {
        if constexpr (std::endian::native == std::endian::big) word = swapped(word);
        std::memcpy(to, &word, sizeof word);
    }
    template <typename Word>
    static Word loadWord(const char* from)
    {
        Word word;
        std::memcpy(&word, from, sizeof word);
        if constexpr (std::endian::native == std::endian::big) word = swapped(word);
        return word;
    }

private:
    static constexpr std::size_t kBuffer = 1024;
    // The serializer's whole numbers: "120.0" below 10^15.
    static constexpr int kMostWholeDigits = 15;
    static constexpr std::uint64_t kFill = 0x6161616161616161ULL;  // "aaaaaaaa": plain bytes after a text

    static std::uint64_t swapped(std::uint64_t word) { return __builtin_bswap64(word); }
    static std::uint32_t swapped(std::uint32_t word) { return __builtin_bswap32(word); }

    // The bytes of a text of at most eight, in a word (the first byte lowest),
    // with plain bytes after them: read in at most two loads of a fixed size
    // that overlap as needed, never past the text.
    __attribute__((always_inline)) static std::uint64_t filledWord(const char* from, std::size_t size)
    {
        std::uint64_t word;
        if (size >= 4) {
            // Where the two overlap they hold the same bytes.
            const std::uint64_t high =
                size == 8 ? loadWord<std::uint64_t>(from) : loadWord<std::uint32_t>(from + size - 4);
            word = size == 8 ? high : loadWord<std::uint32_t>(from) | (high << (8 * (size - 4)));
        } else if (size != 0) {
            auto byte = [from](std::size_t at) { return std::uint64_t{static_cast<unsigned char>(from[at])}; };
            word = byte(0) | (byte(size / 2) << (8 * (size / 2))) | (byte(size - 1) << (8 * (size - 1)));
        } else {
            return kFill;
        }
        if (size == 8) return word;
        const std::uint64_t kept = (std::uint64_t{1} << (8 * size)) - 1;
        return (word & kept) | (kFill & ~kept);
    }

    void anyString(std::string_view text);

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
    // Room for `size` bytes (at most kBuffer) at the end of the buffer.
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
