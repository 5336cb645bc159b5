/*
 * Takes givens out of a full solution and puts them back while keeping count of the givens per
 * unit, per digit and in total. Every change goes through Set, so the counts always match the
 * grid. The Try methods check the limits first, then make the change and undo it if the caller's
 * condition fails.
 */
#include "tools/puzzle_library/puzzle_carver.h"

#include <algorithm>

namespace puzzle {

PuzzleCarver::PuzzleCarver(const Grid& solution, const CarvingLimits& limits)
    : m_solution(solution), m_puzzle(solution), m_limits(limits) {
    // Every unit of a full grid holds nine givens, and every digit occurs nine times.
    std::fill(std::begin(m_inUnit), std::end(m_inUnit), 9);
    std::fill(std::begin(m_ofDigit), std::end(m_ofDigit), 9);
}

void PuzzleCarver::Set(int cell, bool given) {
    // Without this, repeating a change would count it twice.
    if ((m_puzzle[cell] != 0) == given)
        return;
    int change = given ? 1 : -1;
    m_puzzle[cell] = given ? m_solution[cell] : 0;
    m_givens += change;
    m_ofDigit[m_solution[cell]] += change;
    for (int unit : kGeometry.unitsOfCell[cell])
        m_inUnit[unit] += change;
}

// Checks neither limits nor solvability; that is left to the caller.
void PuzzleCarver::Clear(const std::vector<int>& cells) {
    for (int cell : cells)
        Set(cell, false);
}

bool PuzzleCarver::TryRemove(int cell, const PuzzleCondition& keep) {
    if (m_puzzle[cell] == 0)
        return false;
    const int* units = kGeometry.unitsOfCell[cell];
    // A count of 1 means that this cell is the unit's last given.
    if (m_limits.keepEveryUnit &&
        std::any_of(units, units + 3, [&](int unit) { return m_inUnit[unit] == 1; }))
        return false;
    if (m_limits.keepEveryDigit && m_ofDigit[m_solution[cell]] == 1)
        return false;
    Set(cell, false);
    if (keep(m_puzzle))
        return true;
    Set(cell, true);
    return false;
}

bool PuzzleCarver::TryRestore(int cell, const PuzzleCondition& keep) {
    if (m_puzzle[cell] != 0)
        return false;
    const int* units = kGeometry.unitsOfCell[cell];
    // Refused at the limit itself, as one more given would exceed it: with a limit of 7, a unit
    // holding 7 takes no more.
    if (std::any_of(units, units + 3,
                    [&](int unit) { return m_inUnit[unit] >= m_limits.fullestUnitAllowed; }))
        return false;
    Set(cell, true);
    if (keep(m_puzzle))
        return true;
    Set(cell, false);
    return false;
}

std::vector<int> PuzzleCarver::CellsOfCrowdedUnits() const {
    std::vector<int> cells;
    for (int cell = 0; cell < kCells; ++cell) {
        const int* units = kGeometry.unitsOfCell[cell];
        if (m_puzzle[cell] != 0 && std::any_of(units, units + 3, [&](int unit) {
                // A unit exactly at the limit is not crowded.
                return m_inUnit[unit] > m_limits.fullestUnitAllowed;
            }))
            cells.push_back(cell);
    }
    return cells;
}

} // namespace puzzle
