#pragma once
// The solvers of the puzzle library: the solution count that decides
// uniqueness, the two solvers by singles that decide a record's level, and the
// count of givens that could be left out. Every puzzle passed in holds only
// the values 0 to 9.

#include "tools/puzzle_library/sudoku_grid.h"

namespace puzzle {

// The number of solutions of a puzzle, counted up to `limit` (0, 1, ...,
// limit meaning "limit or more"). The first solution found is written to
// `solution` when it is not null. Inconsistent givens give 0.
int CountSolutions(const Grid& puzzle, int limit = 2, Grid* solution = nullptr);

// Whether the puzzle has a solution in which the empty cell holds another
// digit than the one given.
bool HasSolutionWithOtherDigit(const Grid& puzzle, int cell, int digit);

inline bool HasUniqueSolution(const Grid& puzzle) {
    return CountSolutions(puzzle) == 1;
}

// Fills naked singles (an empty cell with only one digit absent from its row,
// column and box) one after another; true when that completes the grid. The
// givens must be consistent.
bool SolvesByNakedSingles(const Grid& puzzle);

// As SolvesByNakedSingles, and when no naked single is left, fills one hidden
// single (a digit with only one possible empty cell in a row, column or box)
// before looking for naked singles again; true when that completes the grid.
bool SolvesBySingles(const Grid& puzzle);

// The grid that filling singles reaches before it gets stuck (or complete),
// with hidden singles or without; the solvers above use it.
Grid FillSingles(const Grid& puzzle, bool withHiddenSingles);

enum class SinglesClass { NakedSinglesAlone, NeedsHiddenSingles, NotBySingles };

SinglesClass ClassifyBySingles(const Grid& puzzle);

// The givens of a uniquely solvable puzzle each of which could be removed on
// its own with the solution staying unique. A puzzle is minimal when there
// are none.
int CountRemovableGivens(const Grid& puzzle);

} // namespace puzzle
