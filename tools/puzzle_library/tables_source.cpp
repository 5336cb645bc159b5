#include "tools/puzzle_library/tables_source.h"

namespace puzzle {
namespace {

std::string TableName(int level) {
    return std::string("g_") + LevelName(level) + "Puzzles";
}

void WriteRecord(std::string& source, const Grid& record) {
    source += "    {";
    for (int cell = 0; cell < kCells; ++cell) {
        if (cell > 0)
            source += ',';
        source += static_cast<char>('0' + record[cell]);
    }
    source += "},\n";
}

} // namespace

std::string WriteTablesSource(const Library& library, std::uint64_t seed) {
    std::string source = "// The built-in puzzle library, one record per line by puzzle ID.\n"
                         "// Written by: puzzle-library generate --seed " +
                         std::to_string(seed) +
                         "\n"
                         "// Do not edit; regenerate it and check it with: puzzle-library verify\n"
                         "// clang-format off\n"
                         "#include \"game/puzzle_library.h\"\n";
    for (int level : kLevels) {
        source += "\nconst PuzzleRecord ";
        source += TableName(level);
        source += "[kPuzzleCount] = {\n";
        for (const Grid& record : library.Table(level))
            WriteRecord(source, record);
        source += "};\n";
    }
    return source;
}

} // namespace puzzle
