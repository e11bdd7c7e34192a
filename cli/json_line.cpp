// SPDX-License-Identifier: MIT
#include "cli/json_line.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace cli {

namespace {

// Printable ASCII other than the quote and the backslash goes out as it is.
bool plain(std::string_view text)
{
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x80 || byte == '"' || byte == '\\') return false;
    }
    return true;
}

}  // namespace

void JsonLine::spill(std::string_view text)
{
    flush();
    if (text.size() > kBuffer) {
        out_.append(text);
        return;
    }
    std::memcpy(buffer_, text.data(), text.size());
    used_ = text.size();
}

void JsonLine::string(std::string_view text)
{
    if (plain(text)) {
        put('"');
        put(text);
        put('"');
        return;
    }
    // Escapes, UTF-8 and its faults are rare in a batch: nlohmann's own serializer
    // writes them, so they come out exactly as a whole dump writes them.
    put(nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void JsonLine::number(double value)
{
    if (!std::isfinite(value)) return null();
    char* first = numberRoom();
    char* last;
    if (const double magnitude = std::fabs(value);
        magnitude >= 1 && magnitude < 1e15 && magnitude == std::floor(magnitude)) {
        // A whole number below 10^15 is its own shortest form, which the serializer
        // writes with ".0" (from 10^15 on it takes the exponent form); this skips
        // its general digit search.
        last = std::to_chars(first, first + kNumber, static_cast<std::int64_t>(value)).ptr;
        *last++ = '.';
        *last++ = '0';
    } else {
        last = nlohmann::detail::to_chars(first, first + kNumber, value);
    }
    used_ += static_cast<std::size_t>(last - first);
}

void JsonLine::integer(std::int64_t value)
{
    char* first = numberRoom();
    used_ += static_cast<std::size_t>(std::to_chars(first, first + kNumber, value).ptr - first);
}

}  // namespace cli
