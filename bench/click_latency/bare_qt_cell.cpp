// The Qt floor of the click benchmark: a bare Qt 6 widget as large as the
// game's board that answers a click, or a key, by repainting the one cell of
// 43 pixels under it (the top left one for a key) in the other of two
// colours each time. What it costs is Qt's own input and painting path,
// which every Qt program shares.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace {

constexpr int kPitch = 43;
constexpr int kSide = 392;

class CellWidget : public QWidget {
  public:
    CellWidget() {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(kSide, kSide);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(64, 64, 64));
        painter.fillRect(m_cell, m_lit ? QColor(192, 128, 128) : QColor(64, 64, 64));
    }
    void mousePressEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        Repaint(QRect(at.x() / kPitch * kPitch, at.y() / kPitch * kPitch, kPitch, kPitch));
    }
    void keyPressEvent(QKeyEvent*) override { Repaint(QRect(0, 0, kPitch, kPitch)); }

  private:
    void Repaint(const QRect& cell) {
        m_cell = cell;
        m_lit = !m_lit;
        update(cell);
    }

    QRect m_cell;
    bool m_lit = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    CellWidget widget;
    widget.show();
    return app.exec();
}
