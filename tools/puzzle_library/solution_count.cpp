// Solution count by constraint propagation and search: every cell keeps a mask
// of candidate digits, a placed digit is struck from its peers, naked and
// hidden singles are placed until nothing changes, and the search branches on
// the cell with the fewest candidates.

#include "tools/puzzle_library/solver.h"

#include <bit>

namespace puzzle {
namespace {

constexpr std::array<std::uint32_t, kCells> MakeUnitBits() {
    std::array<std::uint32_t, kCells> bits{};
    for (int cell = 0; cell < kCells; ++cell) {
        for (int unit : kGeometry.unitsOfCell[cell])
            bits[cell] |= 1u << unit;
    }
    return bits;
}

// The row, column and box of each cell as bits of a set of units.
constexpr std::array<std::uint32_t, kCells> kUnitBits = MakeUnitBits();

struct SearchState {
    std::uint16_t candidates[kCells]; // a placed cell keeps its single digit
    std::uint8_t placed[kCells];      // 1 once the cell's digit is placed
    std::uint32_t changedUnits;       // units to look at again for hidden singles
    int unplaced;

    void Narrow(int cell, std::uint16_t mask) {
        candidates[cell] = mask;
        changedUnits |= kUnitBits[cell];
    }
};

class SolutionCounter {
  public:
    SolutionCounter(int limit, Grid* solution) : m_limit(limit), m_solution(solution) {}

    // Places the queued cells and follows the consequences, then branches.
    void Search(SearchState& state, int* queue, int size) {
        if (!Propagate(state, queue, size))
            return;
        if (state.unplaced == 0) {
            RecordSolution(state);
            return;
        }
        int cell = FewestCandidatesCell(state);
        std::uint16_t choices = state.candidates[cell];
        while (choices != 0 && m_count < m_limit) {
            std::uint16_t bit = choices & -choices;
            choices &= choices - 1;
            SearchState branch = state;
            branch.Narrow(cell, bit);
            int branchQueue[kCells];
            branchQueue[0] = cell;
            Search(branch, branchQueue, 1);
        }
    }

    int Count() const { return m_count; }

  private:
    // Places every queued single and then every hidden single, until none is
    // left; false on a contradiction. The queue holds cells whose candidate
    // mask has come down to one digit and must have room for every cell.
    static bool Propagate(SearchState& state, int* queue, int size) {
        for (;;) {
            while (size > 0) {
                int cell = queue[--size];
                if (state.placed[cell])
                    continue;
                std::uint16_t bit = state.candidates[cell];
                state.placed[cell] = 1;
                --state.unplaced;
                for (int peer : kGeometry.peers[cell]) {
                    std::uint16_t peerMask = state.candidates[peer];
                    if ((peerMask & bit) == 0)
                        continue;
                    peerMask &= ~bit;
                    if (peerMask == 0)
                        return false;
                    state.Narrow(peer, peerMask);
                    if ((peerMask & (peerMask - 1)) == 0)
                        queue[size++] = peer;
                }
            }
            if (state.unplaced == 0)
                return true;
            if (!QueueHiddenSingles(state, queue, size))
                return false;
            if (size == 0)
                return true;
        }
    }

    // Queues the hidden singles of the changed units, stopping at the first
    // unit that has any; false when a unit has lost every place for a digit.
    static bool QueueHiddenSingles(SearchState& state, int* queue, int& size) {
        while (state.changedUnits != 0) {
            int unitIndex = std::countr_zero(state.changedUnits);
            state.changedUnits &= state.changedUnits - 1;
            const auto& unit = kGeometry.units[unitIndex];
            std::uint16_t once = 0;
            std::uint16_t twice = 0;
            for (int cell : unit) {
                std::uint16_t mask = state.candidates[cell];
                twice |= once & mask;
                once |= mask;
            }
            if (once != kAllDigits)
                return false;
            std::uint16_t single = once & ~twice;
            while (single != 0) {
                std::uint16_t bit = single & -single;
                single &= single - 1;
                for (int cell : unit) {
                    if ((state.candidates[cell] & bit) == 0)
                        continue;
                    if (!state.placed[cell]) {
                        state.Narrow(cell, bit);
                        queue[size++] = cell;
                    }
                    break;
                }
            }
            if (size > 0)
                return true;
        }
        return true;
    }

    static int FewestCandidatesCell(const SearchState& state) {
        int best = -1;
        int bestCount = 10;
        for (int cell = 0; cell < kCells; ++cell) {
            if (state.placed[cell])
                continue;
            int count = std::popcount(state.candidates[cell]);
            if (count < bestCount) {
                best = cell;
                bestCount = count;
                if (count == 2)
                    break;
            }
        }
        return best;
    }

    void RecordSolution(const SearchState& state) {
        if (m_count++ == 0 && m_solution != nullptr) {
            for (int cell = 0; cell < kCells; ++cell)
                (*m_solution)[cell] =
                    static_cast<std::uint8_t>(std::countr_zero(state.candidates[cell]));
        }
    }

    int m_limit;
    Grid* m_solution;
    int m_count = 0;
};

// Counts as CountSolutions does, with the candidates of one empty cell
// limited to `allowed` from the start.
int CountWithCellLimited(const Grid& puzzle, int limit, Grid* solution, int limitedCell,
                         std::uint16_t allowed) {
    // The givens are placed at once: each unit's digits are gathered, and
    // every empty cell keeps the digits none of its units holds, as striking
    // each given from its peers would leave it. A digit twice in a unit is a
    // contradiction from the start.
    std::uint16_t used[kUnits] = {};
    SearchState state;
    state.unplaced = kCells;
    state.changedUnits = (1u << kUnits) - 1;
    for (int cell = 0; cell < kCells; ++cell) {
        const int digit = puzzle[cell];
        state.placed[cell] = digit != 0;
        if (digit == 0)
            continue;
        if (digit > 9)
            return 0;
        const auto bit = static_cast<std::uint16_t>(1u << digit);
        for (int unit : kGeometry.unitsOfCell[cell]) {
            if (used[unit] & bit)
                return 0;
            used[unit] |= bit;
        }
        state.candidates[cell] = bit;
        --state.unplaced;
    }
    int queue[kCells];
    int size = 0;
    for (int cell = 0; cell < kCells; ++cell) {
        if (state.placed[cell])
            continue;
        const auto& units = kGeometry.unitsOfCell[cell];
        std::uint16_t mask = kAllDigits & ~(used[units[0]] | used[units[1]] | used[units[2]]);
        if (cell == limitedCell)
            mask &= allowed;
        if (mask == 0)
            return 0;
        state.candidates[cell] = mask;
        if ((mask & (mask - 1)) == 0)
            queue[size++] = cell;
    }
    SolutionCounter counter(limit, solution);
    counter.Search(state, queue, size);
    return counter.Count();
}

} // namespace

int CountSolutions(const Grid& puzzle, int limit, Grid* solution) {
    return CountWithCellLimited(puzzle, limit, solution, -1, kAllDigits);
}

bool HasSolutionWithOtherDigit(const Grid& puzzle, int cell, int digit) {
    return CountWithCellLimited(puzzle, 1, nullptr, cell,
                                static_cast<std::uint16_t>(kAllDigits & ~(1u << digit))) > 0;
}

} // namespace puzzle
