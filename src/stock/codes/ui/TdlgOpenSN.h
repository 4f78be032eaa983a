#pragma once

#include <QDialog>
#include <QStringList>

class QPushButton;
class QTableWidget;

// "Serial Number Entry": one row per unit of a store's opening balance; "OK" takes the numbers
// only when none is empty or twice in the list, and marks the rows that are.
class TdlgOpenSN : public QDialog {
    Q_OBJECT
public:
    TdlgOpenSN(const QString &store, int units, QWidget *parent = nullptr);

    QStringList serials() const;
    QTableWidget &grid() const { return *m_grid; }

    enum Column { No, Store, SerialNumber, Remark };

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Marks the rows that cannot be taken; true when there are none.
    bool validate();
    // A number still being typed counts: its editor's text goes into the cell first.
    void takeTypedNumber();
    void confirm();

    QTableWidget *m_grid;
    QPushButton *m_ok;
};
