#pragma once

#include <QDialog>
#include <QVariantMap>

class Messages;
class QTableWidget;
class SqlRunner;

// "Copy Price Range": the item's current price row copied to the price levels ticked.
class TdlgCopyPriceRange : public QDialog {
    Q_OBJECT
public:
    TdlgCopyPriceRange(const QVariantMap &reference, SqlRunner &sql, Messages &messages,
                       const QString &userCode, QWidget *parent = nullptr);

    QTableWidget &levels() const { return *m_levels; }
    void tickAll(bool ticked);
    // "OK": after the question, the copy and the count; the dialog then closes.
    void copy();

private:
    QStringList tickedLevels() const;

    QVariantMap m_reference;
    SqlRunner &m_sql;
    Messages &m_messages;
    QString m_userCode;
    QTableWidget *m_levels;
};
