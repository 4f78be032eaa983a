#pragma once

#include "shell/ui/PictureMdiArea.h"

#include <QHash>
#include <QMenu>
#include <QObject>
#include <QPointer>

class QComboBox;
class QMdiSubWindow;
class QPixmap;
class QWidget;

// The child windows of the main window: the multi-document area they open in (with the picture
// behind them), the "Form Opened" list of their captions, one window per window number, their
// arrangement and their closing.
class ChildWindowArea : public QObject {
    Q_OBJECT
public:
    static const QString kLoading; // "Loading..."

    // The area and the list are widgets for the caller to place.
    ChildWindowArea(const QPixmap &picture, QWidget *dialogParent);
    ~ChildWindowArea() override;

    PictureMdiArea *mdiArea() const { return m_mdi; }
    QComboBox *formOpenedList() const { return m_formsOpened; }

    // "Loading..." in the list, painted at once.
    void showLoading();
    // Brings the open window of that number to the front; false when there is none.
    bool raise(int windowNumber);
    // A dialog runs modally over the main window; any other widget joins the area (maximised
    // when it is a maintenance window) under its number, when it has one (above 0).
    void show(QWidget *window, int windowNumber);
    // The list shows the active window's caption, or nothing.
    void showActiveCaption();
    // Empties the list's text when no window is left (not while a window is loading).
    void clearCaptionWhenEmpty();

    int openCount() const;
    // Closes every window, the last opened first, each through its own close event; false when
    // one refused to close (its own question answered Cancel), the rest then left open.
    bool closeAll();
    void cascade();
    void tile(Qt::Orientation orientation);

    // The windows go without being asked, with nothing of this object answering their going:
    // for the main window's destruction.
    void discardAll();

signals:
    // The active maintenance window's "&Navigator", "&Tools" and "&Page" for the menu bar.
    void activeMenusChanged(const QList<QMenu *> &menus);

private:
    void activated();
    void activateByCaption(int index);

    QWidget *m_dialogParent;
    QPointer<PictureMdiArea> m_mdi;
    QComboBox *m_formsOpened;
    QHash<int, QPointer<QMdiSubWindow>> m_numberedWindows;
};
