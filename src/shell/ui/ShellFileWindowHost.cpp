/*
 * Answers the maintenance windows' questions by reading them from the main window it wraps. User
 * and group codes, the user title, the link filter and the service flag come from the log-on
 * values, rights come from the section access, and settings and folders come from the environment.
 * Notices that rights or the running configuration changed are passed straight back to the frame.
 * Both kinds of listing go through one shared dialog launcher, fed with settings read from the
 * running configuration.
 */
#include "shell/ui/ShellFileWindowHost.h"

#include "core/Messages.h"
#include "data/report/ListingSettings.h"
#include "data/report/ListingUser.h"
#include "data/ui/report/ListingLauncher.h"
#include "shell/LanguageChoice.h"
#include "shell/SectionAccess.h"
#include "shell/WindowCatalogue.h"
#include "shell/ui/TfrmSystem.h"

#include <QTreeWidget>

QString ShellFileWindowHost::userCode() const {
    return m_frame.logOnValues().userCode;
}

QString ShellFileWindowHost::groupCode() const {
    return m_frame.logOnValues().groupCode;
}

QString ShellFileWindowHost::userTitle() const {
    return m_frame.logOnValues().userTitle();
}

bool ShellFileWindowHost::isServiceSession() const {
    return m_frame.logOnValues().serviceSession;
}

void ShellFileWindowHost::rightsChanged() {
    m_frame.rightsChanged();
}

bool ShellFileWindowHost::hasRight(const QString &accessCode) const {
    return m_frame.sectionAccess().hasRight(accessCode);
}

LinkFilter ShellFileWindowHost::linkFilter() const {
    return m_frame.logOnValues().linkFilter;
}

Messages &ShellFileWindowHost::messages() {
    return m_frame.messages();
}

const RunningConfig &ShellFileWindowHost::runningConfig() const {
    return m_frame.environment().config;
}

void ShellFileWindowHost::runningConfigChanged(const RunningConfig &config) {
    m_frame.runningConfigChanged(config);
}

const DatabaseSettings &ShellFileWindowHost::databaseSettings() const {
    return m_frame.environment().databaseSettings;
}

QString ShellFileWindowHost::programFolder() const {
    return m_frame.environment().programFolder;
}

// Derived from programFolder(), so the language file is always looked up under the same folder the
// environment reports.
QString ShellFileWindowHost::languageFilePath() const {
    return LanguageChoice::languageFilePath(programFolder());
}

void ShellFileWindowHost::setMenuTreeShown(bool shown) {
    m_frame.menuTree()->setVisible(shown);
}

void ShellFileWindowHost::openListing(const ListingRequest &request) {
    // The request names its document by string. A name the catalogue does not know, or a request
    // without a table, ends in an error message and no dialog: an unknown document "X" gives No
    // listing for "X".
    const ListingDocument *document = WindowCatalogue::listingDocument(request.document);
    if (!document || !request.table) {
        messages().error(QStringLiteral("No listing for \"%1\".").arg(request.document));
        return;
    }
    // The settings are rebuilt from the running configuration on each call rather than kept
    // between listings.
    showListingDialog(*document, request,
                      ListingSettings::fromConfig(runningConfig(), programFolder()), listingUser(),
                      messages());
}

// Here the caller already holds the document and its master, so there is no catalogue lookup and
// no check, and the dialog gets the caller's parent.
void ShellFileWindowHost::openListing(const ListingDocument &document, ListingMaster &master,
                                      QWidget *parent) {
    showListingDialog(document, master,
                      ListingSettings::fromConfig(runningConfig(), programFolder()), listingUser(),
                      messages(), parent);
}

ListingUser ShellFileWindowHost::listingUser() const {
    // The rights check captures this host, so the ListingUser must not outlive it. Each check asks
    // the section access again.
    return {userCode(), userTitle(), [this](const QString &code) { return hasRight(code); }};
}
