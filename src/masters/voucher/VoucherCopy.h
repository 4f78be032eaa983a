#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

class Messages;

// "Copy by Range": chosen fields of one voucher written over every voucher whose number lies
// between two numbers (compared as text), in one statement.
class VoucherCopy {
public:
    static const QString kNoField;  // "Select field not found!"
    static const QString kCopyDone; // "Range Copy Done!"

    // The fields the dialog offers, in its order; the total count stands in for the amount when
    // the amount column is hidden.
    static QStringList fields(bool showsAmount);
    static QString caption(const QString &field);

    VoucherCopy(QSqlDatabase db, Messages &messages) : m_db(db), m_messages(messages) {}

    // source holds the copied voucher's values by column. A copied total count sets each
    // voucher's balance to that total less its own used count.
    bool copy(const QString &from, const QString &to, const QStringList &chosen,
              const QVariantMap &source);

private:
    QSqlDatabase m_db;
    Messages &m_messages;
};
