/*
 * Shelf-maintenance dialog: moduleTableFile wraps the shelf table in a master file that lists
 * code, description and other description. A flat DetailPanel shows that file, with the
 * Ui::ShelfFields form as its fields. Two page buttons are added to the panel's navigator, and
 * closing first asks TfrmFileMain::mayLeaveRecord about the shelf being edited.
 */
#include "stock/codes/ui/TdlgShelfMain.h"

#include "ui_ShelfFields.h"

#include "columns/MAS_SHELF.h"
#include "data/table/Table.h"
#include "data/ui/BrowseGrid.h"
#include "data/ui/DetailPanel.h"
#include "data/ui/TfrmFileMain.h"
#include "stock/codes/ui/ModuleTableFile.h"
#include "stock/details/ShelfMasterRules.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QToolButton>

TdlgShelfMain::TdlgShelfMain(const DatabaseConnection &connection, Table &shelves,
                             const MasterFileEnvironment &environment, QWidget *parent)
    : StockToolDialog(ShelfMasterRules::kCaption, environment.userCode, parent), m_shelves(shelves),
      m_messages(*environment.messages), m_fields(std::make_unique<Ui::ShelfFields>()) {
    m_file = moduleTableFile(windowTitle(), shelves, connection, environment,
                             {{MAS_SHELF::M_CODE, QStringLiteral("Code"), 20, {}},
                              {MAS_SHELF::M_DESC, QStringLiteral("Description"), 40, {}},
                              {MAS_SHELF::M_ODESC, QStringLiteral("Other Description"), 40, {}}},
                             {MAS_SHELF::M_CODE, MAS_SHELF::M_DESC});
    m_panel = new DetailPanel(QString(), *m_file, this);
    m_panel->setFlat(true);
    auto *fields = new QWidget(m_panel);
    m_fields->setupUi(fields);
    m_panel->setFields(fields);
    // A new shelf is typed starting at its code; an existing one starts at its description.
    connect(m_panel, &DetailPanel::editingStarted, this, [this] {
        (m_shelves.state() == Table::State::Insert ? m_fields->code : m_fields->description)
            ->setFocus();
    });
    addPageButtons();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_panel, 1);
    layout->addWidget(closeButtons());
    resize(640, 480);
}

// The panel is deleted here while m_file and m_fields still exist; left as a child, it would be
// deleted by ~QObject after those members are already destroyed.
TdlgShelfMain::~TdlgShelfMain() {
    delete m_panel;
}

// Back and forward a page beside prior and next.
void TdlgShelfMain::addPageButtons() {
    auto *bar = qobject_cast<QBoxLayout *>(m_panel->navigator().layout());
    const auto add = [this, bar](int at, const QString &name, const QString &hint, int rows) {
        auto *button = new QToolButton(&m_panel->navigator());
        button->setObjectName(name);
        button->setText(rows < 0 ? QStringLiteral("<<") : QStringLiteral(">>"));
        button->setToolTip(hint);
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, [this, rows] { move(rows); });
        bar->insertWidget(at, button);
    };
    add(1, QStringLiteral("backPage"), QStringLiteral("Back 10 Records"), -kPageRows);
    // Index 4 counts the back button already inserted at index 1.
    add(4, QStringLiteral("forwardPage"), QStringLiteral("Forward 10 Records"), kPageRows);
}

// Steps one record at a time, at most kPageRows times, and stops at the first prior() or next()
// that returns false; nothing moves while the record is being edited.
void TdlgShelfMain::move(int rows) {
    if (m_shelves.isEditing())
        return;
    for (int i = 0; i < qAbs(rows); ++i) {
        if (!(rows < 0 ? m_shelves.prior() : m_shelves.next()))
            break;
    }
}

bool TdlgShelfMain::mayClose() {
    return TfrmFileMain::mayLeaveRecord(m_shelves, m_messages);
}
