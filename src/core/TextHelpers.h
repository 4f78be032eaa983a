#pragma once

#include <QChar>
#include <QString>

// Trims the text, then fills it on the right up to length or cuts it to the first length
// characters.
QString padRight(const QString &text, int length, QChar fill);
// As padRight, but the fill goes on the left.
QString padLeft(const QString &text, int length, QChar fill);
// The zero-based field of text split at every delimiter; empty when there are fewer fields.
QString delimitedField(const QString &text, const QString &delimiter, int index);
// Appends line and a line break, creating the file when missing; false when it cannot be written.
bool appendTextLine(const QString &filePath, const QString &line);
// True when the text is a finite number in "." notation; blanks around it are allowed, "," is not.
bool isNumeric(const QString &text);
// The number of characters after the last "." of a display picture, 0 when there is none.
int decimalCount(const QString &picture);
