#pragma once

#include "masters/voucher/VoucherCounter.h"

#include <QDialog>

class Messages;
class QDateEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

// "Voucher Update": the voucher payment lines of a range of days, and the counting of their uses.
class TdlgVoucherUpdate : public QDialog {
    Q_OBJECT
public:
    TdlgVoucherUpdate(QSqlDatabase db, Messages &messages, QWidget *parent = nullptr);

private:
    void filter();
    void update();
    void showLines();
    void setButtonsEnabled(bool enabled);

    Messages &m_messages;
    VoucherCounter m_counter;
    QList<PaymentLine> m_lines;
    QDateEdit *m_from;
    QDateEdit *m_to;
    QTableWidget *m_grid;
    QProgressBar *m_progress;
    QList<QPushButton *> m_buttons;
};
