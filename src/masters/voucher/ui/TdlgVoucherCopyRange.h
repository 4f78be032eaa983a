#pragma once

#include "masters/voucher/VoucherCopy.h"
#include "masters/voucher/VoucherSettings.h"

#include <QDialog>
#include <QVariantMap>

class Messages;
class QComboBox;
class QListWidget;
class Table;

// "Range Copy (Voucher)": the chosen fields of the voucher current in the window copied to every
// voucher from one number to another.
class TdlgVoucherCopyRange : public QDialog {
    Q_OBJECT
public:
    TdlgVoucherCopyRange(QSqlDatabase db, const Table &current, const VoucherSettings &settings,
                         Messages &messages, QWidget *parent = nullptr);

private:
    void copy();

    VoucherCopy m_copy;
    QVariantMap m_source;
    QStringList m_fields;
    QComboBox *m_from;
    QComboBox *m_to;
    QListWidget *m_choices;
};
