#include "support/PdfText.h"

#include "core/Progress.h"
#include "data/report/ListingSettings.h"
#include "data/report/RenderListing.h"

#include <QProcess>
#include <QTemporaryDir>

QString pdfText(const QString &file) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), file, QStringLiteral("-")});
    pdftotext.waitForFinished();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

QStringList pdfPages(const QString &file) {
    QStringList pages = pdfText(file).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QString firstOutOfOrder(const QString &text, const QStringList &ordered) {
    qsizetype at = 0;
    for (const QString &part : ordered) {
        const qsizetype found = text.indexOf(part, at);
        if (found < 0)
            return part;
        at = found + part.size();
    }
    return {};
}

QString renderedListingText(const ListingDocument &document, ListingMaster &master,
                            QString *errorText) {
    QTemporaryDir dir;
    ListingSettings settings;
    settings.programFolder = dir.path();
    settings.listingFolder = dir.filePath(QStringLiteral("Listing"));
    settings.pictures = {{QStringLiteral("QTY_PICTURE"), QStringLiteral("0.000")},
                         {QStringLiteral("AMT_PICTURE"), QStringLiteral("0.00")},
                         {QStringLiteral("COS_PICTURE"), QStringLiteral("0.00")},
                         {QStringLiteral("RAT_PICTURE"), QStringLiteral("0.00")}};
    const QString file = dir.filePath(QStringLiteral("listing.pdf"));
    NullProgress progress;
    const ReportOutcome outcome =
        renderListing(document, ReportFormat::Pdf, file, 0, master, settings, QString(), progress);
    if (!outcome.done()) {
        *errorText = outcome.errorText;
        return {};
    }
    return pdfText(file);
}

QString printedTextFault(const QString &text, const QStringList &ordered,
                         const QStringList &absent) {
    const QString missing = firstOutOfOrder(text, ordered);
    if (!missing.isEmpty())
        return missing + QStringLiteral(" missing or out of order in\n") + text;
    for (const QString &part : absent) {
        if (text.contains(part))
            return part + QStringLiteral(" printed in\n") + text;
    }
    return {};
}
