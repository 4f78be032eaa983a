#pragma once

#include "core/Progress.h"
#include "data/DatabaseConnection.h"
#include "data/report/ListingDocument.h"
#include "data/report/ListingSettings.h"
#include "data/report/RenderListing.h"
#include "data/report/TableListingMaster.h"
#include "data/ui/EditPageFit.h"
#include "data/ui/FakeFileWindowHost.h"
#include "data/ui/FileWindowFactory.h"
#include "data/ui/TfrmFileMain.h"
#include "shell/WindowCatalogue.h"
#include "support/PdfText.h"
#include "support/TestStore.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// A host whose print button renders the window's listing to a PDF file, as the listing dialog
// would print it with the host's running values, and keeps the text of its first page. Every
// text the listing prints must show whole in its box: a text the PDF holds but its box cuts is
// not seen by the clerk, and fails the test.
class PrintingHost : public FakeFileWindowHost {
public:
    using FakeFileWindowHost::FakeFileWindowHost;

    void openListing(const ListingRequest &request) override {
        FakeFileWindowHost::openListing(request);
        const ListingDocument *document = WindowCatalogue::listingDocument(request.document);
        QVERIFY2(document, qPrintable(request.document));
        TableListingMaster rows(*document, *request.table, request.filterCriteria,
                                request.parameters);
        print(*document, rows);
    }
    void openListing(const ListingDocument &document, ListingMaster &master,
                     QWidget *parent) override {
        FakeFileWindowHost::openListing(document, master, parent);
        print(document, master);
    }

    QString printedText;

private:
    void print(const ListingDocument &document, ListingMaster &master) {
        const ListingSettings settings = ListingSettings::fromConfig(config, m_output.path());
        const QString pdf = m_output.filePath(QStringLiteral("listing.pdf"));
        NullProgress progress;
        const ReportOutcome outcome = renderListing(document, ReportFormat::Pdf, pdf, 0, master,
                                                    settings, QStringLiteral("ADMIN"), progress);
        QVERIFY2(outcome.done(), qPrintable(outcome.errorText));
        const QStringList pages = pdfPages(pdf);
        printedText = pages.value(0);
        const QStringList cut = cutListingTexts(document, 0, master, settings);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }

    QTemporaryDir m_output;
};

// What every maintenance window of these masters does the same way, driven as the user does.
namespace WindowWalk {

inline TfrmFileMain *open(const QList<FileWindowFactory> &factories, int windowNumber,
                          FileWindowHost &host) {
    for (const FileWindowFactory &factory : factories) {
        if (factory.windowNumber == windowNumber)
            return qobject_cast<TfrmFileMain *>(factory.create(host));
    }
    return nullptr;
}

inline void click(TfrmFileMain &window, FileNavigator::Command command) {
    QTest::mouseClick(window.navigator().button(command), Qt::LeftButton);
}

// When did the terminals last learn that this file changed; invalid when never.
inline QDateTime stamp(TfrmFileMain &window, const QString &fileCode) {
    QSqlQuery query(window.file().connection().database());
    query.prepare(QStringLiteral("SELECT M_UPDATE FROM MAS_DATE_UPDATE WHERE M_FILE = ?"));
    query.addBindValue(fileCode);
    if (!query.exec() || !query.next())
        return {};
    return query.value(0).toDateTime();
}

// The edit page of the window that number opens fits a maximised window on a 1366x768 screen:
// the main window's 1280 pixels less the tree, its height less the menus, tool bars and status
// bar.
inline void checkEditPageFits(const QList<FileWindowFactory> &factories, int windowNumber) {
    TestStore store(SqlDialect::Sqlite);
    QUORVEL_REQUIRE_STORE(store);
    FakeFileWindowHost host(store.settings(), store.folder());
    std::unique_ptr<TfrmFileMain> opened(open(factories, windowNumber, host));
    QVERIFY(opened);
    const QString misfit = editPageMisfit(*opened);
    QVERIFY2(misfit.isEmpty(), qPrintable(misfit));
}

// Posts the record being typed and checks what follows: no message, its file stamped, and its
// listing printing every text expected.
inline void checkPostStampAndPrint(TfrmFileMain &window, PrintingHost &host,
                                   const QString &fileCode, const QStringList &printed) {
    click(window, FileNavigator::Command::Post);
    QVERIFY2(host.scripted.entries().isEmpty(), qPrintable(host.scripted.texts().join('|')));
    QCOMPARE(window.table().state(), Table::State::Browse);
    QVERIFY(stamp(window, fileCode).isValid());
    click(window, FileNavigator::Command::Print);
    for (const QString &text : printed)
        QVERIFY2(host.printedText.contains(text), qPrintable(host.printedText));
}

} // namespace WindowWalk
