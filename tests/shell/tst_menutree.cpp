/*
 * Builds the main window's menu of the "FM" family from the installed rows and checks which
 * entries each log-on sees. SectionAccess loads the rights of the log-on's group, and its
 * passesLevel is the rule that decides each entry; sections are kept even when none of their
 * entries pass. The attributeSize rule drops the Attribute & Size entry, and MenuCaptions replaces
 * captions from a language file while the English text stays as each node's description. Each case
 * builds a fresh store, so the rights granted in one case never reach another.
 */
#include "core/ScriptedMessages.h"
#include "shell/LogOnValues.h"
#include "shell/MenuCaptions.h"
#include "shell/MenuTree.h"
#include "shell/SectionAccess.h"
#include "shell/ShellStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The main window's tree from the installed file-type rows and the group's rights.
class TestMenuTree : public QObject {
    Q_OBJECT

private:
    // "Section: entry, entry" per section of the family.
    static QStringList outline(const QList<MenuNode> &roots) {
        // Root captions are left out; each section becomes one line, and a section with no visible
        // entries ends in ": ".
        QStringList lines;
        for (const MenuNode &root : roots) {
            for (const MenuNode &section : root.children) {
                QStringList entries;
                for (const MenuNode &entry : section.children)
                    entries << entry.caption;
                lines << section.caption + QStringLiteral(": ") +
                             entries.join(QStringLiteral(", "));
            }
        }
        return lines;
    }

    // refreshRights must run before build, because showsEntry asks access for each entry; the
    // lambda refers to the local access, so the rules cannot be used once this function returns.
    static QList<MenuNode> build(ShellStore &store, const LogOnValues &logOn, bool attributeSize,
                                 const QString &languageFile = {}) {
        ScriptedMessages messages;
        SectionAccess access(store.db(), logOn, messages);
        access.refreshRights();
        MenuTree::Rules rules;
        rules.showsEntry = [&access](const QString &code) { return access.passesLevel(code); };
        rules.attributeSize = attributeSize;
        QList<MenuNode> roots;
        QString errorText;
        // On failure the warning is logged and roots may stay empty, so callers fail on their own
        // comparisons.
        if (!MenuTree::build(store.db(), QStringLiteral("FM"), rules, MenuCaptions(languageFile),
                             &roots, &errorText))
            qWarning() << errorText;
        return roots;
    }

private slots:
    void entriesFollowRights_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("serviceSession");
        QTest::addColumn<bool>("attributeSize");
        QTest::addColumn<QStringList>("outline");

        // ADMIN passes every entry, so this outline lists the whole family.
        QTest::newRow("administrator")
            << "ADMIN" << false << true
            << QStringList{"Store Setup: Region, Store Type, Store",
                           "Terminal Setting: Terminal Class, Terminal",
                           "Security Level: User Group, Group Access, User",
                           "POS Maintenance: Shift, Payment, Discount, Premium, Money Note, "
                           "Foreign Rate",
                           "Data Entry: Price Level, Supplier, Brand, Category, Group, "
                           "Department, Attribute & Size, Measurement, Stock, Promotion Menu, "
                           "Voucher Maintenance"};
        // Switching attribute size off removes only the Attribute & Size entry.
        QTest::newRow("attribute and size switched off")
            << "ADMIN" << false << false
            << QStringList{"Store Setup: Region, Store Type, Store",
                           "Terminal Setting: Terminal Class, Terminal",
                           "Security Level: User Group, Group Access, User",
                           "POS Maintenance: Shift, Payment, Discount, Premium, Money Note, "
                           "Foreign Rate",
                           "Data Entry: Price Level, Supplier, Brand, Category, Group, "
                           "Department, Measurement, Stock, Promotion Menu, Voucher Maintenance"};
        // Only the rights granted in the test body, BRANDX and SIZEXX, are shown; every other
        // section stays with no entries.
        QTest::newRow("two rights: every section, two entries")
            << "CLERKS" << false << true
            << QStringList{"Store Setup: ", "Terminal Setting: ", "Security Level: ",
                           "POS Maintenance: ", "Data Entry: Brand, Attribute & Size"};
        // A service session under ZKWQMV sees just the Security Level entries.
        QTest::newRow("service session") << "ZKWQMV" << true << true
                                         << QStringList{"Store Setup: ", "Terminal Setting: ",
                                                        "Security Level: User Group, Group "
                                                        "Access, User",
                                                        "POS Maintenance: ", "Data Entry: "};
        // The same group without the service flag sees nothing, so those entries come from the
        // flag, not from the group's name.
        QTest::newRow("ordinary group named ZKWQMV")
            << "ZKWQMV" << false << true
            << QStringList{"Store Setup: ", "Terminal Setting: ", "Security Level: ",
                           "POS Maintenance: ", "Data Entry: "};
    }
    void entriesFollowRights() {
        QFETCH(QString, group);
        QFETCH(bool, serviceSession);
        QFETCH(bool, attributeSize);
        QFETCH(QStringList, outline);
        ShellStore store;
        QUORVEL_REQUIRE_SHELL_STORE(store);
        // CLERKS is granted rights without a group row being added; the other cases' groups never
        // read these rows.
        QVERIFY(store.grant("CLERKS", "BRANDX"));
        QVERIFY(store.grant("CLERKS", "SIZEXX"));
        LogOnValues logOn;
        logOn.groupCode = group;
        logOn.serviceSession = serviceSession;

        const QList<MenuNode> roots = build(store, logOn, attributeSize);
        QCOMPARE(roots.size(), 1);
        QCOMPARE(roots.first().caption, QStringLiteral("File Maintenance"));
        QCOMPARE(TestMenuTree::outline(roots), outline);
    }

    void nodesCarryWindowNumbersAndCaptionsFromTheLanguageFile() {
        ShellStore store;
        QUORVEL_REQUIRE_SHELL_STORE(store);
        QTemporaryDir folder;
        QFile language(folder.filePath("QydPos.ms.ini"));
        QVERIFY(language.open(QIODevice::WriteOnly));
        // The section key SS and the entry key STORET are read under [OFFICE], with the spaces
        // around the section's value trimmed.
        language.write("[OFFICE]\r\nSS=  Persediaan Kedai  \r\nSTORET=Jenis Kedai\r\n");
        language.close();
        LogOnValues logOn;
        logOn.groupCode = QStringLiteral("ADMIN");

        const QList<MenuNode> roots = build(store, logOn, false, language.fileName());
        const MenuNode &storeSetup = roots.first().children.first();
        QCOMPARE(storeSetup.caption, QStringLiteral("Persediaan Kedai"));
        QCOMPARE(storeSetup.description, QStringLiteral("Store Setup"));
        // The second entry is Store Type, opened as window 3.
        const MenuNode &storeType = storeSetup.children.at(1);
        QCOMPARE(storeType.caption, QStringLiteral("Jenis Kedai"));
        QCOMPARE(storeType.windowNumber, 3);
        QCOMPARE(storeType.icon, MenuTree::kEntryIcon);
        // Region has no key in the file, so it keeps its English caption.
        QCOMPARE(storeSetup.children.first().caption, QStringLiteral("Region"));
    }
};

QTEST_GUILESS_MAIN(TestMenuTree)
#include "tst_menutree.moc"
