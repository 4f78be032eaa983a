#pragma once

#include "masters/pricing/TaxSetup.h"

#include <QWidget>

#include <memory>

class DetailPanel;
class FileWindowHost;
class QLabel;
class QTabWidget;

// "Tax Master Setup": the sales and the purchase tax codes, a page each with its navigator, its
// grid and its number of rows. Read-only for a group that may not change master files.
class TfrmTaxMaster : public QWidget {
    Q_OBJECT
public:
    explicit TfrmTaxMaster(FileWindowHost &host, QWidget *parent = nullptr);
    ~TfrmTaxMaster() override;

    MasterFile &codes(int page) { return *m_pages[page].file; }
    QTabWidget &pages() const { return *m_tabs; }
    QLabel &recordCount() const { return *m_recordCount; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Page {
        std::unique_ptr<MasterFile> file;
        std::unique_ptr<TaxCodeRules> rules;
        DetailPanel *panel = nullptr;
    };
    QWidget *createPage(Page &page, const QString &group);
    void countRecords();

    FileWindowHost &m_host;
    Page m_pages[2];
    QTabWidget *m_tabs;
    QLabel *m_recordCount;
};
