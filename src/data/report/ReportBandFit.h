#pragma once

#include "data/report/ReportBindings.h"
#include "data/report/ReportLayout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QTextOption>
#include <QVariantList>

class QPaintDevice;

// The font an item prints in: its own, or the layout's where it names none.
QFont reportItemFont(const ReportItem &item, const ReportFont &fallback);
// Whether an item's text goes on several lines: it wraps, or holds line breaks. Such a text is
// drawn as the option says, broken at blanks and a word wider than the box anywhere; any other
// by the flags, on one line centred in its box's height.
bool reportTextWraps(const ReportItem &item, const QString &text);
QTextOption reportTextOption(const ReportItem &item);
int reportTextFlags(const ReportItem &item);
// The room a text takes as the page prints it, in the device's units: its widest line and the
// height of its lines, broken to fit width when it wraps.
QSizeF reportTextSize(const QFont &font, const QString &text, bool wraps, double width,
                      const QPaintDevice &device);
// A device of a PDF's resolution, whose font metrics are those a printed page uses.
const QPaintDevice &reportMeasuringDevice();

// How much room a band takes for one row. A field whose text holds several lines (a memo) or
// wraps grows downwards to hold all of it, whatever the layout gave it; the items under a
// growing field move down with it, and the band grows with its lowest item. So a listing shows
// every line of a memo on every layout, and nothing it prints runs into the next row.
class ReportBandFit {
public:
    ReportBandFit(const ReportLayout &layout, const ReportBindings &bindings);

    // Per slot of a source: whether a field that may grow prints it, so a walk that only counts
    // pages reads it too.
    const QList<bool> &measuredSlots(int source) const { return m_measuredSlots.at(source); }

    // The band's height printed with these values (its row's slots, then its totals).
    double height(int band, const QVariantList &values) const;
    // Where each of the band's items prints with these values, relative to the band's origin.
    QList<QRectF> itemRects(int band, const QVariantList &values) const;

    // What a field item prints for a value: line breaks as the page breaks lines ("\r\n" and
    // "\n\r" stored by the terminals' programs alike), without the empty lines a memo ends with.
    QString fieldText(int band, int item, const QVariantList &values) const;
    const QFont &font(int band, int item) const {
        return m_distinctFonts.at(m_fonts.at(band).at(item));
    }
    int fontIndex(int band, int item) const { return m_fonts.at(band).at(item); }
    const QList<QFont> &distinctFonts() const { return m_distinctFonts; }

private:
    // The growth of each item of the band (0 for most), and what it moves the items under it.
    QList<double> growths(int band, const QVariantList &values) const;
    QList<QRectF> placed(int band, const QList<double> &growth) const;
    // Whether a text of no line breaks goes on one line of the width: most fields' texts do,
    // which the widest plain character tells at once, else the text's advance, before any text
    // is laid out.
    bool fitsOneLine(int font, const QString &text, double width) const;

    struct FontMeasure {
        QFontMetricsF metrics;
        double widestAscii; // the widest advance of a printable ASCII character
    };

    const ReportLayout &m_layout;
    const ReportBindings &m_bindings;
    QList<QFont> m_distinctFonts;
    QList<QList<int>> m_fonts;        // per band and item: its font in m_distinctFonts
    QList<QList<int>> m_growingItems; // per band: the field items that may grow
    QList<QList<bool>> m_measuredSlots;
    QList<FontMeasure> m_measures; // per distinct font
};
