#pragma once

#include "data/report/ReportLayout.h"

#include <QByteArray>
#include <QString>

// The layout file: one JSON document per layout, "<document>.qrl" for a document's default
// layout and "<document> <n>.qrl" for its extra layouts. Lengths are millimetres.
//
//   {
//     "format": "quorvel-report-layout",
//     "version": 2,
//     "page": { "size": "A4", "orientation": "portrait" | "landscape",
//               "margins": [left, top, right, bottom] },
//     "font": { "family": "DejaVu Sans", "size": 9 },          the items' default font
//     "bands": [
//       { "kind": "title" | "pageHeader" | "columnHeader" | "groupHeader" | "detail"
//                 | "subHeader" | "subDetail" | "subFooter"
//                 | "groupFooter" | "summary" | "pageFooter",
//         "height": 5,
//         "groupField": "M_REGION",                             group bands only
//         "repeat": true,                  group header: again on each page the group goes on
//         "source": "PRICES",              sub bands: the sub-detail source they print
//         "omitWhenBlank": true,           left out when its run values all print nothing
//         "items": [
//           { "type": "text" | "field" | "system" | "line" | "rectangle" | "picture",
//             "x": 0, "y": 0, "width": 30, "height": 5,
//             "text": "CODE",               text; for field and system items a prefix
//             "field": "M_CODE",            field
//             "aggregate": "sum" | "count" | "min" | "max",   field: a total in place of
//                                           the value (see ReportAggregate)
//             "of": "PRICES",               aggregate: the sub-detail source it totals
//             "value": "printDate" | "printTime" | "printDateTime" | "pageNumber"
//                      | "pageNofM" | "companyLine" | "userLabel" | "filterCriteria"
//                      | "continued",
//             "format": "#,##0.00",         number picture, or a date picture such as
//                                           "DD/MM/YYYY hh:mm:ss"
//             "font": { "family", "size", "bold", "italic", "underline" },  each optional
//             "align": "left" | "center" | "right",
//             "wordWrap": false,
//             "color": "#000000",
//             "lineWidth": 0.2,             line and rectangle; a line runs from (x, y) to
//                                           (x + width, y + height)
//             "fill": "#e0e0e0",            rectangle, optional
//             "image": "<base64 PNG>"       picture
//           } ] } ] }
//
// Item members that do not apply or hold their default are left out when writing. "page.size" is a
// page-size key as Qt names them ("A4", "A3", "Letter", "Legal" ...). Bands print in the order of
// their kinds; group headers nest in the order they are listed, and a group footer belongs to the
// group of the same field. Sub bands print the rows of the named sub-detail source under each row
// of its parent (the program supplies the sources). The version says which shape the file has: a
// reader refuses a newer one rather than print it wrongly; a later version that changes the shape
// converts older files when it reads them. Version 2 added sub bands, totals, repeated group
// headers and the continued mark; a version 1 file reads unchanged.
class ReportLayoutJson {
public:
    static constexpr int kVersion = 2;
    static const QString kFileSuffix; // ".qrl"

    static QByteArray toJson(const ReportLayout &layout);
    static bool fromJson(const QByteArray &json, ReportLayout *layout, QString *errorText);

    static bool load(const QString &path, ReportLayout *layout, QString *errorText);
    // Atomic: a failed save leaves the file as it was.
    static bool save(const ReportLayout &layout, const QString &path, QString *errorText);
};
