"""The game on a Wayland compositor: it starts there, fits its board to 392 x
392 pixels of its own at scale 1 and 1.5, and ends with one line when the
compositor goes. Headless weston injects no input, so the close box cannot
be clicked; the game's exit on a close is covered on X."""

import shutil

import pytest

import desktop
from desktop import wait_until

pytestmark = pytest.mark.skipif(not shutil.which("weston"),
                                reason="weston is not installed (scripts/install-deps.sh)")


@pytest.fixture
def weston():
    from wayland import Weston
    compositor = Weston()
    yield compositor
    compositor.close()


@pytest.mark.parametrize("scale", [desktop.SCALES[0], desktop.SCALES[1]], ids=str)
def test_the_board_is_fitted_on_wayland(weston, program, scale):
    game = desktop.Game(None, program, scale=scale, platform="wayland",
                        env={"XDG_RUNTIME_DIR": weston.runtime, "WAYLAND_DISPLAY": weston.socket})
    try:
        side = desktop.BOARD * scale.ratio
        tolerance = 0 if scale.ratio == int(scale.ratio) else 1

        def fitted():
            game._check_running()
            board = desktop.locate_board(weston.screenshot())
            return board if board and all(abs(s - side) <= tolerance for s in board[2:]) else None

        wait_until(fitted, what=f"a {side}-pixel board on weston's screen")
        weston.close()
        assert game.wait_exit() == 1
        errors = game.stderr()
        assert errors.count("\n") == 1, errors
        assert "lost its connection to the graphical display" in errors, errors
    finally:
        game.stop()
