#pragma once
// Checks every record of a library for the properties all records must have,
// and works out the library's figures beside their targets.

#include "tools/puzzle_library/library.h"
#include "tools/puzzle_library/library_figures.h"

#include <string>
#include <vector>

namespace puzzle {

struct VerificationReport {
    std::vector<std::string> failures; // "Hard#12: more than one solution"
    std::vector<FigureRow> figures;

    bool PropertiesHold() const { return failures.empty(); }
    bool FiguresMeetTargets() const;
};

VerificationReport VerifyLibrary(const Library& library);

// The failures, then one line per figure with its target.
std::string FormatReport(const VerificationReport& report);

} // namespace puzzle
