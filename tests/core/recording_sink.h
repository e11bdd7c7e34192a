// SPDX-License-Identifier: MIT
#pragma once
// Collects what a calculation shows, in order, as "Control=text" lines.
#include "core/calculation.h"

#include <string>
#include <vector>

class RecordingSink : public core::CalculationSink {
public:
    std::vector<std::string> events;
    void show(core::Output output, const std::string& text) override
    {
        events.push_back(std::string(core::controlName(output)) + "=" + text);
    }
    void warn(const std::string& message) override { events.push_back("message=" + message); }
};
