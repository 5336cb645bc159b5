"""The board view's painting does not erase: only the window's resizing (and
what a hidden or moved picker uncovers) erases it. It shows where the view
is smaller than the board, which then gets neither its fill nor its lines:
a repaint draws the cells' patches, and the rest keeps what was there."""

from desktop import PITCH, holds_for, wait_until

WHITE = (255, 255, 255)
DIGIT_RGB = {5: (0, 255, 255)}


def colour_count(game, cell, rgb):
    row, col = cell
    x, y = game.board_point(PITCH * col + 3, PITCH * row + 3)
    side = int(40 * game.ratio)
    image = game.server.grab(int(x), int(y), side, side)
    return sum(1 for yy in range(side) for xx in range(side) if image.pixel(xx, yy) == rgb)


def test_a_repaint_of_a_view_smaller_than_the_board_keeps_what_its_cells_do_not_cover(start_game):
    game = start_game()
    game.board
    cell = next(c for c in game.empty_cells() if c[0] <= 3 and c[1] <= 3)
    frame = game.frame()
    geometry = frame.get_geometry()
    frame.configure(width=geometry.width - 100, height=geometry.height - 100)
    game.server.x.sync()
    # Resizing erases the view in its class colour; no lines are drawn on it.
    wait_until(lambda: game.board_pixel(2, 2) == WHITE, what="the view erased")

    game.click_cell(*cell)
    wait_until(lambda: game.picker_shown_at(*cell), what="the picker")
    game.pick(*cell, 5)
    wait_until(lambda: colour_count(game, cell, DIGIT_RGB[5]) > 20, what="the 5 in its cell")
    written = colour_count(game, cell, DIGIT_RGB[5])

    # Undo, by the keyboard: Game, down past Restart to Undo.
    game.menu_command("g", "Down", "Down", "Return")
    # The blank's patch, a space wide, covers the 5's left part only. The menu
    # drops over the top left cells for a moment, so a 5 that seems smaller
    # counts only once the menu is gone, looked for after the 5.
    wait_until(lambda: colour_count(game, cell, DIGIT_RGB[5]) < written
               and not game.server.popup_shown(game.process.pid), what="the blank drawn")
    holds_for(lambda: colour_count(game, cell, DIGIT_RGB[5]) > 0,
              what="the rest of the 5 staying where the blank does not reach")
    assert game.board_pixel(2, 2) == WHITE
