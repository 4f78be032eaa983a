#include "data/report/RenderListing.h"

#include "core/ScriptedMessages.h"
#include "data/report/ListingLayouts.h"
#include "data/report/ListingSettings.h"
#include "data/report/ReportDocument.h"
#include "data/report/ReportLayoutJson.h"

ReportOutcome renderListing(const ListingDocument &document, ReportFormat format,
                            const QString &outFile, int layoutNumber, ReportRowSource &rows,
                            const ListingSettings &settings, const QString &userLabel,
                            Progress &progress) {
    const ListingLayouts layouts(settings, document);
    ScriptedMessages installMessages;
    if (!layouts.installBuiltIn(installMessages))
        return ReportOutcome::failed(installMessages.texts().join(u'\n'));
    ReportLayout layout;
    QString errorText;
    if (!ReportLayoutJson::load(layouts.filePath(layoutNumber), &layout, &errorText))
        return ReportOutcome::failed(errorText);
    ReportValues values;
    values.companyLine = settings.companyLine;
    values.userLabel = userLabel;
    ReportDocument report(layout, rows, values);
    return exportReport(report, format, outFile, progress);
}
