#pragma once
// The Qt widget behind a window of our own: it paints the window's edge and
// turns Qt's events into the window's messages.

#include "toolkit/qt/given_size.h"
#include "toolkit/qt/paint_record.h"
#include "toolkit/x11/maximize_refusal.h"

#include <QColor>
#include <QPalette>
#include <QWidget>
#include <functional>
#include <optional>

class CWnd;

class WindowWidget : public QWidget {
  public:
    WindowWidget(CWnd* wnd, QWidget* parent, Qt::WindowFlags flags, bool clientEdge);
    ~WindowWidget() override;

    // After this the widget delivers nothing more to the window.
    void Detach() {
        m_pWnd = nullptr;
        m_onDecorations = nullptr;
    }

    // The window class's background: painting does not fill the window
    // first; the background is erased only when the window is first shown,
    // when its size changes (the class redraws on every resize) and when
    // asked to (an invalidation with erasing), before the next painting.
    void SetClassBackground(const QColor& colour);
    void RequestErase();

    // The client area's rectangle, or all of it, is to be painted again.
    void Invalidate(const QRect& rect, bool erase, bool wholeClient);

    // From now on the window's paintings are kept as records (see
    // PaintRecord), and one that follows an invalidation of the whole
    // client area is recorded once the input at hand has been handled:
    // only the pixels in which it differs from the painting before are
    // drawn and sent to the screen. What the window draws must then go
    // through its device context.
    void KeepPaintingsAsRecords() { m_bKeepsRecords = true; }
    // The record a device context made now draws into; null if none.
    PaintRecord* Recording() const { return m_pRecording; }
    // A window that keeps records paints once into an image thrown away,
    // before it is shown: what the painting does beyond its pixels, as a
    // view fitting its frame to what it draws, is done before the window
    // system first shows the window, whose first picture is then its final
    // one, and comes at once.
    void PaintAhead();

    // Called for a top-level window whenever the window manager publishes
    // new decorations for it.
    void SetOnDecorations(std::function<void()> onDecorations) {
        m_onDecorations = std::move(onDecorations);
    }

    // Whether a top-level window keeps a size its window manager imposed.
    bool SizeHeldByManager() const { return m_givenSize.Held(); }

    // What the painting being made covers, in the widget's coordinates;
    // empty outside a painting. A window whose parts are costly to draw
    // leaves out those the painting does not reach.
    const QRegion& PaintingRegion() const { return m_paintingRegion; }

    // Width of the sunken edge around the client area of views.
    static constexpr int kClientEdge = 2;

  protected:
    bool event(QEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void Press(QMouseEvent* event);
    void SendMouse(unsigned message, QMouseEvent* event);
    void PaintClientEdge();
    void PaintFromRecord(const QRegion& region);
    QRegion RecordPainting(const QRegion& painted);
    void ForgetRecordSoon();
    void EraseBeneath();
    // Neither disabled nor under a modal window.
    bool TakesInput() const;
    void UpdateFocusAcceptance();
    void BringModalToFront();

    CWnd* m_pWnd;
    bool m_bClientEdge;
    std::optional<QColor> m_classBackground;
    bool m_bErasePending = false;
    bool m_bBlocked = false;                  // under a modal window
    QRegion m_paintingRegion;
    bool m_bKeepsRecords = false;
    PaintRecord m_record;      // the last painting
    PaintRecord m_spareRecord; // the one before, its room kept for the next
    PaintRecord* m_pRecording = nullptr;
    bool m_bWholeInvalid = false; // and its recording is due
    bool m_bRecordingPosted = false;
    // The last record was made for the painting that comes next.
    bool m_bRecordCurrent = false;
    QRegion m_unpainted;                      // where the last record differs from what was painted
    std::optional<QPalette> m_enabledPalette; // while disabled: the palette to return to
    MaximizeRefusal m_maximizeRefusal;
    GivenSize m_givenSize;
    std::function<void()> m_onDecorations;
};
