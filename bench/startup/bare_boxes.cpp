// The floor of the boxes' first openings: the bare Qt window of the start-up
// floor with the game's two menu commands that open boxes, each opening
// plain Qt widgets with the game's texts, fonts and sizes. Game > New opens
// a "New Puzzle" dialog whose OK, on a field that holds no whole number,
// opens a message box with the game's input-error text; Help > About opens
// an "About" dialog.
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

namespace {

// The game's dialog fonts by face and pixel size; the sizes and places
// below are the game's dialog units in pixels in those fonts.
QFont DialogFont(const char* family, int pixelSize) {
    QFont font(QString::fromUtf8(family));
    font.setPixelSize(pixelSize);
    return font;
}

QDialog* NewDialog(QWidget* owner, const char* title, QFont font, QSize size) {
    auto* dialog = new QDialog(owner);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QString::fromUtf8(title));
    dialog->setFont(font);
    dialog->setFixedSize(size);
    return dialog;
}

template <typename Control> Control* Place(QDialog* dialog, const char* text, QRect rect) {
    auto* control = new Control(QString::fromUtf8(text), dialog);
    control->setGeometry(rect);
    return control;
}

void ShowNewPuzzle(QWidget* owner) {
    QDialog* dialog = NewDialog(owner, "New Puzzle", DialogFont("System", 13), QSize(318, 252));
    auto* ok = Place<QPushButton>(dialog, "OK", QRect(190, 30, 100, 28));
    ok->setDefault(true);
    QObject::connect(Place<QPushButton>(dialog, "Cancel", QRect(190, 64, 100, 28)),
                     &QPushButton::clicked, dialog, &QDialog::reject);
    Place<QGroupBox>(dialog, "Level", QRect(30, 20, 130, 130));
    // As in the game, Tab goes from Cancel to the field: no level is a tab stop.
    const std::pair<const char*, int> levels[] = {{"Easy", 78}, {"Normal", 80}, {"Hard", 64}};
    for (int index = 0; index < 3; ++index) {
        auto* radio = Place<QRadioButton>(dialog, levels[index].first,
                                          QRect(50, 50 + 30 * index, levels[index].second, 20));
        radio->setFocusPolicy(Qt::ClickFocus);
        radio->setChecked(index == 0);
    }
    Place<QLabel>(dialog, "Puzzle ID:", QRect(30, 170, 70, 16));
    auto* field = Place<QLineEdit>(dialog, "42", QRect(30, 190, 130, 30));
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog, field] {
        bool whole = false;
        field->text().trimmed().toInt(&whole);
        if (whole) {
            dialog->accept();
            return;
        }
        QMessageBox box(QMessageBox::Warning, QStringLiteral("sudoku"),
                        QString::fromUtf8("请键入一个整数。"), QMessageBox::Ok, dialog);
        box.exec();
        field->setFocus();
        field->selectAll();
    });
    dialog->open();
    ok->setFocus();
}

void ShowAbout(QWidget* owner) {
    QDialog* dialog = NewDialog(owner, "About Sudoku", DialogFont("宋体", 12), QSize(353, 164));
    Place<QLabel>(dialog, "", QRect(20, 93, 32, 32))->setPixmap(QPixmap(32, 32));
    Place<QLabel>(dialog, "Marnox Sudoku 1.0 VezoRiredar", QRect(62, 91, 179, 13));
    Place<QLabel>(dialog, "Copyright (C) 2026", QRect(62, 114, 179, 13));
    auto* ok = Place<QPushButton>(dialog, "OK", QRect(252, 62, 75, 23));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    auto* text =
        Place<QLabel>(dialog, "This free edition may be copied and shared. Thank you for playing!",
                      QRect(35, 26, 197, 52));
    text->setWordWrap(true);
    Place<QPushButton>(dialog, "HomePage", QRect(252, 109, 75, 23));
    dialog->open();
    ok->setFocus();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    QMenu* game = window.menuBar()->addMenu(QStringLiteral("&Game"));
    game->addAction(QStringLiteral("&New"), &window, [&window] { ShowNewPuzzle(&window); });
    QMenu* help = window.menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("&About sudoku"), &window, [&window] { ShowAbout(&window); });
    window.statusBar()->showMessage(QString());
    window.resize(450, 500);
    window.show();
    return app.exec();
}
