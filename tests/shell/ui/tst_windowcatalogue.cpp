/*
 * Checks that the window catalogue agrees with the window factory registry, with itself, with the
 * rights pages and with the listing layouts shipped as resources. Only the first slot registers
 * the master windows; the other slots read the catalogue's own lists.
 */
#include "data/TableCatalogue.h"
#include "masters/users/RightsPages.h"
#include "shell/WindowCatalogue.h"
#include "shell/ui/MasterWindows.h"
#include "shell/ui/WindowRegistry.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTest>

// The window descriptors of every module agree with each other and with what is built from them:
// the factories, the layout resources, the tree's sections and the rights pages.
class TestWindowCatalogue : public QObject {
    Q_OBJECT

private slots:
    void everyFactoryHasADescriptor() {
        // The registry is empty until the master windows are registered, so this call must come
        // before the registry is read.
        registerMasterWindows();
        const QList<int> numbers = WindowRegistry::instance().windowNumbers();
        // Without this check the loop below would pass with nothing registered.
        QVERIFY(!numbers.isEmpty());
        for (int number : numbers)
            QVERIFY2(WindowCatalogue::find(number), qPrintable(QString::number(number)));
    }

    void numbersAndRightsAreUnique() {
        QSet<int> numbers;
        // Section icons share one number space with window numbers, so a window whose number
        // equals a section's icon fails here. A window with a repeated or non-positive number also
        // fails.
        for (const TreeSection &section : WindowCatalogue::sections())
            numbers.insert(section.icon);
        for (const WindowDescriptor &window : WindowCatalogue::windows()) {
            QVERIFY2(window.number > 0 && !numbers.contains(window.number),
                     qPrintable(window.caption));
            numbers.insert(window.number);
        }
        QSet<QString> codes;
        for (const PlacedRight &placed : WindowCatalogue::rights()) {
            QVERIFY2(!codes.contains(placed.right.code), qPrintable(placed.right.code));
            // Every right code must be exactly six characters long.
            QCOMPARE(placed.right.code.size(), 6);
            codes.insert(placed.right.code);
        }
    }

    // The menu rows store a window's position as its place in its section.
    void sectionsAreNumberedFromOne() {
        QHash<QString, int> lastPosition;
        for (const TreeSection &section : WindowCatalogue::sections())
            lastPosition.insert(section.code, 0);
        // Positions are counted per section, so the windows of different sections may interleave.
        // For example, A1, A2, B1, A3 passes, but A1, A3 fails because 3 is not 1 + 1.
        for (const WindowDescriptor &window : WindowCatalogue::windows()) {
            QVERIFY2(lastPosition.contains(window.section), qPrintable(window.caption));
            QCOMPARE(window.position, lastPosition.value(window.section) + 1);
            lastPosition.insert(window.section, window.position);
        }
    }

    void everyRightIsOnAPage() {
        QSet<QString> offered;
        for (const PlacedRight &placed : WindowCatalogue::rights())
            offered.insert(placed.place.page + '/' + placed.place.subPage + '/' +
                           placed.right.code);
        for (const PlacedRight &placed : WindowCatalogue::otherRights())
            QVERIFY2(offered.contains(placed.place.page + '/' + placed.place.subPage + '/' +
                                      placed.right.code),
                     qPrintable(placed.right.code));
        for (const WindowDescriptor &window : WindowCatalogue::windows()) {
            // A window's access right is expected on the MenuSection::kFamily page, with the
            // window's section as the sub-page.
            QVERIFY2(offered.contains(MenuSection::kFamily + '/' + window.section + '/' +
                                      window.accessCode),
                     qPrintable(window.accessCode));
        }
    }

    void everyListingHasItsLayoutAndTable() {
        QSet<QString> layouts;
        for (const ListingDocument &document : WindowCatalogue::listingDocuments()) {
            // Each listing needs both its built-in layout file and its table in the table
            // catalogue.
            QVERIFY2(QFile::exists(document.builtInLayout()), qPrintable(document.name));
            QVERIFY2(TableCatalogue::instance().table(document.table), qPrintable(document.name));
            layouts.insert(document.builtInLayout());
        }
        // And no layout is shipped for a document no window prints.
        QDirIterator shipped(QStringLiteral(":/reports/Listing"));
        while (shipped.hasNext())
            QVERIFY2(layouts.contains(shipped.next()), qPrintable(shipped.filePath()));
    }
};

QTEST_MAIN(TestWindowCatalogue)
#include "tst_windowcatalogue.moc"
