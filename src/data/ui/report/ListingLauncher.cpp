/*
 * Opens the modal listing dialog, TdlgReport. The first overload wraps the request's table in a
 * local listing master bound to the request's parent window, then hands over to the second
 * overload, which runs the dialog against any master. Neither returns until the dialog is closed.
 */
#include "data/ui/report/ListingLauncher.h"

#include "core/Messages.h"
#include "data/report/ListingDocument.h"
#include "data/report/TableListingMaster.h"
#include "data/table/Table.h"
#include "data/ui/FileWindowHost.h"
#include "data/ui/report/TdlgReport.h"

#include <QWidget>

namespace {

// The window's table as a listing master, with the window's caption and its grid still while
// printing.
class WindowListingMaster : public TableListingMaster {
public:
    // Dereferences request.table, so the request must name a table. The parent window may be null,
    // and every override checks for that.
    WindowListingMaster(const ListingDocument &document, const ListingRequest &request)
        : TableListingMaster(document, *request.table, request.filterCriteria, request.parameters),
          m_window(request.parent) {}

    // With no window the caption is an empty string.
    QString caption() const override { return m_window ? m_window->windowTitle() : QString(); }
    // Stops the window repainting while the dialog prints; releaseDisplay turns repainting back
    // on.
    void freezeDisplay() override {
        if (m_window)
            m_window->setUpdatesEnabled(false);
    }
    void releaseDisplay() override {
        if (m_window)
            m_window->setUpdatesEnabled(true);
    }

private:
    QWidget *m_window;
};

} // namespace

void showListingDialog(const ListingDocument &document, const ListingRequest &request,
                       const ListingSettings &settings, const ListingUser &user,
                       Messages &messages) {
    // The master lives on this stack frame, and exec below blocks until the dialog closes, so it
    // outlives the dialog's use of it.
    WindowListingMaster master(document, request);
    showListingDialog(document, master, settings, user, messages, request.parent);
}

void showListingDialog(const ListingDocument &document, ListingMaster &master,
                       const ListingSettings &settings, const ListingUser &user, Messages &messages,
                       QWidget *parent) {
    TdlgReport dialog(document, master, settings, user, messages, parent);
    dialog.exec();
}
