/*
 * Adapts the main window to the FileWindowHost interface, so maintenance windows reach the
 * logged-on user, rights, settings and listings without knowing the frame. Every override forwards
 * to the frame held by reference, which must outlive the host. listingUser() bundles the user for
 * the listing dialogs.
 */
#pragma once

#include "data/report/ListingUser.h"
#include "data/ui/FileWindowHost.h"

class TfrmSystem;

// The main window as the host of its maintenance windows.
class ShellFileWindowHost : public FileWindowHost {
public:
    explicit ShellFileWindowHost(TfrmSystem &frame) : m_frame(frame) {}

    QString userCode() const override;
    QString groupCode() const override;
    QString userTitle() const override;
    bool hasRight(const QString &accessCode) const override;
    LinkFilter linkFilter() const override;
    bool isServiceSession() const override;
    void rightsChanged() override;
    Messages &messages() override;
    const RunningConfig &runningConfig() const override;
    void runningConfigChanged(const RunningConfig &config) override;
    const DatabaseSettings &databaseSettings() const override;
    QString programFolder() const override;
    QString languageFilePath() const override;
    void openListing(const ListingRequest &request) override;
    void openListing(const ListingDocument &document, ListingMaster &master,
                     QWidget *parent) override;
    void setMenuTreeShown(bool shown) override;

private:
    ListingUser listingUser() const;

    TfrmSystem &m_frame;
};
