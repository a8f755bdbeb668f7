/*
 * Renders every program picture without a display into the folder given as the only argument, and
 * reports usage errors and write failures on stderr.
 */
#include "tools/pictures/PictureGenerator.h"

#include <QGuiApplication>
#include <QTextStream>

// fluvora_pictures <folder>: writes the program's pictures into the folder.
int main(int argc, char** argv) {
    // This is set before QGuiApplication is built, so painting needs no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: fluvora_pictures <folder>\n";
        return 2;
    }
    int n = fluvora::pictures::WriteAll(QString::fromLocal8Bit(argv[1]));
    if (n < 0) {
        err << "writing the pictures failed\n";
        return 1;
    }
    return 0;
}
