#pragma once

#include "data/ui/FileNavigator.h"

#include <QGroupBox>

class BrowseGrid;
class FieldMapper;
class MasterFile;
struct MasterFileDefinition;

// A detail table's own corner of a maintenance window: its caption, a navigator of its record
// commands (and any of the window's other commands asked for) and a grid of the rows that
// belong to the master's current row; the fields of a row, when given, are typed under the grid.
// The detail's rules (rights, stamp, log lines) are its MasterFile's.
class DetailPanel : public QGroupBox {
    Q_OBJECT
public:
    DetailPanel(const QString &caption, MasterFile &detail, QWidget *parent = nullptr);
    // extraButtons: commands past the record ones: the bookmark's, which the panel runs, and
    // search, copy, paste, print, which it hands to its owner through otherCommand().
    DetailPanel(const QString &caption, MasterFile &detail,
                const QList<FileNavigator::Command> &extraButtons, QWidget *parent = nullptr);

    FileNavigator &navigator() const { return *m_navigator; }
    BrowseGrid &grid() const { return *m_grid; }
    // Binds a form of the detail's fields (its widgets' "field" properties) and shows it under
    // the grid.
    void setFields(QWidget *fields);
    FieldMapper *mapper() const { return m_mapper; }

signals:
    // Insert or Edit started: the owner puts the focus where the row is typed.
    void editingStarted();
    void otherCommand(FileNavigator::Command command);

private:
    void run(FileNavigator::Command command);
    void updateCommands();

    MasterFile &m_detail;
    FileNavigator *m_navigator;
    BrowseGrid *m_grid;
    FieldMapper *m_mapper = nullptr;
};
