#pragma once

#include "data/report/ReportBandFit.h"
#include "data/report/ReportBindings.h"
#include "data/report/ReportLayout.h"
#include "data/report/ReportPaginator.h"
#include "data/report/ReportValues.h"

#include <QImage>
#include <QList>

class QPainter;

class QRectF;

// A text a page prints that needs more room than its item's box: wider, or taller once wrapped.
// The printed page cuts it. Lengths in millimetres.
struct ReportTextOverflow {
    int page = 0;
    QString text;
    QSizeF needed;
    QSizeF box;
};

// A picture item's image, scaled to fit its box and centred in it.
void drawImageFitted(QPainter &painter, const QRectF &box, const QImage &image);

// Paints laid-out pages. Fonts are in points and lengths in millimetres, both turned into the
// painter's device units, so one page looks the same on a printer, in a PDF and on screen.
class ReportPagePainter {
public:
    ReportPagePainter(const ReportLayout &layout, const ReportBindings &bindings,
                      const ReportValues &values);

    // How much room each band takes for its row: what the pages are laid out by.
    const ReportBandFit &bandFit() const { return m_fit; }

    // The painter's origin is the paper's top-left corner.
    void paint(QPainter &painter, const ReportPageContent &page, int pageCount) const;

    // The texts of a page that its boxes cut, measured as a PDF prints them.
    QList<ReportTextOverflow> overflows(const ReportPageContent &page, int pageCount) const;

    // What a text, field or system item prints for a band placed with these values (repeated:
    // a group header printed again on a page its group continues on).
    QString itemText(int band, int item, const QVariantList &values, int pageNumber, int pageCount,
                     bool repeated = false) const;

private:
    // What the painter was last given, so repeating items do not set it again.
    struct PainterState {
        int font = -1;
        bool textPen = false;
        QColor textColour;
    };

    QString systemText(const ReportItem &item, int pageNumber, int pageCount, bool repeated) const;
    void paintItem(QPainter &painter, PainterState &state, const ReportItem &item,
                   const QRectF &rect, const QString &text, int band, int index,
                   double dotsPerMillimetre) const;

    const ReportLayout &m_layout;
    const ReportBindings &m_bindings;
    const ReportValues &m_values;
    ReportBandFit m_fit;
    QList<QList<QImage>> m_images; // decoded once, for picture items
};
