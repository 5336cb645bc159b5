// Writes the program's icon at every size into a folder, normally res/icons:
//   sudoku-icons OUTPUT_FOLDER

#include "tools/icons/icon_art.h"

#include <QDir>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: sudoku-icons OUTPUT_FOLDER\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const int size : kIconSizes) {
        const QString path = folder.filePath(IconFileName(size));
        if (!RenderSudokuIcon(size).save(path, "PNG")) {
            std::cerr << "sudoku-icons: cannot write " << path.toStdString() << '\n';
            return 1;
        }
    }
    return 0;
}
