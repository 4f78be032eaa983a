#pragma once

#include "data/ui/TfrmFileMain.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

// What the clerk cannot see of a shown window: a child outside its parent's visible area, a
// label, button, group box, list entry or grid title wider than its box, or a grid with room for
// fewer than three rows. Empty when everything shows. Children of a scroll area's viewport (the
// page it scrolls, a grid's cell editors) are the scroll area's to show.
inline QStringList unseenParts(QWidget &top) {
    QStringList unseen;
    auto name = [](const QWidget *widget) {
        QString text = QString::fromLatin1(widget->metaObject()->className());
        if (!widget->objectName().isEmpty())
            text += u' ' + widget->objectName();
        return text;
    };
    auto tooNarrow = [&](const QWidget *widget, const QString &text, int room) {
        QString shown = text;
        shown.remove(QStringLiteral("&&")); // "&&" shows one "&"; a lone "&" shows nothing
        const int needed = widget->fontMetrics().horizontalAdvance(shown);
        if (needed > room)
            unseen.append(QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                              .arg(name(widget), text)
                              .arg(needed)
                              .arg(room));
    };
    const QList<QWidget *> children = top.findChildren<QWidget *>();
    for (QWidget *widget : children) {
        if (!widget->isVisibleTo(&top) || widget->isWindow())
            continue;
        QWidget *parent = widget->parentWidget();
        auto *scrolling =
            parent ? qobject_cast<QAbstractScrollArea *>(parent->parentWidget()) : nullptr;
        if (scrolling && scrolling->viewport() == parent)
            continue;
        if (parent && !parent->rect().contains(widget->geometry()))
            unseen.append(QStringLiteral("%1 at %2,%3 %4x%5 outside %6 (%7x%8)")
                              .arg(name(widget))
                              .arg(widget->x())
                              .arg(widget->y())
                              .arg(widget->width())
                              .arg(widget->height())
                              .arg(name(parent))
                              .arg(parent->width())
                              .arg(parent->height()));
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            if (!label->wordWrap() && !Qt::mightBeRichText(label->text()))
                tooNarrow(label,
                          label->buddy() ? label->text()
                                         : label->text().replace(u'&', QStringLiteral("&&")),
                          label->contentsRect().width() - 2 * label->margin());
        } else if (auto *box = qobject_cast<QCheckBox *>(widget);
                   box || qobject_cast<QRadioButton *>(widget)) {
            auto *button = static_cast<QAbstractButton *>(widget);
            if (!button->text().isEmpty() && button->sizeHint().width() > button->width())
                unseen.append(QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                                  .arg(name(button), button->text())
                                  .arg(button->sizeHint().width())
                                  .arg(button->width()));
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            if (!button->text().isEmpty())
                tooNarrow(button, button->text(),
                          button->width() - (button->icon().isNull() ? 4 : 24));
        } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
            tooNarrow(group, group->title(), group->width() - 16);
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            const int room = combo->style()
                                 ->subControlRect(QStyle::CC_ComboBox, &option,
                                                  QStyle::SC_ComboBoxEditField, combo)
                                 .width();
            tooNarrow(combo, combo->currentText().replace(u'&', QStringLiteral("&&")), room);
            // A short fixed list shows each of its entries in turn.
            if (!combo->isEditable() && combo->count() <= 12) {
                for (int i = 0; i < combo->count(); ++i)
                    tooNarrow(combo, combo->itemText(i).replace(u'&', QStringLiteral("&&")), room);
            }
        } else if (auto *header = qobject_cast<QHeaderView *>(widget)) {
            if (header->orientation() != Qt::Horizontal || !header->model())
                continue;
            const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin);
            for (int section = 0; section < header->count(); ++section) {
                if (header->isSectionHidden(section))
                    continue;
                const QString title =
                    header->model()->headerData(section, Qt::Horizontal).toString();
                const int needed = header->fontMetrics().horizontalAdvance(title) + margins;
                if (needed > header->sectionSize(section))
                    unseen.append(QStringLiteral("%1 title \"%2\" needs %3 px, has %4")
                                      .arg(name(header->parentWidget()), title)
                                      .arg(needed)
                                      .arg(header->sectionSize(section)));
            }
        } else if (auto *grid = qobject_cast<QTableView *>(widget)) {
            const int rowHeight = grid->verticalHeader()->defaultSectionSize();
            if (grid->viewport()->height() < 3 * rowHeight)
                unseen.append(QStringLiteral("%1 shows %2 rows")
                                  .arg(name(grid))
                                  .arg(grid->viewport()->height() / double(rowHeight), 0, 'f', 1));
        }
    }
    return unseen;
}

// Whether a window's edit page fits a maximised window on a 1366x768 screen with room to spare:
// the main window's width less the tree, its height less the menus, tool bar, panels and status
// bar; and whether everything on it shows (unseenParts). Empty when it fits, else what is wrong.
inline QString editPageMisfit(TfrmFileMain &window) {
    window.resize(1010, 580);
    window.showEditPage();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return QStringLiteral("not shown");
    auto *scroll = qobject_cast<QScrollArea *>(window.pages().currentWidget());
    if (!scroll || !scroll->widget())
        return QStringLiteral("no edit page");
    const QSize needed = scroll->widget()->minimumSizeHint();
    const QSize room = scroll->viewport()->size();
    if (needed.width() > room.width() || needed.height() > room.height() ||
        scroll->horizontalScrollBar()->isVisible() || scroll->verticalScrollBar()->isVisible())
        return QStringLiteral("needs %1x%2, has %3x%4")
            .arg(needed.width())
            .arg(needed.height())
            .arg(room.width())
            .arg(room.height());
    return unseenParts(*scroll->widget()).join(u'\n');
}

// Whether a dialog shown at its own size fits a 1366x768 screen and shows everything on it.
inline QString dialogMisfit(QWidget &dialog) {
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        return QStringLiteral("not shown");
    if (dialog.frameGeometry().width() > 1366 || dialog.frameGeometry().height() > 768)
        return QStringLiteral("%1x%2 is more than the screen")
            .arg(dialog.frameGeometry().width())
            .arg(dialog.frameGeometry().height());
    return unseenParts(dialog).join(u'\n');
}
