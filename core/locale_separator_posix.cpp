// SPDX-License-Identifier: MIT
// The separator from the environment's LC_NUMERIC, without touching the process locale.
#include "core/locale_separator.h"

#include <langinfo.h>
#include <locale.h>

namespace core {

namespace {

// Length of the UTF-8 sequence that starts with byte c (1 for anything malformed).
std::size_t utf8Length(unsigned char c)
{
    if (c >= 0xF0 && c < 0xF8) return 4;
    if (c >= 0xE0) return c < 0xF0 ? 3 : 1;
    if (c >= 0xC0) return 2;
    return 1;
}

}  // namespace

std::string localeDecimalSeparator()
{
    std::string result = ".";
    locale_t user = newlocale(LC_NUMERIC_MASK, "", locale_t{});
    if (user == locale_t{}) return result;
    const char* point = nl_langinfo_l(RADIXCHAR, user);
    if (point != nullptr && point[0] != '\0') {
        std::size_t length = utf8Length(static_cast<unsigned char>(point[0]));
        std::string first(point, length);
        if (first.find('\0') == std::string::npos && first.size() == length) result = first;
    }
    freelocale(user);
    return result;
}

}  // namespace core
