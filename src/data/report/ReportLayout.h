#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>

// The in-memory form of a report layout: a page and its bands, each band a strip of items.
// Every length is in millimetres; an item's rectangle is relative to its band's top-left corner
// inside the page margins. ReportLayoutJson reads and writes it.

enum class ReportBandKind {
    Title,        // once, at the top of the first page
    PageHeader,   // at the top of every page
    ColumnHeader, // under the page header on every page
    GroupHeader,  // when the group field's value changes
    Detail,       // once per row
    SubHeader,    // before the first row a sub-detail source gives for a row of its parent
    SubDetail,    // once per row of a sub-detail source, under the row of its parent
    SubFooter,    // after the last row a sub-detail source gives for a row of its parent
    GroupFooter,  // after the last row of a group
    Summary,      // once, after the last row
    PageFooter,   // at the bottom of every page
};

enum class ReportItemKind { Text, Field, System, Line, Rectangle, Picture };

// The values a report knows by itself rather than from its rows.
enum class ReportSystemValue {
    PrintDate,
    PrintTime,
    PrintDateTime,
    PageNumber,
    PageNofM, // "Page n of m"
    CompanyLine,
    UserLabel,
    FilterCriteria,
    Continued, // "(continued)" on a group header repeated at the top of a page, else nothing
};

// What a field item prints in place of the row's value: a total of the field over rows. In a
// group footer it covers the group's rows, in a sub footer the sub-detail rows of one parent
// row, elsewhere every row so far.
enum class ReportAggregate { None, Sum, Count, Minimum, Maximum };

enum class ReportAlignment { Left, Center, Right };

// An empty family or a zero size takes the layout's font.
struct ReportFont {
    QString family;
    double size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const ReportFont &) const = default;
};

struct ReportItem {
    ReportItemKind kind = ReportItemKind::Text;
    QRectF rect;
    QString text;  // Text: what it prints; Field and System: printed before the value
    QString field; // Field: the row's column
    ReportAggregate aggregate = ReportAggregate::None;
    // The source whose rows an aggregate totals: empty for the band's own rows (the report's
    // rows, or a sub band's source), or the name of a sub-detail source.
    QString aggregateSource;
    ReportSystemValue system = ReportSystemValue::PrintDate;
    QString format; // number picture ("#,##0.00") or date picture ("DD/MM/YYYY hh:mm")
    ReportFont font;
    ReportAlignment alignment = ReportAlignment::Left;
    bool wordWrap = false;
    QColor color = QColor(Qt::black);
    double lineWidth = 0.2; // Line and Rectangle, mm
    QColor fill;            // Rectangle; invalid means not filled
    QByteArray image;       // Picture: PNG bytes

    bool printsText() const;
    bool operator==(const ReportItem &) const = default;
};

struct ReportBand {
    ReportBandKind kind = ReportBandKind::Detail;
    double height = 5;
    QString groupField; // GroupHeader and GroupFooter
    QList<ReportItem> items;
    // GroupHeader: printed again at the top of each page the group continues on.
    bool repeatOnNewPage = false;
    QString source; // SubHeader, SubDetail and SubFooter: the sub-detail source they print
    // Left out of a run in which every item prints nothing: for a band of run values only, such
    // as the filter criteria, which most runs do not print.
    bool omitWhenBlank = false;

    bool isGroupBand() const;
    bool isSubBand() const;
    bool operator==(const ReportBand &) const = default;
};

struct ReportPage {
    QPageSize::PageSizeId size = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};

    // The paper, in millimetres, turned as the orientation says.
    QSizeF paperSize() const;
    // The area inside the margins, where bands are laid out.
    QSizeF contentSize() const;
    // The device set-up for this page: the engine draws the margins itself, so the device has none.
    QPageLayout deviceLayout() const;

    bool operator==(const ReportPage &) const = default;
};

struct ReportLayout {
    ReportPage page;
    ReportFont font{QStringLiteral("DejaVu Sans"), 9};
    QList<ReportBand> bands;

    // The first band of the kind, or -1.
    int bandIndex(ReportBandKind kind) const;
    // Where a new band of the kind belongs so that bands stay in the order they print.
    int insertPosition(ReportBandKind kind) const;
    // The fields the layout prints, groups on or totals from one source (empty: the report's
    // own rows), upper case, each once: what a query behind the layout needs to select.
    QStringList fieldsOf(const QString &source = {}) const;

    bool operator==(const ReportLayout &) const = default;
};

// Names shown in the designer.
QString bandKindCaption(ReportBandKind kind);
QString systemValueCaption(ReportSystemValue value);
QString aggregateCaption(ReportAggregate aggregate);
