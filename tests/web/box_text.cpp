// SPDX-License-Identifier: MIT
// A text read from stdin as a message box shows it (core::boxText, the rule the
// window's boxes use), for the page's boxes to be held against.
#include "core/box_text.h"

#include <iostream>
#include <iterator>
#include <string>

int main()
{
    std::ios::sync_with_stdio(false);
    const std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    std::cout << core::boxText(text);
    return 0;
}
