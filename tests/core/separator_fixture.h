// SPDX-License-Identifier: MIT
#pragma once
// Runs a test with a given decimal separator and puts the old one back afterwards.
#include "core/numtext.h"

#include <gtest/gtest.h>

#include <string>

class WithSeparator {
public:
    explicit WithSeparator(const std::string& separator) : saved_(core::decimalSeparator())
    {
        core::setDecimalSeparator(separator);
    }
    ~WithSeparator() { core::setDecimalSeparator(saved_); }
    WithSeparator(const WithSeparator&) = delete;
    WithSeparator& operator=(const WithSeparator&) = delete;

private:
    std::string saved_;
};
