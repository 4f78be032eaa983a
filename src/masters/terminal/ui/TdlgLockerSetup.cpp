/*
 * Builds the locker dialog. It holds a master file of the locker definition, opened with the
 * host's environment, and the LockerSetup rules bound to that file and to the installation's
 * default store. The records are shown in a DetailPanel with the generated fields, plus a Quit
 * button. Quit is routed through reject(), which first posts a locker still being edited.
 */
#include "masters/terminal/ui/TdlgLockerSetup.h"

#include "core/Messages.h"
#include "core/RunningConfig.h"
#include "data/ui/DetailPanel.h"
#include "data/ui/HostEnvironment.h"
#include "ui_LockerFields.h"

#include <QPushButton>
#include <QVBoxLayout>

// The members are initialised in declaration order, and m_rules takes *m_file, so m_file must stay
// declared before m_rules.
TdlgLockerSetup::TdlgLockerSetup(FileWindowHost &host, QWidget *parent)
    : QDialog(parent),
      m_file(std::make_unique<MasterFile>(LockerSetup::definition(), masterFileEnvironment(host))),
      m_rules(std::make_unique<LockerSetup>(*m_file, host.runningConfig().store.defaultStore)),
      m_form(std::make_unique<Ui::LockerFields>()) {
    setWindowTitle(QStringLiteral("Locker Setup"));
    // A failed open is only reported; the dialog is still built over the unopened file.
    if (!m_file->open())
        host.messages().error(m_file->errorText());
    m_panel = new DetailPanel(QString(), *m_file, this);
    auto *fields = new QWidget;
    m_form->setupUi(fields);
    m_panel->setFields(fields);
    auto *quit = new QPushButton(QStringLiteral("Quit"), this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_panel, 1);
    layout->addWidget(quit, 0, Qt::AlignRight);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    // When editing starts, focus goes to the locker field, the first one typed.
    connect(m_panel, &DetailPanel::editingStarted, this, [this] { m_form->locker->setFocus(); });
    resize(640, 420);
}

// The panel shows the lockers, which must outlive it.
TdlgLockerSetup::~TdlgLockerSetup() {
    // Deleting the panel here, in the destructor body, runs before the unique_ptr members are
    // destroyed, so m_file is still alive.
    delete m_panel;
}

// A locker still being typed is saved on quitting; a refused one keeps the dialog open.
void TdlgLockerSetup::reject() {
    Table &table = m_file->table();
    // A refused post leaves the edit pending and returns without closing the dialog.
    if (table.isEditing() && !table.post())
        return;
    QDialog::reject();
}
