#pragma once
// Candidates for the Hard table: puzzles with few givens made by several ways
// of taking givens out of a solution grid, each described by the figures the
// Hard table is chosen by.

#include "tools/puzzle_library/solver.h"

#include <cstdint>
#include <vector>

namespace puzzle {

struct CandidateFigures {
    int givens = 0;
    int removable = 0; // givens that could each be removed alone
    SinglesClass singles = SinglesClass::NotBySingles;
    bool emptyUnit = false;
    bool eightDigits = false;
    int fullestUnit = 0;
};

struct HardCandidate {
    Grid puzzle;
    CandidateFigures figures;
};

// The figures of a puzzle whose count of removable givens is known.
CandidateFigures DescribeCandidate(const Grid& puzzle, int removable);

// `count` candidates with solution `solution`, the same for the same seed
// however many threads share the work.
std::vector<HardCandidate> BuildHardPool(const Grid& solution, std::uint64_t seed, int count);

} // namespace puzzle
