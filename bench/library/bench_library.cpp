// Prints how long checking the whole library takes and how many
// unique-solution checks the solver makes per second on one core. Run by hand:
// build/bench_puzzle_library

#include "tools/puzzle_library/compiled_library.h"
#include "tools/puzzle_library/parallel_for.h"
#include "tools/puzzle_library/solver.h"
#include "tools/puzzle_library/verifier.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using namespace puzzle;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Each of the five runs is timed on its own, so one slow run shifts neither the best nor the
// median.
void TimeVerify(const Library& library) {
    std::vector<double> times;
    for (int run = 0; run < 5; ++run) {
        auto start = Clock::now();
        VerificationReport report = VerifyLibrary(library);
        // The time is taken before the report is looked at, so printing a failure is not counted.
        times.push_back(SecondsSince(start));
        if (!report.PropertiesHold())
            std::printf("verify found failures\n");
    }
    // Ascending order puts the best run first and the median of five at index 2; another number of
    // runs needs another index.
    std::sort(times.begin(), times.end());
    std::printf("verify, 3000 records: best %.3f s, median %.3f s (%d threads)\n", times.front(),
                times[2], kWorkerThreads);
}

// Unique-solution checks on one thread for about a second.
void TimeChecks(const char* what, const std::vector<Grid>& puzzles) {
    long checks = 0;
    int unique = 0;
    auto start = Clock::now();
    double elapsed = 0;
    // The clock is read only between whole rounds, so every puzzle weighs the same and the last
    // round may run past the second. The list must not be empty, as the figures below divide by
    // its size.
    while (elapsed < 1.0) {
        for (const Grid& puzzle : puzzles)
            unique += HasUniqueSolution(puzzle);
        checks += static_cast<long>(puzzles.size());
        elapsed = SecondsSince(start);
    }
    // Checks divided by puzzles gives the rounds: 1000 checks of 40 puzzles are 25 rounds, and 50
    // unique results are then 2 per round.
    std::printf("unique-solution checks, %s: %.0f per second (%zu puzzles, %d unique per round)\n",
                what, static_cast<double>(checks) / elapsed, puzzles.size(),
                unique / static_cast<int>(checks / static_cast<long>(puzzles.size())));
}

} // namespace

int main() {
    Library library = LoadCompiledLibrary();
    TimeVerify(library);

    std::vector<Grid> hard;
    std::vector<Grid> lessOneGiven;
    for (const Grid& puzzle : library.Table(LEVEL_HARD)) {
        int givens = CountGivens(puzzle);
        if (givens < 22 || givens > 25)
            continue;
        hard.push_back(puzzle);
        // Changing a copy leaves the record in the first list whole. The search needs a nonzero
        // cell to find, which the lower bound of 22 givens ensures.
        Grid reduced = puzzle;
        *std::find_if(reduced.begin(), reduced.end(),
                      [](std::uint8_t value) { return value != 0; }) = 0;
        lessOneGiven.push_back(reduced);
    }
    TimeChecks("Hard records with 22 to 25 givens", hard);
    TimeChecks("the same with their first given removed", lessOneGiven);
    return 0;
}
