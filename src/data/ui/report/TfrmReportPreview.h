#pragma once

#include "data/report/ReportOutcome.h"

#include <QDialog>

class Messages;
class QAction;
class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class ReportDocument;
class ReportPageView;

// The report on screen, a page at a time: opens with the page width filling the window, pages
// through first/prior/next/last or by number, zooms, prints and exports to a file. Pages are
// built as they are shown. A document not yet paginated shows its first page at once and counts
// its pages while the window is open; paging, printing and exporting wait for the count.
class TfrmReportPreview : public QDialog {
    Q_OBJECT
public:
    TfrmReportPreview(ReportDocument &document, const QString &printerName, Messages &messages,
                      const QString &caption, QWidget *parent = nullptr);

    int currentPage() const { return m_page; }
    bool isCounting() const { return m_counting; }
    void done(int result) override;
    void showPage(int number);

    enum class Zoom { PageWidth, WholePage, Percent };

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void tlbPrintClick();
    void tlbExportClick();
    void cmbZoomChange();

private:
    double dotsPerInch() const;
    void render();
    void report(const ReportOutcome &outcome);
    void countPages();
    void pagesKnown();

    ReportDocument &m_document;
    QString m_printerName;
    Messages &m_messages;
    int m_page = 1;
    bool m_counting = false;
    bool m_closeWhenCounted = false;
    int m_closeResult = 0;
    QList<QAction *> m_waitForCount; // paging, printing and exporting
    QSpinBox *m_pageNumber;
    QLabel *m_pageCount;
    QComboBox *m_zoom;
    QScrollArea *m_scroll;
    ReportPageView *m_view;
};
