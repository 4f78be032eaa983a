#pragma once

#include <QList>
#include <QString>

// A page of the group-access editor: a top page, by module, and one of its inner pages.
struct RightsPage {
    QString page;
    QString subPage; // empty on a top page without inner pages
};

// The editor's pages in display order. Every right of the installation is shown on one of them.
class RightsPages {
public:
    static const QList<RightsPage> &all();
};
