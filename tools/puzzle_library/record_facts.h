#pragma once
// Everything the verifier needs to know about one record, worked out once.

#include "tools/puzzle_library/givens_shape.h"
#include "tools/puzzle_library/grid_forms.h"
#include "tools/puzzle_library/solver.h"

#include <optional>
#include <string>
#include <vector>

namespace puzzle {

struct RecordFacts {
    bool bytesInRange = false; // every byte 0 to 9
    bool consistent = false;   // no digit twice in a unit
    int solutions = 0;         // counted up to 2
    Grid solution{};           // when there is one
    GivensShape shape;
    bool symmetric = false;
    SinglesClass singles = SinglesClass::NotBySingles;
    int removable = 0;
    std::optional<GridForm> form; // of the base grid, turning it into the solution
};

// Facts about a record; `base` is the grid every solution should be a form of.
// Nothing past the byte range is worked out for a record outside it, and
// nothing past the solution count for one without a unique solution.
RecordFacts FindRecordFacts(const Grid& record, const Grid& base);

// The properties the record breaks as a record of `level`, each as a short
// phrase; empty when it has them all.
std::vector<std::string> BrokenProperties(const RecordFacts& facts, int level);

} // namespace puzzle
