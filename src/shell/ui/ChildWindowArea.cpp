/*
 * Hosts the main window's child windows in a picture-backed MDI area and keeps the cboFormOpened
 * combo box in step with them: each opened window adds its caption, each destroyed one removes it,
 * and the edit text shows the active window's caption. Dialogs passed to show run modally and are
 * deleted without entering the area. Windows opened under a number are kept so raise can bring
 * them forward. Each activation emits the active maintenance window's menus.
 */
#include "shell/ui/ChildWindowArea.h"

#include "data/ui/ReadableColour.h"
#include "data/ui/TfrmFileMain.h"
#include "shell/TileLayout.h"
#include "shell/ui/PictureMdiArea.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiSubWindow>

#include <memory>

const QString ChildWindowArea::kLoading = QStringLiteral("Loading...");

ChildWindowArea::ChildWindowArea(const QPixmap &picture, QWidget *dialogParent)
    : m_dialogParent(dialogParent), m_mdi(new PictureMdiArea), m_formsOpened(new QComboBox) {
    m_mdi->setPicture(picture);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &ChildWindowArea::activated);

    m_formsOpened->setObjectName(QStringLiteral("cboFormOpened"));
    m_formsOpened->setEditable(true);
    m_formsOpened->lineEdit()->setReadOnly(true);
    ReadableColour::setTextColour(m_formsOpened->lineEdit(), QColor(Qt::blue));
    m_formsOpened->setInsertPolicy(QComboBox::NoInsert);
    m_formsOpened->setMinimumWidth(260);
    connect(m_formsOpened, &QComboBox::activated, this, &ChildWindowArea::activateByCaption);
}

ChildWindowArea::~ChildWindowArea() {
    discardAll();
}

void ChildWindowArea::discardAll() {
    if (!m_mdi)
        return;
    // Connections are cut before deleting, so the destroyed handlers do not touch the combo box
    // during teardown.
    disconnect(m_mdi, nullptr, this, nullptr);
    for (QMdiSubWindow *window : m_mdi->subWindowList()) {
        disconnect(window, nullptr, this, nullptr);
        delete window;
    }
}

void ChildWindowArea::showLoading() {
    m_formsOpened->setEditText(kLoading);
    // repaint draws the text at once, so it shows even while the event loop is busy with the load.
    m_formsOpened->repaint();
}

bool ChildWindowArea::raise(int windowNumber) {
    QMdiSubWindow *open = m_numberedWindows.value(windowNumber);
    // False when no window is stored under the number.
    if (!open)
        return false;
    open->showNormal();
    m_mdi->setActiveSubWindow(open);
    return true;
}

void ChildWindowArea::show(QWidget *window, int windowNumber) {
    if (!window)
        return;
    if (auto *dialog = qobject_cast<QDialog *>(window)) {
        // unique_ptr deletes the dialog when exec returns, whatever the result.
        const std::unique_ptr<QDialog> owned(dialog);
        dialog->setParent(m_dialogParent, dialog->windowFlags() | Qt::Dialog);
        dialog->exec();
        return;
    }
    QMdiSubWindow *subWindow = m_mdi->addSubWindow(window);
    subWindow->setAttribute(Qt::WA_DeleteOnClose);
    const QString caption = window->windowTitle();
    // Entries are matched by caption, so closing one of two same-captioned windows removes the
    // first matching entry.
    m_formsOpened->addItem(caption);
    connect(subWindow, &QObject::destroyed, this, [this, caption] {
        const int index = m_formsOpened->findText(caption);
        if (index >= 0)
            m_formsOpened->removeItem(index);
        showActiveCaption();
    });
    // Numbers of 0 and below are not recorded, so such windows cannot be raised by number.
    if (windowNumber > 0)
        m_numberedWindows.insert(windowNumber, subWindow);
    // Maintenance windows open maximised; other children at the size they ask for, within the
    // area.
    if (qobject_cast<TfrmFileMain *>(window)) {
        subWindow->showMaximized();
    } else {
        // boundedTo caps each side: a 900x700 hint in an 800x600 viewport gives 800x600.
        subWindow->resize(subWindow->sizeHint().boundedTo(m_mdi->viewport()->size()));
        subWindow->show();
    }
    m_mdi->setActiveSubWindow(subWindow);
}

void ChildWindowArea::activated() {
    showActiveCaption();
    const QMdiSubWindow *active = m_mdi->activeSubWindow();
    // Gives an empty list when no window is active or the active one is not a maintenance window.
    const auto *window = active ? qobject_cast<const TfrmFileMain *>(active->widget()) : nullptr;
    emit activeMenusChanged(window ? window->menus() : QList<QMenu *>());
}

void ChildWindowArea::showActiveCaption() {
    const QMdiSubWindow *active = m_mdi->activeSubWindow();
    m_formsOpened->setEditText(active && active->widget() ? active->widget()->windowTitle()
                                                          : QString());
}

void ChildWindowArea::clearCaptionWhenEmpty() {
    // Keeps the Loading text while a window is still being opened.
    if (openCount() == 0 && m_formsOpened->currentText() != kLoading)
        m_formsOpened->setEditText(QString());
}

int ChildWindowArea::openCount() const {
    int count = 0;
    for (const QMdiSubWindow *window : m_mdi->subWindowList()) {
        if (window->isVisible())
            ++count;
    }
    return count;
}

bool ChildWindowArea::closeAll() {
    const QList<QMdiSubWindow *> windows = m_mdi->subWindowList(QMdiArea::CreationOrder);
    // Closes newest first; the first window that refuses stops the loop, leaving older windows
    // open and showing the active caption.
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        if (!(*it)->close()) {
            showActiveCaption();
            return false;
        }
    }
    m_formsOpened->setEditText(QString());
    return true;
}

void ChildWindowArea::activateByCaption(int index) {
    const QString caption = m_formsOpened->itemText(index);
    // Every window with the caption is activated in turn, so the last match ends up active.
    for (QMdiSubWindow *window : m_mdi->subWindowList()) {
        if (window->widget() && window->widget()->windowTitle() == caption) {
            window->showNormal();
            m_mdi->setActiveSubWindow(window);
        }
    }
    showActiveCaption();
}

void ChildWindowArea::cascade() {
    m_mdi->cascadeSubWindows();
}

void ChildWindowArea::tile(Qt::Orientation orientation) {
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *window : m_mdi->subWindowList(QMdiArea::CreationOrder)) {
        // Hidden and minimised windows are left where they are; the rest are tiled in opening
        // order.
        if (window->isVisible() && !window->isMinimized())
            windows << window;
    }
    const QList<QRect> tiles =
        TileLayout::arrange(m_mdi->viewport()->rect(), int(windows.size()), orientation);
    for (int i = 0; i < windows.size(); ++i) {
        // showNormal first, so a maximised window can take the tile's geometry.
        windows[i]->showNormal();
        windows[i]->setGeometry(tiles[i]);
    }
}
