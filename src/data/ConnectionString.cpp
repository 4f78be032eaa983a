#include "data/ConnectionString.h"

#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

namespace {

const QString kPassword = QStringLiteral("password");

bool isAddress(const QString &text) {
    return text.startsWith(QLatin1String("postgres"));
}

QStringList pairs(const QString &text) {
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QString keyOf(const QString &pair) {
    return pair.left(pair.indexOf(QLatin1Char('='))).trimmed();
}

} // namespace

QMap<QString, QString> ConnectionString::parse(const QString &text) {
    QMap<QString, QString> values;
    if (isAddress(text)) {
        const QUrl url(text);
        if (!url.host().isEmpty())
            values.insert(QStringLiteral("host"), url.host());
        if (url.port() > 0)
            values.insert(QStringLiteral("port"), QString::number(url.port()));
        if (!url.userName().isEmpty())
            values.insert(QStringLiteral("user"), url.userName());
        if (!url.password().isEmpty())
            values.insert(kPassword, url.password());
        const QString path = url.path().mid(1);
        if (!path.isEmpty())
            values.insert(QStringLiteral("dbname"), path);
        for (const auto &item : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
            values.insert(item.first, item.second);
        return values;
    }
    for (const QString &pair : pairs(text)) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        if (equals > 0)
            values.insert(keyOf(pair), pair.mid(equals + 1).trimmed());
    }
    return values;
}

QString ConnectionString::withoutPassword(const QString &text, QString *password) {
    const QString found = parse(text).value(kPassword);
    if (password)
        *password = found;
    if (found.isEmpty())
        return text;
    if (isAddress(text)) {
        QUrl url(text);
        url.setPassword(QString());
        QUrlQuery query(url);
        query.removeAllQueryItems(kPassword);
        url.setQuery(query.isEmpty() ? QString() : query.query(QUrl::FullyEncoded));
        return url.toString();
    }
    QStringList kept;
    for (const QString &pair : pairs(text)) {
        if (keyOf(pair) != kPassword)
            kept.append(pair);
    }
    return kept.join(QLatin1Char(' '));
}
