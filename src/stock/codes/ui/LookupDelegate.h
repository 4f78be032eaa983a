#pragma once

#include <QStyledItemDelegate>

#include <functional>

// Draws a grid column whose text is looked up for each row (the item or the price level a row
// names), where the grid itself shows only the stored columns; such a column is never typed into.
class LookupDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using Text = std::function<QString(const QModelIndex &index)>;

    LookupDelegate(Text text, QObject *parent) : QStyledItemDelegate(parent), m_text(text) {}

    QWidget *createEditor(QWidget *, const QStyleOptionViewItem &,
                          const QModelIndex &) const override {
        return nullptr;
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = m_text(index);
    }

private:
    Text m_text;
};
