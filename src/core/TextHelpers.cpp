#include "core/TextHelpers.h"

#include <QFile>
#include <QTextStream>

#include <cmath>

namespace {

enum class FillSide { Left, Right };

QString pad(const QString &text, int length, QChar fill, FillSide side) {
    const QString trimmed = text.trimmed();
    if (trimmed.size() >= length)
        return trimmed.left(qMax(length, 0));
    const QString filling(length - trimmed.size(), fill);
    return side == FillSide::Right ? trimmed + filling : filling + trimmed;
}

} // namespace

QString padRight(const QString &text, int length, QChar fill) {
    return pad(text, length, fill, FillSide::Right);
}

QString padLeft(const QString &text, int length, QChar fill) {
    return pad(text, length, fill, FillSide::Left);
}

QString delimitedField(const QString &text, const QString &delimiter, int index) {
    if (delimiter.isEmpty())
        return index == 0 ? text : QString();
    return text.split(delimiter).value(index);
}

bool appendTextLine(const QString &filePath, const QString &line) {
    QFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    QTextStream stream(&file);
    stream << line << '\n';
    stream.flush();
    return stream.status() == QTextStream::Ok && file.error() == QFileDevice::NoError;
}

bool isNumeric(const QString &text) {
    // Blanks around a typed or imported value do not make it wrong, so they are allowed (toDouble
    // ignores them); thousands separators are not, as a "," may just as well be a field mark.
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value);
}

int decimalCount(const QString &picture) {
    const qsizetype point = picture.lastIndexOf(u'.');
    return point < 0 ? 0 : static_cast<int>(picture.size() - point - 1);
}
