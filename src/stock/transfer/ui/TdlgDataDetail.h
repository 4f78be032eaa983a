#pragma once

#include <QDialog>
#include <QSqlDatabase>

// "Data Detail": the checked rows of a spreadsheet import with their counts of passes and
// errors, every row that did not pass in red. OK imports the rows that passed; Cancel imports
// nothing.
class TdlgDataDetail : public QDialog {
    Q_OBJECT
public:
    TdlgDataDetail(QSqlDatabase workList, int passes, int errors, QWidget *parent = nullptr);
};
