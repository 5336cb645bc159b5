// Plays the real game at random for a number of actions with a fixed seed,
// checking the game's invariants after every action:
//   random_play [actions] [seed]
// A failure prints the seed and the action, and the program exits with 1.
#include "tests/reliability/random_player.h"
#include "ui/sudoku_app.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

int main(int argc, char** argv) {
    const long long actions = argc > 1 ? std::strtoll(argv[1], nullptr, 10) : 2000;
    const auto seed = static_cast<std::uint32_t>(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    RandomPlayer player(seed, actions);
    QElapsedTimer clock;
    clock.start();
    // Every Exit or close box ends the message loop as it ends the program;
    // the game is then started again, as the player would.
    while (!player.Finished()) {
        theApp.InitInstance();
        const QPointer<QWidget> frame = AfxGetMainWnd() ? AfxGetMainWnd()->GetWidget() : nullptr;
        QTimer::singleShot(0, [&player] { player.PlaySession(); });
        const int code = theApp.Run();
        if (player.Failed())
            break;
        if (code != 0 || frame) {
            std::fprintf(stderr, "seed %u, action %lld: the game ended with code %d%s\n", seed,
                         player.ActionsPlayed(), code, frame ? " and its frame still exists" : "");
            return 1;
        }
    }
    const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;
    if (player.Failed()) {
        std::fprintf(stderr, "random play failed: %s\n", player.Failure().c_str());
        return 1;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("random play, seed %u: %lld actions played, %lld invariant checks made, none "
                "failed; %.0f actions per second, peak memory %ld MB\n%s\n",
                seed, player.ActionsPlayed(), player.ChecksMade(),
                static_cast<double>(player.ActionsPlayed()) / std::max(seconds, 0.001),
                usage.ru_maxrss / 1024, player.Figures().c_str());
    return 0;
}
