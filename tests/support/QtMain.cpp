#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

#include <cstdlib>

// Test binaries that create widgets run one QApplication on the offscreen platform, so they need no
// display; the Qt default locale is pinned to C, and the process's locale to the bare default, so that
// nothing depends on the machine's language.
int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    QLocale::setDefault(QLocale::c());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
