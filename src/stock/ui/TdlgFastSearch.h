#pragma once

#include "stock/browse/StockFastSearch.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

// "Fast Search": the code to look for and what it is.
class TdlgFastSearch : public QDialog {
    Q_OBJECT
public:
    explicit TdlgFastSearch(QWidget *parent = nullptr);

    QString code() const;
    StockFastSearch::By searchBy() const;
    void setSearch(const QString &code, StockFastSearch::By by);

private:
    QLineEdit *m_code;
    QComboBox *m_by;
};
