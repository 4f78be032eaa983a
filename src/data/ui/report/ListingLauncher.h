#pragma once

class Messages;
struct ListingDocument;
struct ListingRequest;
struct ListingSettings;
struct ListingUser;

// Opens the listing dialog of a maintenance window's document over the window's table (which the
// request must name), modally, and returns when it closes.
void showListingDialog(const ListingDocument &document, const ListingRequest &request,
                       const ListingSettings &settings, const ListingUser &user,
                       Messages &messages);
