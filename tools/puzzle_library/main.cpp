// puzzle-library: checks, lists, shows and regenerates the built-in puzzle
// library. See Usage below.

#include "tools/puzzle_library/compiled_library.h"
#include "tools/puzzle_library/grid_text.h"
#include "tools/puzzle_library/library.h"
#include "tools/puzzle_library/library_generator.h"
#include "tools/puzzle_library/solver.h"
#include "tools/puzzle_library/tables_source.h"
#include "tools/puzzle_library/verifier.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace puzzle;

// Kept apart from 1, which reports a failed check, generation or write.
constexpr int kUsageError = 2;

int Usage() {
    std::cerr << "usage: puzzle-library verify | dump | show Easy|Normal|Hard ID | generate --seed "
                 "N [--output FILE]"
                 " (output defaults to standard output; game/puzzle_tables.cpp is --seed "
              << kDefaultSeed << ")\n";
    return kUsageError;
}

// The whole text must be a number: "12x", "+5" and an empty text give nothing, as does a value too
// large for the type. An unsigned type also refuses a minus sign.
template <typename Number> std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The name must match exactly, including its capital letter.
std::optional<int> ParseLevel(std::string_view text) {
    for (int level : kLevels) {
        if (text == LevelName(level))
            return level;
    }
    return std::nullopt;
}

// Exits 1 when a record breaks a property or a figure misses its target.
int Verify() {
    // Both conditions must hold for exit code 0, and the report is printed either way.
    VerificationReport report = VerifyLibrary(LoadCompiledLibrary());
    std::cout << FormatReport(report);
    return report.PropertiesHold() && report.FiguresMeetTargets() ? 0 : 1;
}

int Dump() {
    Library library = LoadCompiledLibrary();
    for (int level : kLevels) {
        for (int id = 0; id < kPuzzleCount; ++id)
            std::cout << LevelName(level) << ' ' << id << ' '
                      << FormatDigits(library.Table(level)[id]) << '\n';
    }
    return 0;
}

// Two blocks of lines side by side.
std::string SideBySide(const std::string& left, const std::string& right) {
    std::istringstream leftLines(left);
    std::istringstream rightLines(right);
    std::string text;
    // Ends with the shorter of the two texts; further lines of the longer one are dropped.
    for (std::string leftLine, rightLine;
         std::getline(leftLines, leftLine) && std::getline(rightLines, rightLine);) {
        // Pads the left line to 25 characters so that the right block starts in the same column on
        // every line. A longer line would be cut.
        leftLine.resize(25, ' ');
        text += leftLine + rightLine + '\n';
    }
    return text;
}

int Show(int level, int id) {
    Grid puzzle = LoadCompiledLibrary().Table(level)[id];
    Grid solution{};
    // Counting as far as two is enough to tell a single solution from several, which decides the
    // heading below.
    int solutions = CountSolutions(puzzle, 2, &solution);
    std::cout << LevelName(level) << '#' << id << ", " << CountGivens(puzzle) << " givens\n\n"
              << SideBySide("Puzzle\n",
                            solutions == 1 ? "Solution\n" : "First of several solutions\n")
              << SideBySide(FormatForPerson(puzzle), FormatForPerson(solution));
    return 0;
}

// The library and its source text are complete before the output file is opened, so a seed that
// fails leaves an existing file as it was.
int Generate(std::uint64_t seed, const std::optional<std::string>& output) {
    std::string error;
    std::optional<Library> library = GenerateLibrary(seed, error);
    if (!library) {
        std::cerr << "puzzle-library: " << error << '\n';
        return 1;
    }
    std::string source = WriteTablesSource(*library, seed);
    if (!output) {
        std::cout << source;
        return 0;
    }
    // Binary mode keeps line ends as written, so the file has the same bytes on every platform.
    std::ofstream file(*output, std::ios::binary);
    file << source;
    // Flushing brings out write errors while they can still be reported. A file that could not be
    // opened is caught here too, because the stream is already in a failed state.
    if (!file.flush()) {
        std::cerr << "puzzle-library: cannot write " << *output << '\n';
        return 1;
    }
    return 0;
}

// Options come as pairs of name and value, in either order. `--seed` is required, and without
// `--output` the source goes to standard output.
int RunGenerate(const std::vector<std::string_view>& args) {
    std::optional<std::uint64_t> seed;
    std::optional<std::string> output;
    for (std::size_t i = 0; i < args.size(); i += 2) {
        // An option without its value is left over at the end.
        if (i + 1 == args.size())
            return Usage();
        std::string_view option = args[i];
        std::string_view value = args[i + 1];
        // Testing that the seed is still unset sends a second `--seed` to the usage message
        // instead of letting it replace the first; `--output` works the same way.
        if (option == "--seed" && !seed) {
            seed = ParseNumber<std::uint64_t>(value);
            if (!seed)
                return Usage();
        } else if (option == "--output" && !output) {
            output = std::string(value);
        } else {
            return Usage();
        }
    }
    if (!seed)
        return Usage();
    return Generate(*seed, output);
}

} // namespace

int main(int argc, char** argv) {
    // Leaves out the program name. The views point into argv, which lasts as long as the program.
    std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.empty())
        return Usage();
    std::string_view command = args.front();
    args.erase(args.begin());
    // Surplus arguments make a command fall through to the usage message at the end.
    if (command == "verify" && args.empty())
        return Verify();
    if (command == "dump" && args.empty())
        return Dump();
    if (command == "show" && args.size() == 2) {
        std::optional<int> level = ParseLevel(args[0]);
        std::optional<int> id = ParseNumber<int>(args[1]);
        // The ID indexes the table directly in Show, so it must be checked here: 0 to 999 pass.
        if (!level || !id || *id < 0 || *id >= kPuzzleCount)
            return Usage();
        return Show(*level, *id);
    }
    if (command == "generate")
        return RunGenerate(args);
    return Usage();
}
