#include "shell/ui/TfrmSystem.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvel POS Office"));
    TfrmSystem window;
    window.show();
    return QApplication::exec();
}
