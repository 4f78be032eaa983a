#pragma once

#include "data/master/CodeList.h"
#include "data/window/WindowDescriptor.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class RecordValues;
class Table;

// A stored code and the name the window shows for it ("CS" is "Cash").
struct CodeName {
    QString code;
    QString name;
};

// A column of the browse grid.
struct GridColumn {
    QString field;
    QString title;
    int width = 10;             // in characters, as the grid's own measure
    QString picture;            // number picture; empty for the field's natural text
    bool checkBox = false;      // a "T"/"F" flag shown as a check box
    QList<CodeName> names = {}; // stored codes shown by their names (picked from them in place)
    QString timeFormat = {};    // a date-time shown as a time of day ("hh:mm")
    bool readOnly = false;      // in a grid that edits in place, never typed into
};

// A stored value of a grid column and the text shown for it, picked from a list when the grid
// edits in place.

// A labelled text field of an edit page the base lays out itself: enough for a code list. A
// window with more than that describes its edit page in a Designer form (see EditPageBinder).
struct EditField {
    QString field;
    QString caption;
};

// A column the trimming search lists and can search by; a calculated one (a value looked up
// for each listed row) is listed only, never searched by.
struct LookupColumn {
    QString field;
    QString title;
    std::function<QVariant(const RecordValues &)> calculated = {};
    int width = 0; // in characters; 0: the search list's own choice
};

// What sets one master window apart from another; the rest is the maintenance window's own.
struct MasterFileDefinition {
    QString caption; // also its name in the "Form Opened" list and the activity log
    QString tableName;
    QString connectionName;                     // on the table's own database, e.g. "CoStoreTypeDB"
    QString keyField = CodeListColumns::M_CODE; // the code that is trimmed, located and logged
    QString insertFocus;                        // where Insert puts the focus; empty: the key field
    QString editFocus;                          // where Edit puts the focus; empty: the key field
    std::function<QString(const Table &)> logKey; // what the log names; the key field when empty
    QStringList order;                            // the key order the window opens in
    QStringList sortableColumns;                  // a title click sorts by these
    QList<GridColumn> gridColumns;
    // The browse grid's columns, as wide as the rules fix them, are wider than a maximised
    // window: the grid scrolls sideways rather than narrow them.
    bool gridScrollsSideways = false;
    QList<EditField> editFields; // empty when the window has its own form
    QList<LookupColumn> lookupColumns;
    QString fileCode;    // MAS_DATE_UPDATE.M_FILE stamped with every post; empty: no stamp
    QStringList copySet; // empty: paste does nothing
    QString listingDocument;
    // Rows whose value in this field is not blank are written in blue (items on promotion).
    QString markedRowsField;
    // Opened for writing in the service log-on's session even without CHGMAS: users, groups.
    bool writableForService = false;
    bool editInGrid = false; // the grid edits the records in place
    // How a refused post is told where the file words it its own way; empty: the standard texts.
    QString duplicateText;    // a key violation
    QString missingFieldText; // a required field left empty
};

// A master file's definition as far as its window's descriptor already says: caption, table,
// change-stamp code and listing document.
inline MasterFileDefinition masterFileOf(const WindowDescriptor &window) {
    MasterFileDefinition file;
    file.caption = window.caption;
    file.tableName = window.table;
    file.fileCode = window.fileCode;
    file.listingDocument = window.listingDocument;
    return file;
}
