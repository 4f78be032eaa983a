#pragma once

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The 1366x768 screen the windows are made for, as the offscreen platform reads a screen.
inline constexpr char kScreen1366x768[] =
    R"({"screens": [{"name": "1366x768", "x": 0, "y": 0, "width": 1366, "height": 768,
                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";

// Has the offscreen platform show a 1366x768 screen described in a file of folder; false when
// the file cannot be written.
inline bool useScreen1366x768(const QTemporaryDir &folder) {
    const QString screens = folder.filePath(QStringLiteral("screen.json"));
    QFile file(screens);
    if (!file.open(QIODevice::WriteOnly) || file.write(kScreen1366x768) < 0)
        return false;
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + screens.toLocal8Bit());
    return true;
}

// A test program on that screen, whatever the offscreen platform's own default.
#define QUORVEL_TEST_MAIN_1366X768(TestObject)                                                     \
    int main(int argc, char *argv[]) {                                                             \
        QTemporaryDir screenFolder;                                                                \
        if (!useScreen1366x768(screenFolder))                                                      \
            return 1;                                                                              \
        QApplication app(argc, argv);                                                              \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
