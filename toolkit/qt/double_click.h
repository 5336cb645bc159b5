#pragma once
// Which presses of a mouse button are the second press of a double click.
// The platform's rule, not the windowing library's: the same button on the
// same window within the double-click time and within a few pixels of the
// previous press. A double click ends the pair, so a third quick press is an
// ordinary press again.

#include <QPoint>

class QWidget;

struct MousePress {
    const QWidget* window;
    unsigned button;    // a Qt::MouseButton
    unsigned long time; // the event's time stamp in milliseconds
    QPoint screenPos;   // in pixels of the program
};

enum class PressKind {
    ButtonDown,  // an ordinary press
    DoubleClick, // the second press of a double click
    Repeat,      // a press already classified, reported again
};

class DoubleClickTracker {
  public:
    // The double-click rectangle around the first press, 4 x 4 pixels.
    static constexpr int kHalfWidth = 2;
    static constexpr int kHalfHeight = 2;

    explicit DoubleClickTracker(unsigned long intervalMs) : m_interval(intervalMs) {}

    PressKind Classify(const MousePress& press);

    // A window about to be destroyed can no longer take the second press.
    void Forget(const QWidget* window);

  private:
    unsigned long m_interval;
    bool m_bHavePrevious = false;
    bool m_bPreviousWasDouble = false;
    MousePress m_previous{};
};
