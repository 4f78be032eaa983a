#pragma once

#include "data/report/ReportRowSource.h"

#include <memory>
#include <vector>

// The rows of one listing run: the report's own rows and the sub-detail sources its layout's
// sub bands print, owned together so they live as long as the run.
struct ListingRowSet {
    std::unique_ptr<ReportRowSource> rows;
    std::vector<std::unique_ptr<ReportRowSource>> ownedChildren;
    QList<ReportChildRows> children; // their rows point into ownedChildren

    // Adds a sub-detail source under parent (empty: the report's rows) keyed on keyFields.
    void addChild(const QString &name, const QString &parent, const QStringList &keyFields,
                  std::unique_ptr<ReportRowSource> childRows) {
        children.append({name, parent, keyFields, childRows.get()});
        ownedChildren.push_back(std::move(childRows));
    }
};
