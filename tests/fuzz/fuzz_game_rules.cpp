// Fuzz target: IsSolved and the Pen, Pencil, Undo and Redo rules, checked
// against a small reference model written here from the rules, and against
// the invariants of the game state after every step.
#include "game/sudoku_game.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <utility>

namespace {

// The solution of Easy 0, so that inputs can reach a solved grid.
constexpr char kEasy0Solution[] = "458671293132895467697324185874256319263419578"
                                  "519783642986132754345967821721548936";

// Step 0 stands for the IsSolved comparison, which runs before any action; the actions count from
// 1. Aborting, rather than returning, is what makes a fuzzing engine record the input as a
// failure.
[[noreturn]] void Fail(const char* what, std::size_t step) {
    std::fprintf(stderr, "game rules differ from the reference: %s (step %zu)\n", what, step);
    std::abort();
}

// Every row, column and box holds 1 to 9, by sorting instead of masks.
int ReferenceIsSolved(const std::int8_t* grid) {
    // The group is taken by value, so sorting leaves the caller's copy alone. After sorting, slot
    // i must hold i + 1: an empty cell puts a 0 in slot 0 and fails there, and a repeated digit
    // pushes a later slot out of step.
    auto holdsOneToNine = [](std::array<int, 9> group) {
        std::sort(group.begin(), group.end());
        for (int i = 0; i < 9; ++i) {
            if (group[i] != i + 1)
                return false;
        }
        return true;
    };
    for (int i = 0; i < 9; ++i) {
        std::array<int, 9> row{}, column{}, box{};
        for (int j = 0; j < 9; ++j) {
            row[j] = grid[i * 9 + j];
            column[j] = grid[j * 9 + i];
            // Here i picks the box and j the cell inside it, both in reading order. For i = 4 and
            // j = 5 the row is 3 + 1 = 4 and the column 3 + 2 = 5, which is cell 41.
            box[j] = grid[(i / 3 * 3 + j / 3) * 9 + i % 3 * 3 + j % 3];
        }
        if (!holdsOneToNine(row) || !holdsOneToNine(column) || !holdsOneToNine(box))
            return 0;
    }
    return 1;
}

// Feeds the game a selection and a digit, and counts message boxes. Pane texts, repaints and
// hiding the picker are dropped, so this target does not check them.
class QuietWindow final : public GameWindow {
  public:
    int selCol = 0, selRow = 0, picked = 0, boxes = 0;
    void SetPaneText(int, const char*) override {}
    void RequestRepaint() override {}
    void ShowMessageBox(const char*) override { ++boxes; }
    void HidePicker() override {}
    int GetSelCol() const override { return selCol; }
    int GetSelRow() const override { return selRow; }
    // Hands the digit over once and leaves 0 behind, so a second take without a new pick yields 0.
    int TakePickedDigit() override { return std::exchange(picked, 0); }
};

// The reference: grid, marks, and a history of at most 256 moves that
// forgets its oldest move when full.
struct Reference {
    std::array<std::int8_t, 81> givens{}, grid{};
    std::array<std::uint16_t, 81> marks{};
    struct Move {
        int cell, oldDigit, newDigit;
    };
    std::deque<Move> moves;
    // Moves below this index are applied to the grid; those from it up to the end can be redone.
    // It stays between 0 and moves.size().
    std::size_t inEffect = 0;
    bool pencil = false, solved = false;

    void Start(const std::int8_t* record) {
        std::copy(record, record + 81, givens.begin());
        Restart();
    }
    // Goes back to the givens and clears everything else, the solved flag included. No other
    // method here clears that flag.
    void Restart() {
        grid = givens;
        marks = {};
        moves.clear();
        inEffect = 0;
        pencil = false;
        solved = false;
    }
    // Applies one pick and tells whether the grid is solved after it, which the caller compares
    // with the message boxes shown. The caller must already have ruled out given cells and solved
    // games, as nothing is checked here.
    bool Pick(int cell, int digit) {
        if (pencil) {
            // A second pick of the same digit removes its mark. Digits 1 to 9 use bits 1 to 9, so
            // bit 0 stays clear.
            marks[cell] ^= static_cast<std::uint16_t>(1u << digit);
        } else {
            // Picking the digit already in the cell empties it, and that counts as a move like any
            // other.
            const int newDigit = grid[cell] == digit ? 0 : digit;
            // Undone moves must go before the new one is appended. With 5 moves and 2 undone, the
            // list is cut to 3 and then grows to 4.
            moves.resize(inEffect);
            moves.push_back({cell, grid[cell], newDigit});
            if (moves.size() > 256)
                moves.pop_front();
            // Set after the trimming: a full history grows to 257 moves, loses its oldest, and the
            // position ends at 256.
            inEffect = moves.size();
            grid[cell] = static_cast<std::int8_t>(newDigit);
        }
        const bool nowSolved = ReferenceIsSolved(grid.data()) == 1;
        // Only ever set here, never cleared, so undoing the winning move leaves the game solved.
        if (nowSolved)
            solved = true;
        return nowSolved;
    }
    // The position is one past the last applied move, so it steps back first and then restores the
    // old digit. Redo mirrors this, writing the new digit before stepping forward.
    void Undo() {
        if (inEffect > 0) {
            --inEffect;
            grid[moves[inEffect].cell] = static_cast<std::int8_t>(moves[inEffect].oldDigit);
        }
    }
    void Redo() {
        if (inEffect < moves.size()) {
            grid[moves[inEffect].cell] = static_cast<std::int8_t>(moves[inEffect].newDigit);
            ++inEffect;
        }
    }
};

// Compares the game with the reference field by field, and also checks rules that need no
// reference, such as value ranges and unchanged givens.
void CheckState(const SudokuGame& game, const Reference& ref, std::size_t step) {
    for (int cell = 0; cell < 81; ++cell) {
        if (game.m_Grid[cell] != ref.grid[cell])
            Fail("grid", step);
        if (game.m_Marks[cell] != ref.marks[cell])
            Fail("marks", step);
        if (game.m_Givens[cell] != 0 && game.m_Grid[cell] != game.m_Givens[cell])
            Fail("a given cell changed", step);
        if (game.m_Grid[cell] < 0 || game.m_Grid[cell] > 9)
            Fail("grid value out of range", step);
        // 0x3FE is bits 1 to 9; any other bit set is a failure.
        if (game.m_Marks[cell] & ~0x3FEu)
            Fail("marks outside bits 1 to 9", step);
    }
    // The sum is 1 only when exactly one of the two modes is on.
    if (game.m_bPenMode + game.m_bPencilMode != 1 || game.m_bPencilMode != (ref.pencil ? 1 : 0))
        Fail("mode", step);
    if (game.m_bSolved && game.m_bPlaying)
        Fail("solved and playing at once", step);
    if (game.m_bSolved != (ref.solved ? 1 : 0))
        Fail("solved flag", step);
    if (game.m_nHistoryPos > game.m_nHistoryLen || game.m_nHistoryLen > 256)
        Fail("history bounds", step);
    if (game.m_nHistoryPos != ref.inEffect || game.m_nHistoryLen != ref.moves.size())
        Fail("history position or length", step);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first 81 bytes, taken modulo 10, are a grid for IsSolved.
    if (size >= 81) {
        std::int8_t grid[81];
        for (int cell = 0; cell < 81; ++cell)
            grid[cell] = static_cast<std::int8_t>(data[cell] % 10);
        if (SudokuGame::IsSolved(grid) != ReferenceIsSolved(grid))
            Fail("IsSolved", 0);
    }

    // Then every byte pair is one action on a game.
    QuietWindow window;
    SudokuGame game(window);
    Reference ref;
    game.StartPuzzle(LEVEL_EASY, 0);
    // The givens are copied from the game, so StartPuzzle must run first.
    ref.Start(game.m_Givens);
    // Each action takes two bytes; an odd byte at the end is ignored.
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const std::uint8_t op = data[i], arg = data[i + 1];
        const std::size_t step = i / 2 + 1;
        switch (op % 16) {
        // Remainders 0 to 9 land here, so 10 of 16 operations are picks. The upper four bits
        // choose the digit: op 53 has remainder 5 and 53 / 16 = 3, giving digit 4.
        default: { // a pick; the board view never opens the picker on a given
            int cell = arg % 81;
            int digit = 1 + op / 16 % 9;
            const bool easy0 = game.m_nLevel == LEVEL_EASY && game.m_nPuzzleId == 0;
            if (op % 16 >= 6 && easy0) { // the right digit for the first cell that lacks it
                cell = 0;
                // Stops at cell 80 even when all cells match, which keeps the index in range.
                while (cell < 80 && game.m_Grid[cell] == kEasy0Solution[cell] - '0')
                    ++cell;
                digit = kEasy0Solution[cell] - '0';
            }
            // Leaves both models untouched, though the state check after the switch still runs.
            if (game.m_bSolved || game.m_Givens[cell] != 0)
                break;
            window.selRow = cell / 9;
            window.selCol = cell % 9;
            window.picked = digit;
            game.m_bPickerOpen = 1;
            const int boxesBefore = window.boxes;
            const bool solved = ref.Pick(cell, digit);
            game.OnNumberPicked();
            if ((window.boxes - boxesBefore) != (solved ? 1 : 0))
                Fail("Well Done! shown wrongly", step);
            break;
        }
        case 10:
        case 11:
            game.OnUndo();
            ref.Undo();
            break;
        case 12:
            game.OnRedo();
            ref.Redo();
            break;
        case 13:
            if (arg & 1) {
                game.OnPencil();
                ref.pencil = true;
            } else {
                game.OnPen();
                ref.pencil = false;
            }
            break;
        case 14: // restarts and new puzzles are rare, so that games get far
            if (arg < 32) {
                game.OnGameRestart();
                ref.Restart();
            }
            break;
        case 15:
            if (arg < 32) {
                // Arg 1 starts Easy 0, arg 4 Hard 999.
                game.StartPuzzle(arg % 4 ? LEVEL_EASY : LEVEL_HARD, arg % 8 < 4 ? 0u : 999u);
                ref.Start(game.m_Givens);
            }
            break;
        }
        CheckState(game, ref, step);
    }
    return 0;
}
