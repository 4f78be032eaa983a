/*
 * Keeps the layout under edit, two stacks of whole-layout copies for undo and redo, and a saved
 * copy that the current layout is compared with to tell whether it is modified. Every edit method
 * wraps its change in change(), which applies it to a copy and records the old layout only when
 * the copy differs. Undo and redo move layouts between the stacks and end any merge run.
 */
#include "data/report/ReportDesignModel.h"

namespace {

// Layouts are small, so whole copies are the simplest undo record there is.
constexpr int kUndoSteps = 200;

} // namespace

ReportDesignModel::ReportDesignModel(const ReportLayout &layout, QObject *parent)
    : QObject(parent), m_layout(layout), m_saved(layout) {}

void ReportDesignModel::change(const std::function<void(ReportLayout &)> &edit,
                               const QString &mergeKey) {
    // Editing a copy lets an edit that changes nothing return here without touching the stacks,
    // the merge key or the signal.
    ReportLayout edited = m_layout;
    edit(edited);
    if (edited == m_layout)
        return;
    // A new step is recorded unless the change continues the previous change's non-empty merge
    // key; at most 200 steps are kept, the oldest dropped first.
    if (mergeKey.isEmpty() || mergeKey != m_mergeKey || m_undo.isEmpty()) {
        m_undo.append(m_layout);
        if (m_undo.size() > kUndoSteps)
            m_undo.removeFirst();
    }
    m_mergeKey = mergeKey;
    // Any new change discards the redo history.
    m_redo.clear();
    m_layout = edited;
    emit changed();
}

int ReportDesignModel::addItem(int band, const ReportItem &item) {
    change([&](ReportLayout &layout) { layout.bands[band].items.append(item); });
    // The item was appended, so its index is the band's last.
    return static_cast<int>(m_layout.bands.at(band).items.size() - 1);
}

void ReportDesignModel::setItem(int band, int item, const ReportItem &value,
                                const QString &mergeKey) {
    change([&](ReportLayout &layout) { layout.bands[band].items[item] = value; }, mergeKey);
}

void ReportDesignModel::removeItem(int band, int item) {
    change([&](ReportLayout &layout) { layout.bands[band].items.removeAt(item); });
}

int ReportDesignModel::addBand(const ReportBand &band) {
    // The position is taken from the layout before the insert, by the band's kind.
    const int position = m_layout.insertPosition(band.kind);
    change([&](ReportLayout &layout) { layout.bands.insert(position, band); });
    return position;
}

void ReportDesignModel::setBand(int band, const ReportBand &value, const QString &mergeKey) {
    change([&](ReportLayout &layout) { layout.bands[band] = value; }, mergeKey);
}

void ReportDesignModel::removeBand(int band) {
    change([&](ReportLayout &layout) { layout.bands.removeAt(band); });
}

void ReportDesignModel::setPage(const ReportPage &page, const ReportFont &font,
                                const QString &mergeKey) {
    change(
        [&](ReportLayout &layout) {
            layout.page = page;
            layout.font = font;
        },
        mergeKey);
}

void ReportDesignModel::undo() {
    if (m_undo.isEmpty())
        return;
    m_redo.append(m_layout);
    m_layout = m_undo.takeLast();
    // Clearing the key keeps the next change from merging into the step just undone.
    m_mergeKey.clear();
    emit changed();
}

void ReportDesignModel::redo() {
    if (m_redo.isEmpty())
        return;
    m_undo.append(m_layout);
    m_layout = m_redo.takeLast();
    // As after undo, the next change starts a step of its own.
    m_mergeKey.clear();
    emit changed();
}
