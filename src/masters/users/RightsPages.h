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

    // The tab captions of a top page and of an inner page of the chain's other programs; the
    // inner pages of this program's own page are the sections of the menu tree, named there.
    static QString pageCaption(const QString &page);
    static QString subPageCaption(const QString &page, const QString &subPage);
    // The page's name in the editor's status texts ("...Read Main Office...").
    static QString statusName(const QString &page);
};
