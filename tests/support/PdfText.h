#pragma once

#include <QString>
#include <QStringList>

// The text of a PDF the report engine wrote, laid out as on the page (pdftotext -layout).
QString pdfText(const QString &file);
// The same, page by page.
QStringList pdfPages(const QString &file);
// The first of the texts not found after the one before it; empty when all come in this order.
QString firstOutOfOrder(const QString &text, const QStringList &ordered);
