#pragma once

class Messages;
struct ListingRequest;
struct ListingSettings;
struct ListingUser;

// Opens the listing dialog of a maintenance window's document over the window's table, modally,
// and returns when it closes.
void showListingDialog(const ListingRequest &request, const ListingSettings &settings,
                       const ListingUser &user, Messages &messages);
