#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// One column a report can print: the stored name and the caption data exports put above it.
struct ReportField {
    QString name;
    QString caption;
};

// The rows of a report, read forward once per pass: the engine counts pages on a first walk and
// prints on a second, and never keeps more than a page of rows. A query, or a table of the
// table layer in its current order and filter, stands behind it.
class ReportRowSource {
public:
    virtual ~ReportRowSource() = default;

    // Positions before the first row, running the rows again when called a second time.
    // False when the rows cannot be read; errorText() says why.
    virtual bool start() = 0;
    // The columns, known once start() has succeeded.
    virtual QList<ReportField> fields() const = 0;
    // Moves to the next row; false after the last one, or on a failure (errorText() non-empty).
    virtual bool next() = 0;
    virtual QVariant value(int column) const = 0;
    // Lets go of the cursor once a pass is done.
    virtual void finish() = 0;
    virtual QString errorText() const = 0;
};
