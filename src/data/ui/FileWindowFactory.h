#pragma once

#include <QList>
#include <QString>

#include <functional>

class FileWindowHost;
class QWidget;
class TfrmFileMain;

// Creates one master window. The main window keeps the instance (one per window number),
// adds it to its MDI area and forgets it when it is destroyed.
using FileWindowCreator = std::function<TfrmFileMain *(FileWindowHost &host, QWidget *parent)>;

// A master window the menu tree opens by its window number.
struct FileWindowRegistration {
    int windowNumber = 0;
    QString caption;
    FileWindowCreator create;
};

// The creator of a window class constructed as Window(host, parent).
template <typename Window> FileWindowCreator fileWindowCreator() {
    return [](FileWindowHost &host, QWidget *parent) -> TfrmFileMain * {
        return new Window(host, parent);
    };
}
