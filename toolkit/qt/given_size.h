#pragma once
// The size the window system gives a top-level window is the window's size.
//
// Qt takes a size the program asks for as the window's own at once. When
// the window manager answers with another size, as a tiling manager does
// for a window in its tile, Qt sees no change (the answer is the size it
// last reported) and tells the window nothing, so the window would stay
// laid out and painted for a size it does not have.
//
// So after the reports of the window's geometry, a window that believes
// another size than it has asks for it once more: the answer may have
// been to an earlier request, sent before the manager saw the latest (kwin
// answers the mapping that way). Answered with another size again, the
// window takes the size it has, and holds it: while the window keeps it,
// the program asks for no other size (see SizeHeldByWindowSystem), so a
// fit the manager refuses costs two requests per size it imposes, not a
// request and a painting at every painting.

#include <QSize>

#include <optional>

class QWidget;

class GivenSize {
  public:
    explicit GivenSize(QWidget* window) : m_pWindow(window) {}

    // Called for each report of the window's geometry by the window system.
    void OnGeometryReport();

    // Whether the window keeps a size the manager imposed.
    bool Held() const { return m_held.has_value(); }

  private:
    void CheckSize();

    QWidget* m_pWindow;
    bool m_bCheckPending = false;
    bool m_bAskedAgain = false;
    std::optional<QSize> m_held;
};
