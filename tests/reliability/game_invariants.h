#pragma once
// What must hold of the running game after every action of a player,
// whatever the action was: the grid keeps its givens and holds digits only,
// marks use bits 1 to 9, one mode, one state, a bounded history, the panes
// name what is loaded, the picker stands where the board view places it,
// and a painting fits the frame to the board.
#include "tests/reliability/game_screen.h"

#include <QObject>
#include <QSize>
#include <string>

class InvariantChecker : public QObject {
  public:
    // Watches the board view's paintings from now on.
    void Watch(const GameScreen& game);

    // The first invariant that fails, or an empty text. Every invariant
    // looked at is counted.
    std::string Check(const GameScreen& game);
    long long ChecksMade() const { return m_checks; }
    // Paintings of the board view seen since Watch.
    long long PaintingsSeen() const { return m_paintings; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool Holds(bool condition) {
        ++m_checks;
        return condition;
    }

    long long m_checks = 0;
    long long m_paintings = 0;
    long long m_paintingsChecked = 0; // paintings seen at the last check
    // The view's client size when its last painting began.
    QSize m_clientAtPainting;
};
