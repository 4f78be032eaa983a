#pragma once

#include <QStringList>
#include <QVariantList>

class Table;

// The copy and paste of a record: the values of a fixed set of fields, kept until the window
// closes. The key is never in the set, so a pasted record needs a new code.
class RecordCopy {
public:
    explicit RecordCopy(const QStringList &fields) : m_fields(fields) {}

    // Replaces what was copied before.
    void copyFrom(const Table &table);
    bool hasCopy() const { return m_copied; }
    // Appends a record (or fills the one being inserted or edited) with the copied values. With
    // an empty set there is nothing to paste and nothing happens. False when the table refuses
    // the new record; its lastErrorText() says why.
    bool pasteInto(Table &table) const;

private:
    QStringList m_fields;
    QVariantList m_values;
    bool m_copied = false;
};
