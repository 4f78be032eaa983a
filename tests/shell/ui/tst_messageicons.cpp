/*
 * Raises each message box by a real click in a shown dialog on a fresh SQLite store, then checks
 * the box's text and icon. BoxRecorder is made just before the last click. From inside the box's
 * own loop it notes the text and icon and answers the box, so the click returns. addByRange and
 * copyPriceRange build their dialog with a MessageBoxMessages tied to it. The where column picks
 * the scenario, and each row expects exactly one box.
 */
#include "data/DatabaseConnection.h"
#include "data/SqlRunner.h"
#include "masters/voucher/ui/TdlgVoucherAddRange.h"
#include "shell/ui/MessageBoxMessages.h"
#include "stock/variants/ui/TdlgCopyPriceRange.h"
#include "support/TestStore.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

// The message boxes as the clerk sees them: each raised in its shown dialog by a real click, with
// the sign its kind calls for (refusals an error, the two questions that inform an information
// sign, not a question mark).
class TestMessageIcons : public QObject {
    Q_OBJECT

private:
    // One box as it was seen, copied before the box is answered.
    struct Box {
        QString text;
        QMessageBox::Icon icon;
    };

    // Records every message box shown while it lives and answers it No (or closes it), from
    // inside the box's own loop.
    class BoxRecorder {
    public:
        BoxRecorder() {
            // Every 20 ms; the lambda acts only when the active modal widget is a QMessageBox.
            QObject::connect(&m_timer, &QTimer::timeout, [this] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box)
                    return;
                boxes.append({box->text(), box->icon()});
                // No is preferred, so a question is declined; a box without No gets its first
                // button.
                QAbstractButton *answer = box->button(QMessageBox::No);
                if (!answer)
                    answer = box->buttons().value(0);
                answer->click();
            });
            m_timer.start(20);
        }
        // Filled only while the recorder lives, so callers copy it before it goes out of scope.
        QList<Box> boxes;

    private:
        QTimer m_timer;
    };

    // Matches the exact text, ampersands included, and visibility, so a hidden button of another
    // step is passed over. Gives null when no button matches.
    static QPushButton *button(QWidget &dialog, const QString &text) {
        for (QPushButton *candidate : dialog.findChildren<QPushButton *>()) {
            if (candidate->text() == text && candidate->isVisible())
                return candidate;
        }
        return nullptr;
    }

    // Reaches the field through its label's buddy. The caption must match exactly, trailing " : "
    // included, and a buddy that is no QLineEdit gives null.
    static QLineEdit *input(QWidget &dialog, const QString &caption) {
        for (QLabel *label : dialog.findChildren<QLabel *>()) {
            if (label->text() == caption)
                return qobject_cast<QLineEdit *>(label->buddy());
        }
        return nullptr;
    }

    // The dialog is exposed and made active before any click or key is sent.
    static void show(QDialog &dialog) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.activateWindow();
    }

    static void click(QWidget &dialog, const QString &text) {
        // A QVERIFY2 in a helper returns only from the helper, but the failure is still recorded,
        // with the missing text as its message.
        QPushButton *pressed = button(dialog, text);
        QVERIFY2(pressed, qPrintable(text));
        QTest::mouseClick(pressed, Qt::LeftButton);
    }

    static void typeInto(QWidget &dialog, const QString &caption, const QString &text) {
        QLineEdit *field = input(dialog, caption);
        QVERIFY2(field, qPrintable(caption));
        // The click focuses the field, and Tab then leaves it, as a clerk moving on would.
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }

    // "Add by Range" over counted vouchers; with filled the inputs of step 1 are typed.
    static void addByRange(TestStore &store, bool filled, const QString &press, QList<Box> &boxes) {
        DatabaseConnection stock(QStringLiteral("CoTestIconsStk"), DatabaseAlias::QuorStk,
                                 store.settings());
        QVERIFY(stock.isOpen());
        MessageBoxMessages messages;
        TdlgVoucherAddRange dialog(stock.database(), VoucherSettings{}, QStringLiteral("HQ"),
                                   messages);
        messages.setParentWidget(&dialog);
        show(dialog);
        // Unfilled, the press below hits Next >> on empty inputs. Filled, step 1 is completed and
        // passed with Next >>, so that <Done> can be pressed.
        if (filled) {
            typeInto(dialog, QStringLiteral("Prefix Number (Max. 10 digits) : "), "1");
            typeInto(dialog, QStringLiteral("Reference : "), "R");
            typeInto(dialog, QStringLiteral("Total Count : "), "1");
            typeInto(dialog, QStringLiteral("Voucher Quantity Add : "), "1");
            click(dialog, QStringLiteral("Next >>"));
        }
        // Made only now, so only boxes raised by the press below are recorded.
        BoxRecorder recorder;
        click(dialog, press);
        // Copied while the recorder still lives.
        boxes = recorder.boxes;
    }

    static void copyPriceRange(TestStore &store, QList<Box> &boxes) {
        DatabaseConnection app(QStringLiteral("CoTestIconsApp"), DatabaseAlias::QuorApp,
                               store.settings());
        QVERIFY(app.isOpen());
        // Gives level L9, which the reference names, a row in MAS_PRICELEVEL; the result of exec
        // is not checked.
        QSqlQuery(app.database())
            .exec(QStringLiteral("INSERT INTO MAS_PRICELEVEL (M_CODE, M_DESC) VALUES ('L9', "
                                 "'Level Nine')"));
        MessageBoxMessages messages;
        SqlRunner sql(app.database(), messages);
        const QVariantMap reference{{QStringLiteral("M_LEVEL"), QStringLiteral("L9")},
                                    {QStringLiteral("M_PRICE"), 12.5}};
        TdlgCopyPriceRange dialog(reference, sql, messages, QStringLiteral("ADMIN"));
        messages.setParentWidget(&dialog);
        show(dialog);
        BoxRecorder recorder;
        click(dialog, QStringLiteral("OK"));
        boxes = recorder.boxes;
    }

private slots:
    void boxesShowTheSignOfTheirKind_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("icon");
        // The icon column holds the enum as an int, so QFETCH and QCOMPARE need no registered
        // metatype.
        QTest::newRow("Add by Range: Next >> with nothing typed")
            << "add by range empty"
            << "Prefix No. Not found!" << int(QMessageBox::Critical);
        QTest::newRow("Add by Range: <Done>")
            << "add by range done"
            << "Are you sure want to continue?" << int(QMessageBox::Information);
        QTest::newRow("Copy Price Range: OK")
            << "copy price range"
            << "Are You Sure Want to Copy Price Range?" << int(QMessageBox::Information);
    }
    void boxesShowTheSignOfTheirKind() {
        QFETCH(QString, where);
        QFETCH(QString, text);
        QFETCH(int, icon);
        // Each row gets its own fresh SQLite store.
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        QList<Box> boxes;
        // Any where other than the two range cases runs the price-range scenario.
        if (where == u"add by range empty")
            addByRange(store, false, QStringLiteral("Next >>"), boxes);
        else if (where == u"add by range done")
            addByRange(store, true, QStringLiteral("<Done>"), boxes);
        else
            copyPriceRange(store, boxes);
        // Exactly one box. None means the click raised nothing, and two means a further box
        // followed the first answer.
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().text, text);
        QCOMPARE(int(boxes.first().icon), icon);
    }
};

QTEST_MAIN(TestMessageIcons)
#include "tst_messageicons.moc"
