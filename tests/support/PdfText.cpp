/*
 * Turns the PDFs that the report engine writes into text and checks that text. renderedListingText
 * renders a listing into a temporary folder. It then runs cutListingTexts on the same document,
 * layout and settings, which finds texts too big for their boxes and has describeOverflows list
 * each one once. Only when nothing is cut does it return the output of pdftotext. printedTextFault
 * then checks a printed text against the parts it must show in order and the parts it must not
 * show.
 */
#include "support/PdfText.h"

#include "core/Progress.h"
#include "data/report/ListingSettings.h"
#include "data/report/RenderListing.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

// The "-" argument sends the text to standard output, which is read once the process ends; if
// pdftotext cannot start, that output is empty, so the result is an empty string.
QString pdfText(const QString &file) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), file, QStringLiteral("-")});
    pdftotext.waitForFinished();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

QStringList pdfPages(const QString &file) {
    // pdftotext ends each page with a form feed, so splitting leaves a piece after the last one:
    // "A\fB\f" splits into "A", "B" and "", and the blank last piece is dropped, which leaves two
    // pages.
    QStringList pages = pdfText(file).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QString firstOutOfOrder(const QString &text, const QStringList &ordered) {
    qsizetype at = 0;
    // Each search starts where the previous match ended, so each part must follow the one before
    // it. For text "ab cd" with ordered "cd", "ab": "cd" is found at 3, the search moves to 5, and
    // "ab" is not found, so "ab" is returned.
    for (const QString &part : ordered) {
        const qsizetype found = text.indexOf(part, at);
        if (found < 0)
            return part;
        at = found + part.size();
    }
    return {};
}

QStringList describeOverflows(const QList<ReportTextOverflow> &overflows) {
    QStringList cut;
    QSet<QString> told;
    for (const ReportTextOverflow &overflow : overflows) {
        // Repeats are found by text alone, so a text cut on several pages is listed only with the
        // first page where it appears.
        if (told.contains(overflow.text))
            continue;
        told.insert(overflow.text);
        cut.append(QStringLiteral("page %1: \"%2\" needs %3x%4 mm, has %5x%6")
                       .arg(overflow.page)
                       .arg(overflow.text)
                       .arg(overflow.needed.width(), 0, 'f', 1)
                       .arg(overflow.needed.height(), 0, 'f', 1)
                       .arg(overflow.box.width(), 0, 'f', 1)
                       .arg(overflow.box.height(), 0, 'f', 1));
    }
    return cut;
}

QStringList cutListingTexts(const ListingDocument &document, int layoutNumber,
                            ListingMaster &master, const ListingSettings &settings) {
    QList<ReportTextOverflow> overflows;
    NullProgress progress;
    const ReportOutcome outcome =
        findListingOverflows(document, layoutNumber, master, settings,
                             QStringLiteral("* [ ADMIN ] Administrator *"), &overflows, progress);
    // A failed run comes back as its error line, so the caller gets a non-empty list whether the
    // listing failed or a text was cut.
    if (!outcome.done())
        return {outcome.errorText};
    return describeOverflows(overflows);
}

QString renderedListingText(const ListingDocument &document, ListingMaster &master,
                            QString *errorText) {
    QTemporaryDir dir;
    ListingSettings settings;
    // Every path lives in dir, and dir is removed when this function returns, so the PDF must be
    // read before that.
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
    // The check reuses the layout (0) and settings of the render above, so it looks at the same
    // pages that were just printed.
    const QStringList cut = cutListingTexts(document, 0, master, settings);
    if (!cut.isEmpty()) {
        *errorText = QStringLiteral("Cut by their boxes:\n") + cut.join(u'\n');
        return {};
    }
    return pdfText(file);
}

QString printedTextFault(const QString &text, const QStringList &ordered,
                         const QStringList &absent) {
    const QString missing = firstOutOfOrder(text, ordered);
    // The order check comes first, so absent parts are only checked once every ordered part has
    // been found.
    if (!missing.isEmpty())
        return missing + QStringLiteral(" missing or out of order in\n") + text;
    for (const QString &part : absent) {
        if (text.contains(part))
            return part + QStringLiteral(" printed in\n") + text;
    }
    return {};
}
