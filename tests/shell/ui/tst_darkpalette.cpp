/*
 * Checks that colour-coded text in the main window and the grid headers stays readable when the
 * application palette is dark. Contrast comes from ReadableColour::contrast, taken either for one
 * colour against a palette role or for the strongest opaque pixel of a rendered widget or icon.
 * cleanup restores the style's standard palette after every test, so a dark palette set by one
 * test never reaches the next.
 */
#include "core/IniFile.h"
#include "core/ScriptedMessages.h"
#include "data/ui/GridModel.h"
#include "data/ui/ReadableColour.h"
#include "shell/ShellStore.h"
#include "shell/ui/TfrmSystem.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// Only the Active and Inactive groups are set; the Disabled group keeps its default colours.
QPalette darkPalette() {
    QPalette dark;
    const QColor window(0x2b, 0x2b, 0x2b);
    const QColor base(0x1e, 0x1e, 0x1e);
    const QColor text(0xe8, 0xe8, 0xe8);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        dark.setColor(group, QPalette::Window, window);
        dark.setColor(group, QPalette::Button, window);
        dark.setColor(group, QPalette::Base, base);
        dark.setColor(group, QPalette::AlternateBase, window);
        dark.setColor(group, QPalette::WindowText, text);
        dark.setColor(group, QPalette::ButtonText, text);
        dark.setColor(group, QPalette::Text, text);
    }
    return dark;
}

// How far the strongest stroke of a picture stands out from a background.
double strongestContrast(const QImage &image, const QColor &background) {
    // A picture with no fully opaque pixel returns this starting value. Only fully opaque pixels
    // count, so edge pixels blended with what lies behind them neither raise nor lower the result.
    double strongest = 1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                strongest = std::max(
                    strongest, ReadableColour::contrast(QColor(image.pixel(x, y)), background));
    return strongest;
}

// The same for a widget as it paints itself, against its own background.
double readable(QWidget *widget) {
    // grab renders the widget as it currently paints, and the background is the colour of the role
    // the widget paints behind itself.
    return strongestContrast(widget->grab().toImage(),
                             widget->palette().color(widget->backgroundRole()));
}

} // namespace

// The coloured texts of the main window and the grids read on a dark desktop as on a light one,
// and keep their meaning (a sorted title is still blue).
class TestDarkPalette : public QObject {
    Q_OBJECT

private slots:
    // Test mode sends standard-path lookups to test locations, so the frame built below stays away
    // from the user's own files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup() { QApplication::setPalette(QApplication::style()->standardPalette()); }

    void sortableTitleReadsOnBothPalettes_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void sortableTitleReadsOnBothPalettes() {
        QFETCH(bool, dark);
        QApplication::setPalette(dark ? darkPalette() : QApplication::style()->standardPalette());
        QStandardItemModel rows(1, 2);
        GridColumn code;
        code.field = QStringLiteral("M_CODE");
        GridColumn description;
        description.field = QStringLiteral("M_DESC");
        // The second list names M_CODE, the column whose title is expected to take the sortable
        // colour.
        GridModel grid({code, description}, {QStringLiteral("M_CODE")});
        grid.setSourceModel(&rows);
        const QColor title = grid.headerData(0, Qt::Horizontal, Qt::ForegroundRole).value<QColor>();
        QVERIFY(title.isValid());
        // The title colour must reach the readable contrast against the palette's Button colour;
        // the colour name is printed on failure.
        QVERIFY2(ReadableColour::contrast(title, QApplication::palette().color(QPalette::Button)) >=
                     ReadableColour::kReadableContrast,
                 qPrintable(title.name()));
        // Still a blue: the sorted column keeps its meaning.
        QVERIFY(title.blue() > title.red() && title.blue() > title.green());
        // On the light palette the colour must be the fixed sortable-title colour itself; on the
        // dark one only readability and blueness are required.
        if (!dark)
            QCOMPARE(title, GridModel::kSortableTitle);
    }

    void mainWindowReadsOnADarkPalette() {
        QApplication::setPalette(darkPalette());
        ShellStore store;
        QUORVEL_REQUIRE_SHELL_STORE(store);
        QTemporaryDir folder;
        ShellEnvironment environment;
        environment.programFolder = folder.path();
        // Neither ini file is ever written in the temporary folder.
        environment.config = RunningConfig::read(IniFile(folder.filePath("Register.ini")),
                                                 IniFile(folder.filePath("Setup.ini")));
        environment.databaseSettings = store.store().settings();
        ScriptedMessages messages;
        TfrmSystem frame(environment, messages);
        // The frame's error text is printed if it did not become ready.
        QVERIFY2(frame.isReady(), qPrintable(frame.errorText()));

        auto *title = frame.findChild<QLabel *>(QStringLiteral("lblTitle"));
        QVERIFY(title);
        QVERIFY(readable(title) >= ReadableColour::kReadableContrast);
        auto *formOpened = frame.findChild<QComboBox *>(QStringLiteral("cboFormOpened"));
        // An item gives the combo's line edit text to paint; without it only the empty field would
        // be measured.
        formOpened->addItem(QStringLiteral("Store Type"));
        QVERIFY(readable(formOpened->lineEdit()) >= ReadableColour::kReadableContrast);
        // The tile buttons draw in a colour that stands out from the toolbar.
        for (const char *name : {"tlbVertical", "tlbHorizontal"}) {
            const QAction *tile = frame.findChild<QAction *>(QString::fromLatin1(name));
            QVERIFY2(tile, name);
            QVERIFY2(strongestContrast(tile->icon().pixmap(32, 32).toImage(),
                                       QApplication::palette().color(QPalette::Window)) >=
                         ReadableColour::kReadableContrast,
                     name);
        }
        // The memory gauge's bar stands out from its background.
        auto *gauge = frame.findChild<QProgressBar *>(QStringLiteral("pgbMemory"));
        QVERIFY(gauge);
        // Takes the text after the first "background: " in the style sheet, up to the next
        // semicolon, as the bar's colour.
        const QString chunk =
            gauge->styleSheet().section(QStringLiteral("background: "), 1).section(u';', 0, 0);
        // This check uses a fixed threshold of 3.0 against the bar's Base colour.
        QVERIFY2(ReadableColour::contrast(QColor(chunk), gauge->palette().color(QPalette::Base)) >=
                     3.0,
                 qPrintable(gauge->styleSheet()));
    }
};

// QTEST_MAIN creates the QApplication that widgets, grabbing and the application palette need.
QTEST_MAIN(TestDarkPalette)
#include "tst_darkpalette.moc"
