#include "support/PdfText.h"

#include <QProcess>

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
