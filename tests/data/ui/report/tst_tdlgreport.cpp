/*
 * Drives the listing dialog for the Store Type document over a fixture of 100 rows. It checks what
 * the dialog enables with and without the design right, which layout it opens on, how New and
 * Rename name layouts and refuse blank names, and how the preview and designer windows behave.
 * Before each test, init gives fresh state: an emptied temporary folder as program folder, the
 * activity log sent there, and a new fixture and fake master. Because the preview and designer are
 * modal, tests register a whenShown callback that inspects and closes the window before clicking
 * the button that opens it. Results are read back from widgets, scripted messages, the log file,
 * Report.ini and saved layout files.
 */
#include "data/report/ReportFixture.h"

#include "core/ActivityLog.h"
#include "core/IniFile.h"
#include "core/ScriptedMessages.h"
#include "data/report/ListingLayouts.h"
#include "data/report/ListingMaster.h"
#include "data/report/ReportDocument.h"
#include "data/ui/report/ReportPageView.h"
#include "data/ui/report/ReportPropertyPanel.h"
#include "data/ui/report/TdlgReport.h"
#include "data/ui/report/TfrmReportDesigner.h"
#include "data/ui/report/TfrmReportPreview.h"
#include "support/ModalWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// A maintenance window as the dialog sees it: the fixture's rows, and a display that counts
// how often it was frozen.
class FakeMaster : public ListingMaster {
public:
    // Holds the fixture by reference. init resets the master before the fixture, so the reference
    // never outlives what it names.
    explicit FakeMaster(const ReportFixture &fixture) : m_fixture(fixture) {}
    QString caption() const override { return QStringLiteral("Store Type"); }
    std::unique_ptr<ReportRowSource> listingRows() override { return m_fixture.rows(); }
    // frozen goes up on freeze and down on release, so a balanced open and close returns it to
    // zero.
    void freezeDisplay() override { ++frozen; }
    void releaseDisplay() override { --frozen; }
    int frozen = 0;

private:
    const ReportFixture &m_fixture;
};

// The state comes from the platform once the window shows; a loaded machine takes its time.
bool shownMaximized(const QWidget *window) {
    // qWaitFor keeps processing events until the maximized flag appears or 10 seconds pass, and
    // returns false on timeout.
    return QTest::qWaitFor([window] { return window->windowState() & Qt::WindowMaximized; }, 10000);
}

} // namespace

class TestTdlgReport : public QObject {
    Q_OBJECT

private slots:
    void init();
    void openingWithoutDesignRight();
    void opensOnTheDefaultLayout_data();
    void opensOnTheDefaultLayout();
    void previewShowsTheStoreTypeListing();
    void previewShowsTheFirstPageBeforeTheCount();
    void newAndRenameLayouts();
    void enterInTheNameBoxSavesTheName_data();
    void enterInTheNameBoxSavesTheName();
    void emptyLayoutNameIsRefused_data();
    void emptyLayoutNameIsRefused();
    void designerEditsTheSelectedLayout();
    void enterInTheTextPropertyPressesNoButton();

private:
    std::unique_ptr<TdlgReport> dialog(bool designRight);
    QStringList logLines() const;
    // Opens the name box as New does, or as Rename does on a first extra layout "Narrow".
    void startNaming(TdlgReport &listing, bool rename);

    QTemporaryDir m_dir;
    ListingSettings m_settings;
    ScriptedMessages m_messages;
    std::unique_ptr<ReportFixture> m_fixture;
    std::unique_ptr<FakeMaster> m_master;
};

// Runs before each test.
void TestTdlgReport::init() {
    // Emptying and recreating the folder keeps Report.ini, saved layouts and the log of one test
    // from reaching the next.
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(m_dir.path());
    m_settings.programFolder = m_dir.path();
    m_settings.listingFolder = m_dir.filePath(QStringLiteral("Reports/Listing"));
    m_settings.companyLine = QStringLiteral("Quorvel Trading ");
    m_messages.clear();
    // Sends the log into the temporary folder, so logLines sees only what the current test wrote.
    ActivityLog::configure({m_dir.path(), QString(), QStringLiteral("000"), true}, &m_messages);
    m_master.reset();
    m_fixture.reset(); // its connection name is reused
    m_fixture = std::make_unique<ReportFixture>(100);
    m_master = std::make_unique<FakeMaster>(*m_fixture);
}

// Builds the dialog for user ALICE. The rights callback grants only SDESIG, and only when
// designRight is set, so dialog(false) grants no right at all.
std::unique_ptr<TdlgReport> TestTdlgReport::dialog(bool designRight) {
    ListingUser user{QStringLiteral("ALICE"), QStringLiteral("* [ ADMIN ] Alice *"),
                     [designRight](const QString &code) {
                         return designRight && code == QStringLiteral("SDESIG");
                     }};
    return std::make_unique<TdlgReport>(
        *WindowCatalogue::listingDocument(QStringLiteral("Store Type")), *m_master, m_settings,
        user, m_messages);
}

// Reads today's log file and splits it on any run of CR or LF, dropping empty pieces, so a
// trailing newline adds no line. If the file cannot be opened, readAll gives nothing and the list
// is empty.
QStringList TestTdlgReport::logLines() const {
    QFile log(ActivityLog::filePathFor(ActivityLog::settings(), QDate::currentDate()));
    log.open(QIODevice::ReadOnly);
    return QString::fromUtf8(log.readAll())
        .split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
}

// Without SDESIG, the designer tick and all naming buttons are disabled while Default stays
// usable. Opening freezes the master display once and creates Report.ini; rejecting releases the
// display and leaves exactly two log lines, Activate then Close.
void TestTdlgReport::openingWithoutDesignRight() {
    auto listing = dialog(false);
    QCOMPARE(listing->windowTitle(), QStringLiteral("Listing"));
    QCOMPARE(m_master->frozen, 1);
    QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("Report.ini"))));
    auto *layouts = listing->findChild<QComboBox *>(QStringLiteral("cmbLayout"));
    QCOMPARE(layouts->count(), 1);
    QCOMPARE(layouts->currentText(), QStringLiteral("Default Format"));
    QCOMPARE(listing->findChild<QComboBox *>(QStringLiteral("cmbDocument"))->currentText(),
             QStringLiteral("Store Type"));
    for (const char *name : {"chkDesigner", "bbtnNew", "bbtnRename", "bbtnSave", "bbtnCancelName"})
        QVERIFY2(!listing->findChild<QWidget *>(QString::fromLatin1(name))->isEnabled(), name);
    QVERIFY(listing->findChild<QWidget *>(QStringLiteral("bbtnDefault"))->isEnabled());

    listing->reject();
    QCOMPARE(m_master->frozen, 0);
    const QStringList lines = logLines();
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0).contains(QStringLiteral("] Listing....")));
    QVERIFY(lines.at(0).contains(QStringLiteral(" : {Activate")));
    QVERIFY(lines.at(1).contains(QStringLiteral(" : {Close")));
}

// DEFAULT_REPORT is the combo index to open on. With Default Format at 0, Wide at 1 and Narrow at
// 2, the value 2 opens Narrow. The value 3 exceeds a REPORT_COUNT of 2, so the dialog falls back
// to index 0.
void TestTdlgReport::opensOnTheDefaultLayout_data() {
    QTest::addColumn<QString>("defaultReport");
    QTest::addColumn<int>("opened");
    QTest::newRow("second extra layout") << "2" << 2;
    QTest::newRow("beyond REPORT_COUNT") << "3" << 0;
}

void TestTdlgReport::opensOnTheDefaultLayout() {
    QFETCH(QString, defaultReport);
    QFETCH(int, opened);
    IniFile ini(m_dir.filePath(QStringLiteral("Report.ini")));
    const QString section = QStringLiteral("Store Type");
    // Writes the two extra layouts under the document's section before the dialog reads the file.
    for (const auto &[key, value] :
         {std::pair{"REPORT_COUNT", "2"}, {"1", "Wide"}, {"2", "Narrow"}})
        QVERIFY(ini.setValue(section, QLatin1String(key), QLatin1String(value)));
    QVERIFY(ini.setValue(section, QStringLiteral("DEFAULT_REPORT"), defaultReport));
    QVERIFY(ini.save());

    auto listing = dialog(false);
    QCOMPARE(listing->findChild<QComboBox *>(QStringLiteral("cmbLayout"))->currentIndex(), opened);
}

void TestTdlgReport::previewShowsTheStoreTypeListing() {
    auto listing = dialog(false);
    int shownPages = 0;
    QString pageCount;
    QImage firstPage;
    bool maximized = false;
    // Registered before the click, because the preview runs modally and the click returns only
    // after the callback accepts it.
    whenShown<TfrmReportPreview>([&](TfrmReportPreview *preview) {
        maximized = shownMaximized(preview);
        pageCount = preview->findChild<QLabel *>(QStringLiteral("lblPageCount"))->text();
        firstPage = preview->findChild<ReportPageView *>()->page();
        // Going to the last page turns the page count into a current page number; the 100 fixture
        // rows are expected to fill three pages.
        preview->findChild<QAction *>(QStringLiteral("tlbLast"))->trigger();
        shownPages = preview->currentPage();
        preview->accept();
    });
    listing->findChild<QPushButton *>(QStringLiteral("bbtnPreview"))->click();

    QVERIFY(maximized);
    QCOMPARE(pageCount.trimmed(), QStringLiteral("of 3"));
    QCOMPARE(shownPages, 3);
    QVERIFY(!firstPage.isNull());
    QVERIFY(firstPage.width() < firstPage.height()); // a portrait page, fitted to the width
    QVERIFY(m_messages.entries().isEmpty());
    // The last log line names the document and the Preview action.
    QVERIFY(logLines().last().contains(QStringLiteral("] Store Type....")));
    QVERIFY(logLines().last().contains(QStringLiteral(" -> : {Preview")));
}

// The first page shows before the pages are counted; paging waits for the count, and a close
// asked for meanwhile ends the count first.
void TestTdlgReport::previewShowsTheFirstPageBeforeTheCount() {
    // Builds the preview directly on a ReportDocument, not through the dialog, so it is not modal
    // and its counting can be watched step by step.
    ReportFixture fixture(100, QStringLiteral("previewFixture"));
    const auto rows = fixture.rows();
    ReportDocument report(ReportFixture::builtInLayout(QStringLiteral("Store Type")), *rows,
                          ReportValues());
    TfrmReportPreview preview(report, QString(), m_messages, QStringLiteral("Store Type"));
    auto *pageCount = preview.findChild<QLabel *>(QStringLiteral("lblPageCount"));
    // Right after construction the count is still running, yet the first page is already drawn,
    // the label shows "of ..." and Last is disabled.
    QVERIFY(preview.isCounting());
    QVERIFY(!preview.findChild<ReportPageView *>()->page().isNull());
    QCOMPARE(pageCount->text().trimmed(), QStringLiteral("of ..."));
    QVERIFY(!preview.findChild<QAction *>(QStringLiteral("tlbLast"))->isEnabled());
    // QTRY_VERIFY processes events until the count ends or its timeout runs out.
    QTRY_VERIFY(!preview.isCounting());
    QCOMPARE(pageCount->text().trimmed(), QStringLiteral("of 3"));
    preview.findChild<QAction *>(QStringLiteral("tlbLast"))->trigger();
    QCOMPARE(preview.currentPage(), 3);

    ReportDocument again(ReportFixture::builtInLayout(QStringLiteral("Store Type")), *rows,
                         ReportValues());
    TfrmReportPreview closed(again, QString(), m_messages, QStringLiteral("Store Type"));
    // A reject during the count does not end it. The window stays counting, then finishes closing
    // as Rejected once the count is done.
    closed.reject();
    QVERIFY(closed.isCounting()); // the close waits for the count
    QTRY_VERIFY(!closed.isCounting());
    QCOMPARE(closed.result(), int(QDialog::Rejected));
    QVERIFY(m_messages.entries().isEmpty());
}

// New swaps the layout combo for the name box, enables Save and disables Default. Saving Wide adds
// it at index 1, writes "Store Type 1.qrl" and disables Save again.
void TestTdlgReport::newAndRenameLayouts() {
    auto listing = dialog(true);
    auto *layouts = listing->findChild<QComboBox *>(QStringLiteral("cmbLayout"));
    auto *name = listing->findChild<QLineEdit *>(QStringLiteral("edtLayoutName"));
    auto *save = listing->findChild<QPushButton *>(QStringLiteral("bbtnSave"));

    listing->findChild<QPushButton *>(QStringLiteral("bbtnNew"))->click();
    QVERIFY(name->isVisibleTo(listing.get()) && !layouts->isVisibleTo(listing.get()));
    QVERIFY(save->isEnabled());
    QVERIFY(!listing->findChild<QWidget *>(QStringLiteral("bbtnDefault"))->isEnabled());
    QTest::keyClicks(name, QStringLiteral("Wide"));
    save->click();
    QCOMPARE(layouts->count(), 2);
    QCOMPARE(layouts->currentIndex(), 1);
    QCOMPARE(layouts->currentText(), QStringLiteral("Wide"));
    QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("Reports/Listing/Store Type 1.qrl"))));
    QVERIFY(!save->isEnabled());

    // The default layout at index 0 refuses a rename with one message and never shows the name
    // box.
    layouts->setCurrentIndex(0);
    listing->findChild<QPushButton *>(QStringLiteral("bbtnRename"))->click();
    QCOMPARE(m_messages.texts(),
             QStringList{QStringLiteral("Default Report Not Allow To Rename !")});
    QVERIFY(!name->isVisibleTo(listing.get()));

    // Rename fills in the current name, and the renamed layout keeps its index.
    layouts->setCurrentIndex(1);
    listing->findChild<QPushButton *>(QStringLiteral("bbtnRename"))->click();
    QCOMPARE(name->text(), QStringLiteral("Wide"));
    name->setText(QStringLiteral("Landscape"));
    save->click();
    QCOMPARE(layouts->itemText(1), QStringLiteral("Landscape"));
    QCOMPARE(layouts->currentIndex(), 1);
}

// For a rename, it first saves an extra layout Narrow through New and Save, selects it and presses
// Rename. In both cases the box is then emptied, so the caller types the whole name.
void TestTdlgReport::startNaming(TdlgReport &listing, bool rename) {
    auto *name = listing.findChild<QLineEdit *>(QStringLiteral("edtLayoutName"));
    auto *newButton = listing.findChild<QPushButton *>(QStringLiteral("bbtnNew"));
    if (rename) {
        newButton->click();
        name->setText(QStringLiteral("Narrow"));
        listing.findChild<QPushButton *>(QStringLiteral("bbtnSave"))->click();
        listing.findChild<QComboBox *>(QStringLiteral("cmbLayout"))->setCurrentIndex(1);
        listing.findChild<QPushButton *>(QStringLiteral("bbtnRename"))->click();
    } else {
        newButton->click();
    }
    name->clear();
}

void TestTdlgReport::enterInTheNameBoxSavesTheName_data() {
    QTest::addColumn<bool>("rename");
    QTest::newRow("New") << false;
    QTest::newRow("Rename") << true;
}

void TestTdlgReport::enterInTheNameBoxSavesTheName() {
    QFETCH(bool, rename);
    auto listing = dialog(true);
    // Shown so that key presses reach real, visible widgets.
    listing->show();
    auto *layouts = listing->findChild<QComboBox *>(QStringLiteral("cmbLayout"));
    auto *name = listing->findChild<QLineEdit *>(QStringLiteral("edtLayoutName"));
    auto *preview = listing->findChild<QPushButton *>(QStringLiteral("bbtnPreview"));
    startNaming(*listing, rename);
    // Checked before Enter is pressed: a default Preview would open a modal preview here.
    QVERIFY(!preview->isDefault());

    QTest::keyClicks(name, QStringLiteral("Wide"));
    // Return in the name box saves just as Save does: the box closes and Wide sits at index 1,
    // either added by New or replacing Narrow on Rename.
    QTest::keyClick(name, Qt::Key_Return);
    QVERIFY(!name->isVisibleTo(listing.get()));
    QCOMPARE(layouts->count(), 2);
    QCOMPARE(layouts->currentIndex(), 1);
    QCOMPARE(layouts->currentText(), QStringLiteral("Wide"));
    QVERIFY(preview->isDefault()); // out of the name box, Enter previews again
}

// The blank names include text made only of spaces. For Rename, the layout being renamed is
// Narrow, which is already saved.
void TestTdlgReport::emptyLayoutNameIsRefused_data() {
    QTest::addColumn<bool>("rename");
    QTest::addColumn<QString>("typed");
    QTest::newRow("New, nothing typed") << false << QString();
    QTest::newRow("New, blanks") << false << QStringLiteral("   ");
    QTest::newRow("Rename, blanks") << true << QStringLiteral(" ");
}

void TestTdlgReport::emptyLayoutNameIsRefused() {
    QFETCH(bool, rename);
    QFETCH(QString, typed);
    auto listing = dialog(true);
    auto *layouts = listing->findChild<QComboBox *>(QStringLiteral("cmbLayout"));
    auto *name = listing->findChild<QLineEdit *>(QStringLiteral("edtLayoutName"));
    startNaming(*listing, rename);
    name->setText(typed);
    listing->findChild<QPushButton *>(QStringLiteral("bbtnSave"))->click();

    // An empty or blank name gets one message and nothing is written. For New the count stays 0
    // with no file; for Rename the count stays 1, keeping Narrow and its file.
    QCOMPARE(m_messages.texts(), QStringList{QStringLiteral(
                                     "Report Name Empty !\r\nPlease type a name for the layout.")});
    QVERIFY(name->isVisibleTo(listing.get())); // still asking for the name
    QCOMPARE(layouts->count(), rename ? 2 : 1);
    if (rename)
        QCOMPARE(layouts->itemText(1), QStringLiteral("Narrow"));
    QCOMPARE(reportIni(m_dir.path(), QStringLiteral("Store Type"), QStringLiteral("REPORT_COUNT"),
                       ReportIniMode::ReadCount),
             rename ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(QFile::exists(m_dir.filePath(QStringLiteral("Reports/Listing/Store Type 1.qrl"))),
             rename);
}

void TestTdlgReport::designerEditsTheSelectedLayout() {
    auto listing = dialog(true);
    auto *designerBox = listing->findChild<QCheckBox *>(QStringLiteral("chkDesigner"));
    // Ticking the designer box is logged, and from then on Preview opens the designer in place of
    // the preview.
    designerBox->click();
    QVERIFY(logLines().last().contains(QStringLiteral(" -> : {Design    } # Tick")));

    int fieldCount = 0;
    bool maximized = false;
    whenShown<TfrmReportDesigner>([&](TfrmReportDesigner *designer) {
        maximized = shownMaximized(designer);
        ReportDesignModel &model = designer->model();
        const int header = model.layout().bandIndex(ReportBandKind::PageHeader);
        ReportItem title = model.layout().bands.at(header).items.at(0);
        title.text = QStringLiteral("Store Types");
        // setItem changes the layout in the model, which makes the designer ask about saving when
        // it closes.
        model.setItem(header, 0, title);
        fieldCount = designer->findChild<QComboBox *>(QStringLiteral("cmbField"))->count();
        m_messages.answer(true); // save on closing
        designer->accept();
    });
    listing->findChild<QPushButton *>(QStringLiteral("bbtnPreview"))->click();

    QVERIFY(maximized);
    QCOMPARE(fieldCount, 5); // the fixture's columns
    QCOMPARE(m_messages.texts(),
             QStringList{QStringLiteral("Report Layout Changed !\r\nSave the changes ?")});
    // The default layout file is read back to prove that answering yes wrote the new title to it.
    ReportLayout saved;
    QVERIFY(ReportLayoutJson::load(m_dir.filePath(QStringLiteral("Reports/Listing/Store Type.qrl")),
                                   &saved, nullptr));
    QCOMPARE(saved.bands.at(saved.bandIndex(ReportBandKind::PageHeader)).items.at(0).text,
             QStringLiteral("Store Types"));
}

// The property panel is typed into: Enter there presses no button of the designer.
void TestTdlgReport::enterInTheTextPropertyPressesNoButton() {
    auto listing = dialog(true);
    listing->findChild<QCheckBox *>(QStringLiteral("chkDesigner"))->click();
    QStringList defaultButtons;
    QString title;
    QString textAfterEnter;
    whenShown<TfrmReportDesigner>([&](TfrmReportDesigner *designer) {
        const QList<QPushButton *> buttons = designer->findChildren<QPushButton *>();
        for (QPushButton *button : buttons) {
            // autoDefault buttons count as well, because in a dialog a focused auto-default button
            // takes Enter.
            if (button->isDefault() || button->autoDefault())
                defaultButtons.append(button->objectName());
        }
        // Enter is pressed only when it cannot open a modal colour picker and hang the test.
        if (defaultButtons.isEmpty()) {
            const int header = designer->model().layout().bandIndex(ReportBandKind::PageHeader);
            title = designer->model().layout().bands.at(header).items.at(0).text;
            // showSelection loads the page header's first item into the panel, which fills edtText
            // with its text.
            designer->findChild<ReportPropertyPanel *>()->showSelection(header, 0);
            auto *text = designer->findChild<QLineEdit *>(QStringLiteral("edtText"));
            QTest::keyClick(text, Qt::Key_Return);
            textAfterEnter = text->text();
        }
        designer->reject();
    });
    listing->findChild<QPushButton *>(QStringLiteral("bbtnPreview"))->click();

    QCOMPARE(defaultButtons, QStringList());
    QVERIFY(!title.isEmpty());
    // Enter leaves the text as it was and brings up no message.
    QCOMPARE(textAfterEnter, title);
    QVERIFY(m_messages.entries().isEmpty());
}

QTEST_MAIN(TestTdlgReport)
#include "tst_tdlgreport.moc"
