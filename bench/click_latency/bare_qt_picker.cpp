// The Qt floor of what the game's click must do: a bare Qt 6 window with a
// board as large as the game's and a status pane below it. A click on the
// board writes the clicked cell, "(row,column):", into the pane, which is
// redrawn at once, and then shows a 60-pixel picker of nine digits beside
// the cell; a click on the picker hides it and repaints the one cell. Each
// of those is done the quickest way Qt has: the pane is as small as the
// game's, and the picker's digits are drawn once at start, so that their
// font is loaded and their glyphs are cached. What it costs is Qt's own
// input, painting and child-window path for that work.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <cstdio>
#include <functional>

namespace {

constexpr int kPitch = 43;
constexpr int kSide = 392;
constexpr int kPickerSide = 60;
constexpr int kPaneWidth = 60;
constexpr int kPaneHeight = 20;
const QColor kBoardColour(64, 64, 64);
const QColor kPickerColour(192, 128, 128);

class Pane : public QWidget {
  public:
    explicit Pane(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

    void SetTextNow(const QString& text) {
        m_text = text;
        repaint();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect().adjusted(2, 1, -2, -1), Qt::AlignLeft | Qt::AlignVCenter, m_text);
    }

  private:
    QString m_text;
};

class Picker : public QWidget {
  public:
    Picker(QWidget* parent, std::function<void()> onPick) : QWidget(parent), m_onPick(onPick) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(kPickerSide, kPickerSide);
        QFont digits = font();
        digits.setPixelSize(16);
        setFont(digits);
        QImage scratch(size(), QImage::Format_RGB32);
        render(&scratch);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), kPickerColour);
        constexpr int kCell = kPickerSide / 3;
        for (int d = 1; d <= 9; ++d)
            painter.drawText(QRect((d - 1) % 3 * kCell, (d - 1) / 3 * kCell, kCell, kCell),
                             Qt::AlignCenter, QString::number(d));
    }
    void mousePressEvent(QMouseEvent*) override { m_onPick(); }

  private:
    std::function<void()> m_onPick;
};

class Board : public QWidget {
  public:
    Board() : m_pane(this), m_picker(this, [this] { Pick(); }) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(kSide, kSide + kPaneHeight);
        m_pane.setGeometry(kSide / 2, kSide, kPaneWidth, kPaneHeight);
        m_picker.hide();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, kSide, kSide), kBoardColour);
        painter.fillRect(m_cell, m_lit ? kPickerColour : kBoardColour);
    }
    void mousePressEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        const int column = at.x() / kPitch, row = at.y() / kPitch;
        m_cell = QRect(column * kPitch, row * kPitch, kPitch, kPitch);
        char text[32];
        std::snprintf(text, sizeof text, "(%d,%d):", row + 1, column + 1);
        m_pane.SetTextNow(QString::fromLatin1(text));
        m_picker.move(m_cell.right() + 1, m_cell.top());
        m_picker.show();
    }

  private:
    void Pick() {
        m_picker.hide();
        m_lit = !m_lit;
        update(m_cell);
    }

    Pane m_pane;
    Picker m_picker;
    QRect m_cell;
    bool m_lit = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Board board;
    board.show();
    return app.exec();
}
