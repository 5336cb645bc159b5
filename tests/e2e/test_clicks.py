"""Presses on the board that follow one another quickly. Only a second press
of the same button on the same window within a few pixels of the first is a
double click, which the board ignores; any other quick press is a click of
its own, even one closer than the windowing library's own double-click
distance."""

from desktop import PICKER, PITCH, wait_until


def cell_at(bx, by):
    return (min(by // PITCH, 8), min(bx // PITCH, 8))


def expect_clicked(game, cell, givens):
    """The board's answer to a click on a cell: the picker beside an empty
    cell, no picker for a given."""
    if cell in givens:
        wait_until(game.picker_hidden, what=f"the picker hidden by the given at {cell}")
    else:
        wait_until(lambda: game.picker_shown_at(*cell), what=f"the picker beside {cell}")


def open_picker(game, cell):
    game.click_cell(*cell)
    wait_until(lambda: game.picker_shown_at(*cell), what=f"the picker beside {cell}")


def givens_of(game):
    empty = set(game.empty_cells())
    return {(r, c) for r in range(9) for c in range(9)} - empty


def test_a_quick_click_three_pixels_down_on_the_next_cell_opens_it(start_game):
    game = start_game()
    givens = givens_of(game)
    row, col = next(cell for cell in game.empty_cells() if cell[0] < 8)
    game.click_board(PITCH * col + 21, PITCH * row + 41)
    wait_until(lambda: game.picker_shown_at(row, col), what="the picker beside the first cell")
    game.click_board(PITCH * col + 21, PITCH * row + 44)
    expect_clicked(game, (row + 1, col), givens)


def test_a_quick_click_on_the_board_where_a_digit_was_picked_is_a_click(start_game):
    game = start_game()
    givens = givens_of(game)
    for cell in game.empty_cells():
        px, py = game.picker_place(*cell)
        spots = {digit: (px + 2 + 18 * ((digit - 1) % 3) + 9, py + 2 + 18 * ((digit - 1) // 3) + 9)
                 for digit in range(1, 10)}
        free = [d for d, spot in spots.items() if cell_at(*spot) not in givens | {cell}]
        if free:
            break
    digit = free[0]
    open_picker(game, cell)
    game.pick(*cell, digit)
    game.click_board(*spots[digit])
    expect_clicked(game, cell_at(*spots[digit]), givens)


def test_a_double_click_on_a_cell_leaves_the_first_click_standing(start_game):
    game = start_game()
    empty = game.empty_cells()
    first = empty[0]
    px, py = game.picker_place(*first)
    second = next(cell for cell in empty[1:]
                  if not (px <= PITCH * cell[1] + 21 <= px + PICKER
                          and py <= PITCH * cell[0] + 21 <= py + PICKER))
    open_picker(game, first)
    x, y = PITCH * second[1] + 21, PITCH * second[0] + 21
    game.click_board(x, y)
    game.click_board(x + 1, y + 1)
    wait_until(lambda: game.picker_shown_at(*second), what=f"the picker beside {second}")
    assert game.process.poll() is None
