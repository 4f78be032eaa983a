/*
 * Assembles a group box with a navigator above a grid of the detail table, and an optional field
 * form below the grid. Navigator commands go to run, which drives the table or the detail's
 * MasterFile and passes any command it does not handle to the owner through otherCommand. Command
 * enabling is refreshed after each command and whenever the table's state or current record
 * changes. A click on a grid title re-sorts through the MasterFile.
 */
#include "data/ui/DetailPanel.h"

#include "core/Messages.h"
#include "data/master/MasterFile.h"
#include "data/ui/BrowseGrid.h"
#include "data/ui/EditPageBinder.h"
#include "data/ui/FieldMapper.h"
#include "data/ui/RecordCommands.h"

#include <QVBoxLayout>

DetailPanel::DetailPanel(const QString &caption, MasterFile &detail, QWidget *parent)
    : DetailPanel(caption, detail, {}, parent) {}

// The navigator always carries the record buttons, with extraButtons appended after them.
DetailPanel::DetailPanel(const QString &caption, MasterFile &detail,
                         const QList<FileNavigator::Command> &extraButtons, QWidget *parent)
    : QGroupBox(caption, parent), m_detail(detail),
      m_navigator(new FileNavigator(FileNavigator::kRecordButtons + extraButtons, this)),
      m_grid(new BrowseGrid(detail.table(), detail.definition().gridColumns,
                            detail.definition().sortableColumns, this)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_navigator);
    // Stretch factor 1 gives the grid the spare height; the navigator and any form added later
    // keep only what they need.
    layout->addWidget(m_grid, 1);
    connect(m_navigator, &FileNavigator::triggered, this, &DetailPanel::run);
    connect(&detail.table(), &Table::stateChanged, this, &DetailPanel::updateCommands);
    connect(&detail.table(), &Table::currentChanged, this, &DetailPanel::updateCommands);
    connect(m_grid, &BrowseGrid::sortRequested, this,
            [this](const QString &field) { m_detail.sortBy(field); });
    updateCommands();
}

void DetailPanel::setFields(QWidget *fields) {
    // The window's own page binding leaves them to this panel's mapper.
    fields->setProperty("table", m_detail.definition().tableName);
    // Each call makes a new mapper owned by the panel; mapper() returns the latest.
    m_mapper = new FieldMapper(m_detail.table(), this);
    EditPageBinder::bind(*m_mapper, fields);
    connect(m_mapper, &FieldMapper::valueRefused, this,
            [this](const QString &reason) { m_detail.messages().error(reason); });
    // layout() is the vertical layout made in the constructor, so the form goes below the grid.
    layout()->addWidget(fields);
}

void DetailPanel::run(FileNavigator::Command command) {
    using Command = FileNavigator::Command;
    Table &rows = m_detail.table();
    switch (command) {
    case Command::First:
        rows.first();
        break;
    case Command::Prior:
        rows.prior();
        break;
    case Command::Next:
        rows.next();
        break;
    case Command::Last:
        rows.last();
        break;
    case Command::Insert:
        // editingStarted is emitted only when the table agrees to insert or edit, so the owner
        // moves the focus only into a row that is really being typed.
        if (rows.insert())
            emit editingStarted();
        break;
    case Command::Delete:
        // Delete and the bookmarks go through the MasterFile rather than straight to the table.
        m_detail.deleteRecord();
        break;
    case Command::Edit:
        if (rows.edit())
            emit editingStarted();
        break;
    case Command::Post:
        rows.post();
        break;
    case Command::Cancel:
        rows.cancel();
        break;
    case Command::Refresh:
        rows.refresh();
        break;
    case Command::SaveBookmark:
        m_detail.saveBookmark();
        break;
    case Command::RestoreBookmark:
        m_detail.restoreBookmark();
        break;
    default:
        // Commands beyond the record and bookmark ones, such as search or print, are left to the
        // owner.
        emit otherCommand(command);
        break;
    }
    // Runs for commands handed to the owner as well.
    updateCommands();
}

void DetailPanel::updateCommands() {
    enableRecordCommands(*m_navigator, m_detail);
}
