// The givens that a puzzle could do without, one at a time.

#include "tools/puzzle_library/solver.h"

namespace puzzle {

int CountRemovableGivens(const Grid& puzzle) {
    Grid reduced = puzzle;
    int removable = 0;
    for (int cell = 0; cell < kCells; ++cell) {
        if (puzzle[cell] == 0)
            continue;
        reduced[cell] = 0;
        removable += HasUniqueSolution(reduced);
        reduced[cell] = puzzle[cell];
    }
    return removable;
}

} // namespace puzzle
