#pragma once

#include <QDialog>

class FieldMapper;
class FileWindowHost;
class QLineEdit;
class QPushButton;
class Table;

// "Store->Document Flag": the two-character flags of the stock documents of the current store,
// edited in the store window's own record. OK saves the store, Cancel drops the changes.
class TdlgDocument : public QDialog {
    Q_OBJECT
public:
    TdlgDocument(Table &store, FileWindowHost &host, QWidget *parent = nullptr);

    QPushButton *okButton() const { return m_ok; }

    void accept() override;
    void reject() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    Table &m_store;
    FileWindowHost &m_host;
    FieldMapper *m_mapper;
    QPushButton *m_ok;
    QLineEdit *m_first = nullptr;
};
