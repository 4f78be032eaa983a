#pragma once

class ListingMaster;
class Messages;
class QWidget;
struct ListingDocument;
struct ListingRequest;
struct ListingSettings;
struct ListingUser;

// Opens the listing dialog of a maintenance window's document over the window's table (which the
// request must name), modally, and returns when it closes.
void showListingDialog(const ListingDocument &document, const ListingRequest &request,
                       const ListingSettings &settings, const ListingUser &user,
                       Messages &messages);

// The listing dialog of a document over a listing master's rows, modal over parent.
void showListingDialog(const ListingDocument &document, ListingMaster &master,
                       const ListingSettings &settings, const ListingUser &user, Messages &messages,
                       QWidget *parent);
