#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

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
    // The same, for a sub-detail source: the rows that belong to a parent row with these key
    // values. A source that ignores keys just starts.
    virtual bool startWith(const QVariantList &keys) {
        Q_UNUSED(keys);
        return start();
    }
    // A pass over the parent rows begins: the engine reads each parent once, in order, and
    // starts this source under each of them. A sub-detail source that reads the rows of every
    // parent in one statement runs it here.
    virtual bool startPass() { return true; }
    // The columns, known once start() has succeeded.
    virtual QList<ReportField> fields() const = 0;
    // Moves to the next row; false after the last one, or on a failure (errorText() non-empty).
    virtual bool next() = 0;
    virtual QVariant value(int column) const = 0;
    // Lets go of the cursor once a pass is done.
    virtual void finish() = 0;
    virtual QString errorText() const = 0;
};

// A sub-detail source of a report: rows read again under each row of their parent, started with
// the parent row's key values. Sub bands name it; a chain (suppliers, their items, the items'
// prices) is one source per level.
struct ReportChildRows {
    QString name;          // what sub bands name as their "source"
    QString parent;        // the source the rows hang under; empty: the report's own rows
    QStringList keyFields; // the parent's fields whose values start the rows, in bound order
    ReportRowSource *rows = nullptr;
};
