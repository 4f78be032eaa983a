#pragma once

#include "data/report/ReportLayout.h"

#include <QList>
#include <QObject>

#include <functional>

// The layout being edited in the designer. Every change goes through change(), which keeps the
// layout as it was before so the change can be undone; a run of changes with the same merge key
// (typing in one box, one drag) is one step.
class ReportDesignModel : public QObject {
    Q_OBJECT
public:
    explicit ReportDesignModel(const ReportLayout &layout, QObject *parent = nullptr);

    const ReportLayout &layout() const { return m_layout; }

    void change(const std::function<void(ReportLayout &)> &edit, const QString &mergeKey = {});

    // Adds an item to a band; its index.
    int addItem(int band, const ReportItem &item);
    void setItem(int band, int item, const ReportItem &value, const QString &mergeKey = {});
    void removeItem(int band, int item);
    // Adds a band where its kind prints; its index.
    int addBand(const ReportBand &band);
    void setBand(int band, const ReportBand &value, const QString &mergeKey = {});
    void removeBand(int band);
    void setPage(const ReportPage &page, const ReportFont &font, const QString &mergeKey = {});

    bool canUndo() const { return !m_undo.isEmpty(); }
    bool canRedo() const { return !m_redo.isEmpty(); }
    void undo();
    void redo();
    // Ends the current merge run, so the next change is a step of its own.
    void closeStep() { m_mergeKey.clear(); }

    bool isModified() const { return m_layout != m_saved; }
    void markSaved() { m_saved = m_layout; }

signals:
    void changed();

private:
    ReportLayout m_layout;
    ReportLayout m_saved;
    QList<ReportLayout> m_undo;
    QList<ReportLayout> m_redo;
    QString m_mergeKey;
};
