/*
 * Stands in for the main window behind the FileWindowHost interface. Every query returns a public
 * field that a test can set beforehand, and every request from the window is recorded in a field
 * the test reads afterwards. Rights default to the master file's change and delete rights, and the
 * user and group default to ADMIN. Messages go to the scripted recorder unless messagesInstead
 * points elsewhere. The settings and program folder are fixed at construction.
 */
#pragma once

#include "core/RunningConfig.h"
#include "core/ScriptedMessages.h"
#include "data/DatabaseSettings.h"
#include "data/master/MasterFile.h"
#include "data/report/ListingDocument.h"
#include "data/ui/FileWindowHost.h"

#include <QHash>
#include <QSet>
#include <QStringList>

// The main window as a maintenance window sees it, recording what the window asks of it.
class FakeFileWindowHost : public FileWindowHost {
public:
    FakeFileWindowHost(const DatabaseSettings &settings, const QString &programFolder)
        : settings(settings), folder(programFolder) {}

    QString userCode() const override { return user; }
    QString groupCode() const override { return group; }
    bool hasRight(const QString &accessCode) const override { return rights.contains(accessCode); }
    LinkFilter linkFilter() const override { return link; }
    bool isServiceSession() const override { return serviceSession; }
    void rightsChanged() override { ++rightsChanges; }
    // A set messagesInstead takes priority over the recorder. It is not owned, so it must outlive
    // every call made through this host.
    Messages &messages() override { return messagesInstead ? *messagesInstead : scripted; }
    const RunningConfig &runningConfig() const override { return config; }
    const DatabaseSettings &databaseSettings() const override { return settings; }
    QString programFolder() const override { return folder; }
    void setMenuTreeShown(bool shown) override { menuTreeShown = shown; }
    // One entry is added to both the document list and the criteria list per call, and the whole
    // request is kept for checks on its other fields.
    void openListing(const ListingRequest &request) override {
        listings.append(request.document);
        listingCriteria.append(request.filterCriteria);
        lastListing = request;
    }
    // This overload adds only the name: it adds no criteria entry and leaves lastListing as it
    // was. So listings and listingCriteria line up index by index only while this overload goes
    // unused.
    void openListing(const ListingDocument &document, ListingMaster &, QWidget *) override {
        listings.append(document.name);
    }

    QString user = QStringLiteral("ADMIN");
    QString group = QStringLiteral("ADMIN");
    bool serviceSession = false;
    int rightsChanges = 0;
    bool menuTreeShown = false;
    QSet<QString> rights{MasterFile::kChangeRight, MasterFile::kDeleteRight};
    LinkFilter link;
    ScriptedMessages scripted;
    Messages *messagesInstead = nullptr; // the window's messages, when a test sets its own
    RunningConfig config;
    DatabaseSettings settings;
    QString folder;
    QStringList listings;
    QStringList listingCriteria;
    ListingRequest lastListing;
};
