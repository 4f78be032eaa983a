/*
 * Checks the Enter rule that DialogDefaultButton applies, using real key presses on shown, active
 * dialogs. With the focus in a line edit or spin box, Enter presses no button unless the dialog
 * set a default, and then it presses that default. A button that has the focus takes Enter itself.
 * The rule must already be a child of the application object before the first test runs.
 * RuleDialog builds the two button layouts and logs each click, and shown makes a dialog active or
 * returns null.
 */
#include "data/ui/DialogDefaultButton.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// None builds a check box, a field that takes no typing.
enum class Field { LineEdit, SpinBox, None };
enum class Buttons { ButtonBox, PushButtons };

// A dialog with one field and "OK" and "Cancel", as the program's dialogs are built; it notes
// every button pressed.
class RuleDialog : public QDialog {
public:
    // Both button layouts fill the same ok and cancel members, so the tests treat them alike. The
    // layout parents every widget to the dialog.
    RuleDialog(Field kind, Buttons buttons) {
        auto *layout = new QVBoxLayout(this);
        if (kind == Field::LineEdit)
            field = new QLineEdit;
        else if (kind == Field::SpinBox)
            field = new QSpinBox;
        else
            field = new QCheckBox(QStringLiteral("Tick"));
        layout->addWidget(field);
        if (buttons == Buttons::ButtonBox) {
            auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
            ok = box->button(QDialogButtonBox::Ok);
            cancel = box->button(QDialogButtonBox::Cancel);
            layout->addWidget(box);
        } else {
            ok = new QPushButton(QStringLiteral("OK"));
            cancel = new QPushButton(QStringLiteral("Cancel"));
            layout->addWidget(ok);
            layout->addWidget(cancel);
        }
        // Each click appends the button's caption, so a test sees both which buttons were pressed
        // and in what order.
        connect(ok, &QPushButton::clicked, this, [this] { pressed << QStringLiteral("OK"); });
        connect(cancel, &QPushButton::clicked, this,
                [this] { pressed << QStringLiteral("Cancel"); });
    }

    QWidget *field;
    QPushButton *ok;
    QPushButton *cancel;
    QStringList pressed;
};

// A named value of OK or Cancel sets that button as default; any other text sets none. It returns
// null when the window fails to become active within the wait, and the tests then fail on QVERIFY.
std::unique_ptr<RuleDialog> shown(Field kind, Buttons buttons, const QString &named) {
    auto dialog = std::make_unique<RuleDialog>(kind, buttons);
    if (named == u"OK")
        dialog->ok->setDefault(true);
    else if (named == u"Cancel")
        dialog->cancel->setDefault(true);
    dialog->show();
    dialog->activateWindow();
    if (!QTest::qWaitForWindowActive(dialog.get()))
        return nullptr;
    return dialog;
}

} // namespace

// Declared so the two enums can serve as test data columns.
Q_DECLARE_METATYPE(Field)
Q_DECLARE_METATYPE(Buttons)

// The rule every dialog of the program follows, on shown dialogs with real keys: a typing field
// keeps Enter from the buttons unless the dialog named a default; a focused button takes it.
class TestDialogDefaultButton : public QObject {
    Q_OBJECT

private slots:
    // Every dialog follows the rule: it is in place from the start, without a call.
    void initTestCase() {
        // The rule is looked up among the application's children, so it must be installed by the
        // time the tests start, with no test code creating it.
        QVERIFY(QCoreApplication::instance()->findChild<DialogDefaultButton *>());
    }

    void enterPressesWhatTheDialogNamed_data() {
        QTest::addColumn<Field>("field");
        QTest::addColumn<Buttons>("buttons");
        QTest::addColumn<QString>("named"); // the default the dialog names, or empty
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("pressed");
        const QStringList none;
        const QStringList ok{QStringLiteral("OK")};
        // With nothing named, both Return and keypad Enter are expected to press no button from a
        // typing field.
        QTest::newRow("line edit, button box, nothing named")
            << Field::LineEdit << Buttons::ButtonBox << "" << int(Qt::Key_Return) << none;
        QTest::newRow("line edit, push buttons, nothing named")
            << Field::LineEdit << Buttons::PushButtons << "" << int(Qt::Key_Return) << none;
        QTest::newRow("spin box, button box, nothing named")
            << Field::SpinBox << Buttons::ButtonBox << "" << int(Qt::Key_Return) << none;
        QTest::newRow("line edit, keypad Enter, nothing named")
            << Field::LineEdit << Buttons::ButtonBox << "" << int(Qt::Key_Enter) << none;
        QTest::newRow("line edit, button box, OK named")
            << Field::LineEdit << Buttons::ButtonBox << "OK" << int(Qt::Key_Return) << ok;
        QTest::newRow("line edit, push buttons, OK named")
            << Field::LineEdit << Buttons::PushButtons << "OK" << int(Qt::Key_Return) << ok;
        QTest::newRow("spin box, keypad Enter, OK named")
            << Field::SpinBox << Buttons::ButtonBox << "OK" << int(Qt::Key_Enter) << ok;
        QTest::newRow("line edit, button box, Cancel named")
            << Field::LineEdit << Buttons::ButtonBox << "Cancel" << int(Qt::Key_Return)
            << QStringList{QStringLiteral("Cancel")};
        // Nothing is typed: Qt's own default, the box's OK, stays.
        QTest::newRow("check box only, button box")
            << Field::None << Buttons::ButtonBox << "" << int(Qt::Key_Return) << ok;
    }
    void enterPressesWhatTheDialogNamed() {
        QFETCH(Field, field);
        QFETCH(Buttons, buttons);
        QFETCH(QString, named);
        QFETCH(int, key);
        QFETCH(QStringList, pressed);
        const std::unique_ptr<RuleDialog> dialog = shown(field, buttons, named);
        QVERIFY(dialog);
        // The focus is set and then awaited, because the window system may deliver it late and a
        // key sent earlier would reach another widget.
        dialog->field->setFocus();
        QTRY_VERIFY(dialog->field->hasFocus());
        // Keypad Enter is sent with KeypadModifier, as a real keypad key is.
        QTest::keyClick(dialog->field, Qt::Key(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(dialog->pressed, pressed);
    }

    // Enter on a button with the focus presses that button, whatever the dialog named.
    void enterOnAFocusedButtonPressesIt_data() {
        QTest::addColumn<Buttons>("buttons");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("focused");
        QTest::newRow("Cancel, nothing named") << Buttons::ButtonBox << ""
                                               << "Cancel";
        QTest::newRow("Cancel, OK named") << Buttons::ButtonBox << "OK"
                                          << "Cancel";
        QTest::newRow("OK, nothing named, push buttons") << Buttons::PushButtons << ""
                                                         << "OK";
        QTest::newRow("OK, Cancel named, push buttons") << Buttons::PushButtons << "Cancel"
                                                        << "OK";
    }
    void enterOnAFocusedButtonPressesIt() {
        QFETCH(Buttons, buttons);
        QFETCH(QString, named);
        QFETCH(QString, focused);
        const std::unique_ptr<RuleDialog> dialog = shown(Field::LineEdit, buttons, named);
        QVERIFY(dialog);
        // The focused button differs from the named default in two of the rows, which shows that
        // focus wins over the default.
        QPushButton *button = focused == u"OK" ? dialog->ok : dialog->cancel;
        button->setFocus();
        QTRY_VERIFY(button->hasFocus());
        QTest::keyClick(button, Qt::Key_Return);
        QCOMPARE(dialog->pressed, QStringList{focused});
    }
};

QTEST_MAIN(TestDialogDefaultButton)
#include "tst_dialogdefaultbutton.moc"
