#include "shell/ui/TfrmSystem.h"

#include <QMdiArea>

TfrmSystem::TfrmSystem(QWidget *parent) : QMainWindow(parent), m_mdiArea(new QMdiArea(this)) {
    setWindowTitle(QStringLiteral("Quorvel POS Office v7.75"));
    setCentralWidget(m_mdiArea);
    resize(1024, 720);
}
