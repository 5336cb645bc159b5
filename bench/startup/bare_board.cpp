// The Qt floor of the game's first picture: a bare Qt 6 window with a menu
// bar, a board of 392 x 392 pixels on dark grey with its lines and 30 given
// digits in italics, each in its colour, in the face the game asks for, and
// a status bar with the game's texts, drawn the quickest way Qt has. What it
// costs beside the empty window is what loading and drawing those fonts
// costs any Qt program.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QWidget>

namespace {

constexpr int kSide = 392;
constexpr int kPitch = 43;
constexpr int kGivens = 30;
const QColor kDigitColours[10] = {{0, 0, 0},     {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                  {255, 0, 255}, {0, 255, 255}, {204, 0, 128}, {204, 128, 0},
                                  {0, 128, 204}, {0, 0, 255}};

class Board : public QWidget {
  public:
    Board() {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(kSide, kSide);
        // The face the game names is not installed anywhere: Qt's fallback
        // finds the family, as for the game.
        m_digits.setFamilies({QStringLiteral("Microsoft Scans Serif")});
        m_digits.setPixelSize(25);
        m_digits.setStretch(150);
        m_digits.setItalic(true);
        m_digits.setStyleStrategy(QFont::NoAntialias);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(64, 64, 64));
        painter.setPen(Qt::black);
        for (int i = 0; i <= 9; ++i) {
            painter.drawLine(0, i * kPitch, kSide, i * kPitch);
            painter.drawLine(i * kPitch, 0, i * kPitch, kSide);
        }
        painter.setFont(m_digits);
        for (int k = 0; k < kGivens; ++k) {
            const int cell = k * 81 / kGivens, digit = 1 + k % 9;
            painter.setPen(kDigitColours[digit]);
            painter.drawText(QRect(cell % 9 * kPitch, cell / 9 * kPitch, kPitch, kPitch),
                             Qt::AlignCenter, QString::number(digit));
        }
    }

  private:
    QFont m_digits;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&Game"));
    window.menuBar()->addMenu(QStringLiteral("&Help"));
    window.setCentralWidget(new Board);
    for (const char* text : {"PuzzleID:Hard#627", "(1,1):", "Pen"})
        window.statusBar()->addPermanentWidget(new QLabel(QString::fromLatin1(text)));
    window.show();
    return app.exec();
}
