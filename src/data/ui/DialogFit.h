#pragma once

#include <QObject>

// The one rule for a dialog's size: it opens large enough for everything on it (its layout's
// size hint, never smaller than the size it asked for) and within the screen's free area. A
// dialog sized by hand for its usual contents would otherwise cut a wider grid or a longer text.
// Qt's own dialogs keep their sizes.
//
// Installed for the whole program as the application starts, so every dialog follows it.
class DialogFit : public QObject {
    Q_OBJECT
public:
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
