// The givens that a puzzle could do without, one at a time.

#include "tools/puzzle_library/solver.h"

namespace puzzle {

int CountRemovableGivens(const Grid& puzzle) {
    const int solutions = CountSolutions(puzzle);
    // Fewer givens never leave fewer solutions.
    if (solutions > 1)
        return 0;
    Grid reduced = puzzle;
    int removable = 0;
    for (int cell = 0; cell < kCells; ++cell) {
        if (puzzle[cell] == 0)
            continue;
        reduced[cell] = 0;
        // Without one given a unique puzzle keeps its solution, and any
        // other one would solve the whole puzzle too unless it put another
        // digit in the cell left empty: the given can go when no solution
        // does that.
        removable += solutions == 1 ? !HasSolutionWithOtherDigit(reduced, cell, puzzle[cell])
                                    : HasUniqueSolution(reduced);
        reduced[cell] = puzzle[cell];
    }
    return removable;
}

} // namespace puzzle
