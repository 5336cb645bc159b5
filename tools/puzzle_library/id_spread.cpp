/*
 * Deals records out to the free ids at random, again and again, until the mean number of givens in
 * each block of ids is close to the overall mean. Records already placed keep their ids and count
 * towards the means. The loop ends only when a deal passes, so the tolerance has to be one the
 * counts can meet.
 */
#include "tools/puzzle_library/id_spread.h"

#include "game/puzzle_library.h"
#include "tools/puzzle_library/library_targets.h"

#include <cmath>
#include <numeric>

namespace puzzle {
namespace {

bool BlocksAreEven(const std::vector<int>& givensById) {
    // Starting the sum at 0.0 keeps it in floating point, so the mean is not cut to a whole
    // number.
    double mean = std::accumulate(givensById.begin(), givensById.end(), 0.0) / kPuzzleCount;
    for (int first = 0; first < kPuzzleCount; first += kBlockSize) {
        double block = std::accumulate(givensById.begin() + first,
                                       givensById.begin() + first + kBlockSize, 0.0);
        if (std::abs(block / kBlockSize - mean) > kBlockMeanTolerance)
            return false;
    }
    return true;
}

} // namespace

std::vector<int> SpreadOverIds(const std::vector<int>& givens, const std::map<int, int>& placed,
                               RandomSource& random) {
    std::vector<int> freeIds;
    for (int id = 0; id < kPuzzleCount; ++id) {
        if (!placed.contains(id))
            freeIds.push_back(id);
    }
    std::vector<int> givensById(kPuzzleCount, 0);
    for (const auto& [id, count] : placed)
        givensById[static_cast<std::size_t>(id)] = count;
    std::vector<int> idOf(givens.size());
    for (;;) {
        random.Shuffle(freeIds);
        // With one count in givens per free id, each round overwrites the whole of the previous
        // deal.
        for (std::size_t record = 0; record < givens.size(); ++record) {
            idOf[record] = freeIds[record];
            givensById[static_cast<std::size_t>(freeIds[record])] = givens[record];
        }
        if (BlocksAreEven(givensById))
            return idOf;
    }
}

} // namespace puzzle
