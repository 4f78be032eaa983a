#pragma once

#include "masters/voucher/VoucherRange.h"
#include "masters/voucher/VoucherSettings.h"

#include <QDialog>

class Messages;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

// "Add by Range": step 1 takes the prefix, reference, amount or total, expiry, status and
// quantity; "Next >>" lists the numbers with "PASS" or "INVALID ID"; "<Done>" adds the passes.
class TdlgVoucherAddRange : public QDialog {
    Q_OBJECT
public:
    TdlgVoucherAddRange(QSqlDatabase db, const VoucherSettings &settings, const QString &storeCode,
                        Messages &messages, QWidget *parent = nullptr);

private:
    QWidget *createInputStep();
    QWidget *createListStep();
    VoucherRangeInput input() const;
    void next();
    void back();
    void done();
    void showList();

    VoucherSettings m_settings;
    QString m_storeCode;
    Messages &m_messages;
    VoucherRange m_range;
    QList<GeneratedVoucher> m_generated;

    QStackedWidget *m_steps;
    QLineEdit *m_prefix;
    QLineEdit *m_reference;
    QLineEdit *m_amount;
    QLineEdit *m_total;
    QComboBox *m_checkExpiry;
    QDateEdit *m_expiry;
    QComboBox *m_status;
    QLineEdit *m_quantity;
    QTableWidget *m_list;
    QLabel *m_summary;
    QPushButton *m_back;
    QPushButton *m_next;
};
