#pragma once
// The Qt widget behind a window of our own: it paints the window's edge and
// turns Qt's events into the window's messages.

#include <QWidget>

class CWnd;

class WindowWidget : public QWidget {
  public:
    WindowWidget(CWnd* wnd, QWidget* parent, Qt::WindowFlags flags, bool clientEdge);

    // After this the widget delivers nothing more to the window.
    void Detach() { m_pWnd = nullptr; }

    // Width of the sunken edge around the client area of views.
    static constexpr int kClientEdge = 2;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void SendMouse(unsigned message, QMouseEvent* event);
    void PaintClientEdge();

    CWnd* m_pWnd;
    bool m_bClientEdge;
};
