#pragma once

#include "data/master/LinkFilter.h"

#include <QHash>
#include <QString>
#include <QStringList>

class ListingMaster;
class Messages;
class QWidget;
class Table;
struct DatabaseSettings;
struct ListingDocument;
struct RunningConfig;

// What a master window's print button hands to the listing dialog.
struct ListingRequest {
    QString document;          // the document name: Report.ini section and template base name
    Table *table = nullptr;    // the window's main table: its rows in its current order and filter
    QWidget *parent = nullptr; // the dialog is modal over this window
    QString filterCriteria;    // the window's filter as the listing prints it; empty: none
    QHash<QString, QString> parameters; // values the layout's fields of these names print
};

// The surroundings a maintenance window needs from the main window: who is logged on, what
// the group may do and see, where messages go, the running values, the databases and the listing
// dialog. The main window keeps its "Form Opened" list and picture for every child itself.
class FileWindowHost {
public:
    virtual ~FileWindowHost() = default;

    virtual QString userCode() const = 0;
    virtual QString groupCode() const = 0;
    // "* [ group ] name *", as listings print the user.
    virtual QString userTitle() const { return {}; }
    virtual bool hasRight(const QString &accessCode) const = 0;
    // What a user linked to brands, categories, groups or departments may see.
    virtual LinkFilter linkFilter() const = 0;
    // The built-in service log-on's session, which may always change users, groups and rights.
    virtual bool isServiceSession() const = 0;
    // A window changed the groups' rights: the access check reads them again and the main window
    // enables its links by them.
    virtual void rightsChanged() = 0;
    virtual Messages &messages() = 0;
    virtual const RunningConfig &runningConfig() const = 0;
    virtual const DatabaseSettings &databaseSettings() const = 0;
    // The configuration window changed running values (store, company name, pictures, switches):
    // the host takes them over and redraws what shows them.
    virtual void runningConfigChanged(const RunningConfig &) {}
    // Where Setup.ini and the other configuration files are.
    virtual QString programFolder() const = 0;
    // The current language's file (grid captions among its sections); empty when there is none.
    virtual QString languageFilePath() const { return {}; }

    // The main window's menu tree ("Viewer On" / "Viewer Off"), shown again when a window that
    // works best with the whole frame closes.
    virtual void setMenuTreeShown(bool) {}

    // Opens the listing dialog of a document modally and returns when it closes.
    virtual void openListing(const ListingRequest &request) = 0;
    // The same for a document whose rows a window's own listing query supplies (the listings a
    // window offers in a dialog of its own), modal over parent.
    virtual void openListing(const ListingDocument &document, ListingMaster &master,
                             QWidget *parent) = 0;
};
