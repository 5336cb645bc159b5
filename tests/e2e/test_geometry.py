"""The frame's geometry on a real desktop: the fit to the board at every
scale a desktop sets, the frame's outer size at creation, what a click
repaints, and sizes asked for by a drag or by the window manager."""

import time

import pytest
from Xlib import X, Xatom, display as xdisplay
from Xlib.protocol import event
from Xlib.ext import damage

import desktop

WHITE = (255, 255, 255)
VIEW_EDGE = 2  # the board view's sunken edge, each side

# Every scale factor and Xft.dpi a desktop offers, beyond the harness' own.
ALL_SCALES = [
    desktop.Scale("1", 1.0),
    *(desktop.Scale(f"qt{s}", s, env={"QT_SCALE_FACTOR": str(s)})
      for s in (1.25, 1.5, 1.75, 2.0, 2.5, 3.0)),
    *(desktop.Scale(f"dpi{d}", d / 96, xft_dpi=d) for d in (120, 144, 168, 192)),
]


@pytest.fixture
def large_server(server, servers):
    """A screen as large as those desktops that scale by 3 have, with or
    without a window manager as `server`."""
    return servers.get("openbox" if server.window_manager else "plain", screen="3840x2160")


def is_integral(ratio):
    return ratio == int(ratio)


def settled_board(game):
    """The board once two looks a moment apart find it the same."""
    def same_twice():
        first = game.find_board()
        time.sleep(0.2)
        return first if first and first == game.find_board() else None
    game.frame()
    return desktop.wait_until(same_twice, what="the fitted board to stay put")


@pytest.mark.parametrize("scale", ALL_SCALES, ids=str)
def test_fitted_board_is_drawn_whole_at_every_scale(start_game, large_server, scale):
    game = start_game(scale=scale, on=large_server)
    x, y, width, height = settled_board(game)
    side = desktop.BOARD * scale.ratio
    tolerance = 0 if is_integral(scale.ratio) else 1
    assert abs(width - side) <= tolerance and abs(height - side) <= tolerance, (width, height)
    # The view is the board and its edge, so the frame is no wider than that.
    _, _, inner_width, _ = game.server.inner_geometry(game.frame())
    assert abs(inner_width - (desktop.BOARD + 2 * VIEW_EDGE) * scale.ratio) <= 1
    # No seam of the window's white background shows through the board.
    image = game.server.grab(x, y, width, height)
    assert WHITE not in image.colours()
    # The box edges are three black lines wide.
    row = image.row(height // 2 + 3)
    assert row[:round(3 * scale.ratio)] == [(0, 0, 0)] * round(3 * scale.ratio)


PICKER_RGB = (192, 128, 128)


class FrameEvents:
    """The frame's configure and property events from now on, read on a
    connection of its own."""

    def __init__(self, server, window):
        self.x = xdisplay.Display(server.name)
        self.window = self.x.create_resource_object("window", window.id)
        self.window.change_attributes(event_mask=X.StructureNotifyMask | X.PropertyChangeMask)
        self.x.sync()

    def close(self):
        self.x.close()

    def wait_for(self, wanted, what):
        """Waits for an event for which wanted(event) is true."""
        def seen():
            while self.x.pending_events():
                if wanted(self.x.next_event()):
                    return True
            return False
        desktop.wait_until(seen, what=what)


class DamageLog:
    """The rectangles of the game's frame that the X server reports drawn,
    read on a connection of its own."""

    def __init__(self, server, window):
        self.x = xdisplay.Display(server.name)
        self.x.damage_query_version()
        self.window = self.x.create_resource_object("window", window.id)
        self.damage = self.window.damage_create(damage.DamageReportRawRectangles)
        self.x.sync()

    def close(self):
        self.x.damage_destroy(self.damage)
        self.x.close()

    def collect(self, quiet=0.3, timeout=desktop.STEP_TIMEOUT):
        """Every rectangle drawn until nothing more is drawn for `quiet` seconds."""
        rects = []
        deadline = time.monotonic() + timeout
        last = time.monotonic()
        while time.monotonic() - last < quiet and time.monotonic() < deadline:
            while self.x.pending_events():
                ev = self.x.next_event()
                if ev.type == self.x.extension_event.DamageNotify:
                    a = ev.area
                    rects.append((a.x, a.y, a.width, a.height))
                    last = time.monotonic()
            time.sleep(0.01)
        self.x.damage_subtract(self.damage)
        self.x.sync()
        return rects


def picker_point(row, col):
    """A point of the picker's fill, clear of its lines and digits, when the
    picker stands beside the cell; it picks the digit 1."""
    x, y = desktop.Game.picker_place(row, col)
    return (x + 18, y + 3)


def overlaps(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def test_a_click_and_a_pick_repaint_neither_the_menu_bar_nor_the_whole_frame(game):
    x, y, width, height = settled_board(game)
    frame = game.frame()
    fx, fy, fwidth, fheight = game.server.inner_geometry(frame)
    # In the frame's own coordinates: the menu bar above the view, the status
    # bar below it, and the board.
    view_top = y - fy - round(VIEW_EDGE * game.ratio)
    menu_bar = (0, 0, fwidth, view_top)
    board_bottom = y - fy + height
    status_bar = (0, board_bottom + round(VIEW_EDGE * game.ratio), fwidth,
                  fheight - board_bottom)
    log = DamageLog(game.server, frame)
    try:
        log.collect()
        # Click cells until one opens the picker; each click is checked.
        for cell in range(81):
            row, col = divmod(cell, 9)
            game.click_cell(row, col)
            drawn = log.collect()
            assert drawn, "a click shows at least its cell in pane 2"
            assert not any(overlaps(r, menu_bar) for r in drawn), drawn
            area = sum(r[2] * r[3] for r in drawn)
            # Pane 2 and the picker, both far smaller than the board.
            assert area < width * height / 4, drawn
            if game.board_pixel(*picker_point(row, col)) == PICKER_RGB:
                break
        else:
            pytest.fail("no cell opened the picker")

        px, py = game.board_point(*picker_point(row, col))
        game.server.click(px, py)
        drawn = log.collect()
        assert drawn, "a pick draws the board"
        assert not any(overlaps(r, menu_bar) or overlaps(r, status_bar) for r in drawn), drawn
    finally:
        log.close()


def peak_rss_kib(game):
    with open(f"/proc/{game.process.pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise AssertionError("no VmHWM in the game's status")


@pytest.mark.parametrize("side", [10000, 32767])
def test_a_huge_size_asked_for_costs_no_more_than_a_screenful(start_game, side):
    game = start_game()
    settled_board(game)
    before = peak_rss_kib(game)
    frame = game.frame()
    _, _, fitted_width, fitted_height = game.server.inner_geometry(frame)
    events = FrameEvents(game.server, frame)
    frame.configure(width=side, height=side)
    game.server.x.sync()
    # The frame is fitted back to the board by the next painting.
    events.wait_for(lambda e: e.type == X.ConfigureNotify
                    and (e.width, e.height) == (fitted_width, fitted_height),
                    what="the frame at its fitted size again")
    events.close()
    x, y, width, height = settled_board(game)
    assert (width, height) == (desktop.BOARD, desktop.BOARD)
    screen = game.server.x.screen()
    screenful_kib = screen.width_in_pixels * screen.height_in_pixels * 4 // 1024
    assert peak_rss_kib(game) - before < 2 * screenful_kib, (before, peak_rss_kib(game))


def drag(server, start, end, steps=10):
    """A drag with the left button in steps, as a hand makes it."""
    server.move_to(*start)
    server.x.xtest_fake_input(X.ButtonPress, 1)
    server.x.sync()
    for step in range(1, steps + 1):
        server.move_to(start[0] + (end[0] - start[0]) * step // steps,
                       start[1] + (end[1] - start[1]) * step // steps)
        time.sleep(0.05)
    server.x.xtest_fake_input(X.ButtonRelease, 1)
    server.x.sync()


def test_the_size_grip_dragged_past_the_frame_corner_leaves_a_usable_frame(game):
    settled_board(game)
    s = game.server
    frame = game.frame()
    fx, fy, fwidth, fheight = s.inner_geometry(frame)
    grip = (fx + fwidth - 3, fy + fheight - 3)
    # Up and left, to beyond the top left corner.
    drag(s, grip, (grip[0] - fwidth - 60, grip[1] - fheight - 60))
    desktop.holds_for(lambda: s.is_viewable(frame), what="the frame staying mapped")
    if s.window_manager:
        assert frame.get_full_property(s.atom("WM_STATE"), X.AnyPropertyType), "unmanaged"
    _, _, small_width, small_height = s.inner_geometry(frame)
    assert small_width > 0 and small_height > 0

    # Dragged out again past the board's size, the frame is fitted once more.
    sx, sy, swidth, sheight = s.inner_geometry(frame)
    grip = (sx + swidth - 3, sy + sheight - 3)
    drag(s, grip, (grip[0] + fwidth * 10 // 8, grip[1] + fheight * 10 // 8))
    _, _, width, height = settled_board(game)
    assert abs(width - desktop.BOARD * game.ratio) <= 1, width
    assert abs(height - desktop.BOARD * game.ratio) <= 1, height


def test_the_frame_is_placed_by_its_outer_size_with_the_decorations(game):
    """Openbox centres a new window on the empty screen by the size it has
    when it is first shown: fitted to the board before that, with the
    decorations."""
    s = game.server
    if not s.window_manager:
        pytest.skip("without a window manager there are no decorations")
    settled_board(game)
    x, y, width, height = s.outer_geometry(game.frame())
    screen = s.x.screen()
    assert abs(x - (screen.width_in_pixels - width) / 2) <= 1, (x, width)
    assert abs(y - (screen.height_in_pixels - height) / 2) <= 1, (y, height)


def ask_to_maximize(*axes):
    """What a pager or a window list does: asks the window manager to
    maximize the frame along one axis or both."""
    def ask(game):
        s = game.server
        atoms = [s.atom(f"_NET_WM_STATE_MAXIMIZED_{axis}") for axis in axes]
        message = event.ClientMessage(window=game.frame(), client_type=s.atom("_NET_WM_STATE"),
                                      data=(32, [1, *atoms, *[0] * (2 - len(atoms)), 1, 0]))
        s.root.send_event(message, event_mask=X.SubstructureRedirectMask
                          | X.SubstructureNotifyMask)
        s.x.sync()
    return ask


def double_click_title(game):
    """Openbox maximizes a window whose title bar is double-clicked."""
    s = game.server
    x, y, width, _ = s.outer_geometry(game.frame())
    _, inner_y, _, _ = s.inner_geometry(game.frame())
    for _ in range(2):
        s.click(x + width // 2, y + (inner_y - y) // 2)


MAXIMIZE_REQUESTS = {
    "both axes": ask_to_maximize("VERT", "HORZ"),
    "vertically": ask_to_maximize("VERT"),
    "horizontally": ask_to_maximize("HORZ"),
    "title double-click": double_click_title,
}


def maximized_states(game):
    s = game.server
    value = game.frame().get_full_property(s.atom("_NET_WM_STATE"), Xatom.ATOM)
    names = [s.x.get_atom_name(atom) for atom in (value.value if value else [])]
    return [name for name in names if name.startswith("_NET_WM_STATE_MAXIMIZED")]


@pytest.mark.parametrize("request_maximize", MAXIMIZE_REQUESTS.values(), ids=MAXIMIZE_REQUESTS)
def test_the_frame_cannot_be_maximized(game, request_maximize):
    s = game.server
    if not s.window_manager:
        pytest.skip("only a window manager maximizes")
    fitted = settled_board(game)
    fitted_frame = s.inner_geometry(game.frame())
    events = FrameEvents(s, game.frame())
    request_maximize(game)
    # The manager's maximizing comes and goes within a moment; after that
    # none is left.
    events.wait_for(lambda e: e.type == X.PropertyNotify and e.atom == s.atom("_NET_WM_STATE"),
                    what="the window manager's maximizing")
    events.close()
    desktop.wait_until(lambda: not maximized_states(game), what="the maximizing taken back")
    desktop.holds_for(lambda: not maximized_states(game), what="the frame staying unmaximized")
    assert settled_board(game) == fitted
    assert s.inner_geometry(game.frame()) == fitted_frame
