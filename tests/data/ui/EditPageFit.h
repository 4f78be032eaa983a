#pragma once

#include "core/NumberFormat.h"
#include "data/ui/FieldMapper.h"
#include "data/ui/TfrmFileMain.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <cmath>

// The widest value a line edit's field can hold, as many characters as the box takes (or, for
// a long text the form gives fewer, as many as the form's `characters`): capitals and digits in
// a box that types upper case (codes), words in any other, and in a number box the most digits
// it takes typed, shown by its picture. Empty for a box that takes any length.
inline QString widestValue(const QLineEdit &edit) {
    const QString picture = edit.property("picture").toString();
    const QVariant typed = edit.property("typedLength"); // a bound number box's typing limit
    if (!picture.isEmpty() && typed.isValid())
        return typed.toInt() > 0 ? formatNumber(std::pow(10.0, typed.toInt()) - 1, picture)
                                 : QString();
    if (edit.maxLength() >= FieldMapper::kNoLengthLimit)
        return {};
    const int characters = edit.property("characters").toInt();
    const int length = characters > 0 ? qMin(characters, edit.maxLength()) : edit.maxLength();
    if (!picture.isEmpty())
        return formatNumber(std::pow(10.0, length) - 1, picture);
    const QString sample = edit.property("textCase").toString() == QLatin1String("upper")
                               ? QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")
                               : QStringLiteral("Green tea, jasmine 500g pack ");
    QString value;
    while (value.size() < length)
        value += sample;
    return value.left(length);
}

// The room a line edit has for its text.
inline int textRoom(const QLineEdit &edit) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth = edit.hasFrame()
                           ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit)
                           : 0;
    const QRect contents =
        edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    constexpr int innerMargins = 2 * 2 + 1; // the text's own margin each side, and the cursor
    return contents.width() - edit.textMargins().left() - edit.textMargins().right() - innerMargins;
}

// Captions whose "&" shows nothing: on buttons, boxes, group titles, tabs and the labels of boxes
// a lone "&" marks the letter after it, so one before a blank or at the end ("Attr & Size" shows
// "Attr _Size") hides the "and" the text means; "&&" shows one "&".
inline QStringList loneAmpersands(QWidget &top) {
    QStringList spoilt;
    const auto check = [&spoilt](const QWidget *widget, QString caption) {
        static const QRegularExpression marksNoLetter(QStringLiteral("&(?![\\p{L}\\p{N}])"));
        const QString shown = caption;
        if (caption.remove(QStringLiteral("&&")).contains(marksNoLetter))
            spoilt.append(QStringLiteral("%1 %2: \"%3\" hides its \"&\"")
                              .arg(QString::fromLatin1(widget->metaObject()->className()),
                                   widget->objectName(), shown));
    };
    for (QWidget *widget : top.findChildren<QWidget *>()) {
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            check(button, button->text());
        else if (auto *group = qobject_cast<QGroupBox *>(widget))
            check(group, group->title());
        else if (auto *label = qobject_cast<QLabel *>(widget); label && label->buddy())
            check(label, label->text());
        else if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
            for (int tab = 0; tab < tabs->count(); ++tab)
                check(tabs, tabs->tabText(tab));
        }
    }
    return spoilt;
}

// What the clerk cannot see of a shown window: a child outside its parent's visible area, a
// label, button, group box, list entry, grid title or code in a grid cell wider than its box, a
// line edit narrower than the widest value its field holds, tabs that need scroll arrows, a
// grid with room for fewer than three rows, a grid of a few columns that hides some behind its
// edge, a label standing far from the box it names, or a caption that hides its "&"
// (loneAmpersands). Empty when everything shows. Children of a
// scroll area's viewport (the page it scrolls, a grid's cell editors) are the scroll area's to
// show.
inline QStringList unseenParts(QWidget &top) {
    QStringList unseen;
    auto name = [](const QWidget *widget) {
        QString text = QString::fromLatin1(widget->metaObject()->className());
        if (!widget->objectName().isEmpty())
            text += u' ' + widget->objectName();
        return text;
    };
    auto tooNarrow = [&](const QWidget *widget, const QString &text, int room) {
        // "&&" shows one "&"; a lone "&" marks a mnemonic and shows nothing.
        QString shown = text;
        shown.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        shown.remove(u'&');
        shown.replace(u'\x01', u'&');
        const int needed = widget->fontMetrics().horizontalAdvance(shown);
        if (needed > room)
            unseen.append(QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                              .arg(name(widget), text)
                              .arg(needed)
                              .arg(room));
    };
    unseen += loneAmpersands(top);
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
            // A box on the label's line, right of it, starts soon after the label's text.
            const QWidget *buddy = label->buddy();
            if (buddy && buddy->isVisibleTo(&top) && label->alignment() & Qt::AlignLeft) {
                const QRect box(buddy->mapTo(&top, QPoint(0, 0)), buddy->size());
                const QRect text(
                    label->mapTo(&top, QPoint(0, 0)),
                    QSize(label->fontMetrics().horizontalAdvance(label->text()), label->height()));
                constexpr int farthest = 160;
                if (box.top() < text.bottom() && text.top() < box.bottom() &&
                    box.left() - text.right() > farthest)
                    unseen.append(QStringLiteral("%1: \"%2\" stands %3 px from its box")
                                      .arg(name(label), label->text())
                                      .arg(box.left() - text.right()));
            }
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
        } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            // A spin box's or a list's own line edit is theirs to show; a password shows none.
            if (qobject_cast<QAbstractSpinBox *>(parent) || qobject_cast<QComboBox *>(parent) ||
                edit->echoMode() != QLineEdit::Normal)
                continue;
            const QString widest = widestValue(*edit);
            // Words are measured at the font's average character, codes and numbers as shown.
            const bool words = edit->property("picture").toString().isEmpty() &&
                               edit->property("textCase").toString() != QLatin1String("upper");
            if (words && edit->fontMetrics().averageCharWidth() * widest.size() > textRoom(*edit))
                unseen.append(QStringLiteral("%1: %2 characters need %3 px, has %4")
                                  .arg(name(edit))
                                  .arg(widest.size())
                                  .arg(edit->fontMetrics().averageCharWidth() * widest.size())
                                  .arg(textRoom(*edit)));
            else if (!words && !widest.isEmpty())
                tooNarrow(edit, widest, textRoom(*edit));
        } else if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
            const int needed = tabs->sizeHint().width(); // every tab at its own width
            if (needed > tabs->width())
                unseen.append(QStringLiteral("%1: tabs need %2 px, has %3")
                                  .arg(name(tabs))
                                  .arg(needed)
                                  .arg(tabs->width()));
        } else if (auto *grid = qobject_cast<QTableView *>(widget)) {
            const int rowHeight = grid->verticalHeader()->defaultSectionSize();
            if (grid->viewport()->height() < 3 * rowHeight)
                unseen.append(QStringLiteral("%1 shows %2 rows")
                                  .arg(name(grid))
                                  .arg(grid->viewport()->height() / double(rowHeight), 0, 'f', 1));
            // A code, barcode or number in a shown row is never cut (a text with blanks may be).
            constexpr int rowsLooked = 20;
            const int cellMargins =
                2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
            for (int row = 0; grid->model() && row < qMin(grid->model()->rowCount(), rowsLooked);
                 ++row) {
                for (int column = 0; column < grid->model()->columnCount(); ++column) {
                    if (grid->isColumnHidden(column))
                        continue;
                    const QString text = grid->model()->index(row, column).data().toString();
                    const int needed = grid->fontMetrics().horizontalAdvance(text) + cellMargins;
                    if (!text.contains(u' ') && needed > grid->columnWidth(column))
                        unseen.append(
                            QStringLiteral("%1 %2: \"%3\" needs %4 px, has %5")
                                .arg(name(grid),
                                     grid->model()->headerData(column, Qt::Horizontal).toString(),
                                     text)
                                .arg(needed)
                                .arg(grid->columnWidth(column)));
                }
            }
            // A grid of a few columns shows them all, but for the start of its last one (a
            // remark kept at its stored width), which it scrolls to; a wide browse grid, or one
            // made to, scrolls sideways.
            const QHeaderView *header = grid->horizontalHeader();
            constexpr int fewColumns = 12;
            int last = header->count() - 1;
            while (last > 0 && header->isSectionHidden(header->logicalIndex(last)))
                --last;
            const int lastWidth = last < 0 ? 0 : header->sectionSize(header->logicalIndex(last));
            const int lastShown = qMin(lastWidth, 8 * grid->fontMetrics().averageCharWidth());
            if (header->count() - header->hiddenSectionCount() <= fewColumns &&
                !(grid->property("scrollsSideways").toBool() &&
                  grid->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) &&
                header->length() - lastWidth + lastShown > grid->viewport()->width())
                unseen.append(QStringLiteral("%1: columns need %2 px, has %3")
                                  .arg(name(grid))
                                  .arg(header->length() - lastWidth + lastShown)
                                  .arg(grid->viewport()->width()));
        } else if (auto *list = qobject_cast<QListView *>(widget); list && list->model()) {
            // A short list shows each entry whole.
            constexpr int shortList = 50;
            for (int row = 0; row < qMin(list->model()->rowCount(), shortList); ++row) {
                const QString text = list->model()->index(row, 0).data().toString();
                const int needed = list->fontMetrics().horizontalAdvance(text) + 8;
                if (needed > list->viewport()->width())
                    unseen.append(QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                                      .arg(name(list), text)
                                      .arg(needed)
                                      .arg(list->viewport()->width()));
            }
        }
    }
    return unseen;
}

// A maximised window on a 1366x768 screen with room to spare: the main window's width less the
// tree, its height less the menus, tool bar, panels and status bar.
inline const QSize kMaximisedWindow(1010, 580);
// The same for a window that hides the tree while it is open.
inline const QSize kMaximisedWindowWithoutTree(1350, 580);

// Whether a window's edit page fits a maximised window and whether everything on it shows
// (unseenParts). Empty when it fits, else what is wrong.
inline QString editPageMisfit(TfrmFileMain &window, const QSize &room = kMaximisedWindow) {
    window.resize(room);
    window.showEditPage();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return QStringLiteral("not shown");
    auto *scroll = qobject_cast<QScrollArea *>(window.pages().currentWidget());
    if (!scroll || !scroll->widget())
        return QStringLiteral("no edit page");
    const QSize needed = scroll->widget()->minimumSizeHint();
    const QSize shown = scroll->viewport()->size();
    if (needed.width() > shown.width() || needed.height() > shown.height() ||
        scroll->horizontalScrollBar()->isVisible() || scroll->verticalScrollBar()->isVisible())
        return QStringLiteral("needs %1x%2, has %3x%4")
            .arg(needed.width())
            .arg(needed.height())
            .arg(shown.width())
            .arg(shown.height());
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
