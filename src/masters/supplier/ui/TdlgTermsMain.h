#pragma once

#include "data/ui/FileNavigator.h"

#include <QDialog>

class FieldMapper;
class FileWindowHost;
class QPushButton;
class Table;

// "Supplier->Terms Maintenance": the credit terms the suppliers choose from, browsed in a grid
// and edited below it with the record navigator. It works on the supplier window's terms table,
// so without the right to change master files it only shows them.
class TdlgTermsMain : public QDialog {
    Q_OBJECT
public:
    TdlgTermsMain(Table &terms, FileWindowHost &host, QWidget *parent = nullptr);

    FileNavigator &navigator() const { return *m_navigator; }
    FieldMapper &mapper() const { return *m_mapper; }
    QPushButton *closeButton() const { return m_close; }

    void runCommand(FileNavigator::Command command);
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void updateCommands();
    void logWindow(const QString &action) const;

    Table &m_terms;
    FileWindowHost &m_host;
    FileNavigator *m_navigator;
    FieldMapper *m_mapper;
    QPushButton *m_close;
};
