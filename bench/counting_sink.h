// SPDX-License-Identifier: MIT
#pragma once
// A sink that keeps only the length of what is shown, so that the cost
// measured is the calculation's, not the keeping of its texts.
#include "core/calculation.h"

#include <cstddef>
#include <string>

class CountingSink : public core::CalculationSink {
public:
    std::size_t bytes = 0;
    void show(core::Output, const std::string& text) override { bytes += text.size(); }
    void warn(const std::string& message) override { bytes += message.size(); }
};
