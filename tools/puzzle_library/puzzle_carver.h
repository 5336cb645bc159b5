#pragma once
// Takes givens out of a grid (or puts them back) one at a time, only while the
// puzzle keeps a wanted property and stays within limits on its units and
// digits.

#include "tools/puzzle_library/sudoku_grid.h"

#include <functional>
#include <vector>

namespace puzzle {

struct CarvingLimits {
    int fullestUnitAllowed = 9;
    bool keepEveryUnit = false;  // never take the last given of a row, column or box
    bool keepEveryDigit = false; // never take the last given of a digit
};

using PuzzleCondition = std::function<bool(const Grid&)>;

class PuzzleCarver {
  public:
    PuzzleCarver(const Grid& solution, const CarvingLimits& limits);

    const Grid& Puzzle() const { return m_puzzle; }
    int Givens() const { return m_givens; }

    // Empties the cells whatever the limits and conditions say.
    void Clear(const std::vector<int>& cells);

    // Takes the given out if the limits allow and `keep` still holds without
    // it; true when it was taken out.
    bool TryRemove(int cell, const PuzzleCondition& keep);

    // Puts the solution's digit back if the limits allow and `keep` holds with
    // it; true when it was put back.
    bool TryRestore(int cell, const PuzzleCondition& keep);

    // The given cells of the units that hold more givens than the limit allows.
    std::vector<int> CellsOfCrowdedUnits() const;

  private:
    void Set(int cell, bool given);

    Grid m_solution;
    Grid m_puzzle;
    CarvingLimits m_limits;
    int m_givens = kCells;
    int m_inUnit[kUnits];
    int m_ofDigit[10];
};

} // namespace puzzle
