// The solvers by singles, which tell how hard a record is for a person: a
// naked single is read off one cell, a hidden single off one row, column or
// box.

#include "tools/puzzle_library/solver.h"

#include <bit>

namespace puzzle {
namespace {

// Keeps the grid and the digits used in each unit in step: digits enter through the constructor or
// Fill, and both mark them in all three units.
class SinglesSolver {
  public:
    explicit SinglesSolver(const Grid& puzzle) : m_grid(puzzle) {
        for (int cell = 0; cell < kCells; ++cell) {
            if (m_grid[cell] != 0)
                MarkUsed(cell, m_grid[cell]);
        }
    }

    // Fills singles until none is left.
    const Grid& Run(bool withHiddenSingles) {
        // Hidden singles get a turn only after a sweep that found no naked one. Each further round
        // has filled at least one cell, so the loop ends.
        for (;;) {
            if (FillNakedSingles())
                continue;
            if (withHiddenSingles && FillOneHiddenSingle())
                continue;
            return m_grid;
        }
    }

  private:
    // Meaningful for empty cells only, since the cell's own content is not looked at. With 1 to 3
    // in the row, 4 to 6 in the column and 7 and 8 in the box, 0x3FE & ~0x1FE leaves 0x200, the
    // digit 9.
    std::uint16_t Candidates(int cell) const {
        const int* units = kGeometry.unitsOfCell[cell];
        return kAllDigits & ~(m_used[units[0]] | m_used[units[1]] | m_used[units[2]]);
    }

    void MarkUsed(int cell, int digit) {
        for (int unit : kGeometry.unitsOfCell[cell])
            m_used[unit] |= static_cast<std::uint16_t>(1u << digit);
    }

    void Fill(int cell, std::uint16_t bit) {
        // The position of the bit is the digit, so exactly one bit must be set: 0x200 gives 9.
        m_grid[cell] = static_cast<std::uint8_t>(std::countr_zero(bit));
        MarkUsed(cell, m_grid[cell]);
    }

    // One sweep over the empty cells, filling each naked single met on the
    // way; true when anything was filled.
    bool FillNakedSingles() {
        bool filled = false;
        for (int cell = 0; cell < kCells; ++cell) {
            if (m_grid[cell] != 0)
                continue;
            std::uint16_t candidates = Candidates(cell);
            // A cell with no candidate left fails this test too and stays empty, so a
            // contradiction ends as an incomplete grid.
            if (std::has_single_bit(candidates)) {
                Fill(cell, candidates);
                filled = true;
            }
        }
        return filled;
    }

    bool FillOneHiddenSingle() {
        for (const auto& unit : kGeometry.units) {
            std::uint16_t once = 0;
            std::uint16_t twice = 0;
            for (int cell : unit) {
                if (m_grid[cell] != 0)
                    continue;
                std::uint16_t mask = Candidates(cell);
                // This must run before once takes in the mask, or every digit would count as met
                // twice. Cells with candidates 2,5 and 5,7 give once 2,5,7 and twice 5, leaving 2
                // and 7 as hidden singles.
                twice |= once & mask;
                once |= mask;
            }
            std::uint16_t single = once & ~twice;
            if (single == 0)
                continue;
            std::uint16_t bit = single & -single;
            for (int cell : unit) {
                // The test for an empty cell is needed again: a filled cell's mask can still
                // contain the digit, and filling there would overwrite it.
                if (m_grid[cell] == 0 && (Candidates(cell) & bit) != 0) {
                    Fill(cell, bit);
                    return true;
                }
            }
        }
        return false;
    }

    Grid m_grid;
    std::uint16_t m_used[kUnits] = {};
};

} // namespace

Grid FillSingles(const Grid& puzzle, bool withHiddenSingles) {
    return SinglesSolver(puzzle).Run(withHiddenSingles);
}

bool SolvesByNakedSingles(const Grid& puzzle) {
    return CountGivens(FillSingles(puzzle, false)) == kCells;
}

bool SolvesBySingles(const Grid& puzzle) {
    return CountGivens(FillSingles(puzzle, true)) == kCells;
}

SinglesClass ClassifyBySingles(const Grid& puzzle) {
    // The order decides the class, because a puzzle solved by naked singles alone would pass the
    // second test as well.
    if (SolvesByNakedSingles(puzzle))
        return SinglesClass::NakedSinglesAlone;
    if (SolvesBySingles(puzzle))
        return SinglesClass::NeedsHiddenSingles;
    return SinglesClass::NotBySingles;
}

} // namespace puzzle
