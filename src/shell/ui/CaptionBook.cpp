/*
 * Keeps untranslated caption texts with guarded pointers to their targets and applies the
 * translation again whenever the watched window gets a language change.
 */
#include "shell/ui/CaptionBook.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMenu>

CaptionBook::CaptionBook(QWidget &window) {
    window.installEventFilter(this);
}

bool CaptionBook::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::LanguageChange) {
        for (const Caption &caption : std::as_const(m_captions))
            show(caption);
    }
    // The event is passed on, so the window still handles it.
    return QObject::eventFilter(watched, event);
}

void CaptionBook::show(const Caption &caption) {
    const QString text = QCoreApplication::translate("TfrmSystem", caption.text);
    // A destroyed target leaves the QPointer null, so no cast matches and the caption is skipped.
    if (auto *action = qobject_cast<QAction *>(caption.target))
        action->setText(text);
    else if (auto *menu = qobject_cast<QMenu *>(caption.target))
        menu->setTitle(text);
    else if (auto *label = qobject_cast<QLabel *>(caption.target))
        label->setText(text + QLatin1Char(' '));
}
