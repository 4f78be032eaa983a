#include "data/ConnectionString.h"

#include <QList>
#include <QUrl>

#include <libpq-fe.h>

#include <memory>

namespace {

const QString kPassword = QStringLiteral("password");

bool isAddress(const QString &text) {
    return text.startsWith(QLatin1String("postgresql://")) ||
           text.startsWith(QLatin1String("postgres://"));
}

struct OptionsFree {
    void operator()(PQconninfoOption *options) const { PQconninfoFree(options); }
};

// Where one "key = value" pair stands in the text, as libpq's own reader splits it: blanks
// around "=", a value in single quotes with backslash escapes, or a bare value up to a blank.
struct Pair {
    qsizetype start;
    qsizetype end;
    QString key;
};

QList<Pair> pairsOf(const QString &text) {
    QList<Pair> found;
    const qsizetype size = text.size();
    qsizetype at = 0;
    const auto skipBlanks = [&] {
        while (at < size && text.at(at).isSpace())
            ++at;
    };
    while (true) {
        skipBlanks();
        if (at >= size)
            break;
        const qsizetype start = at;
        while (at < size && !text.at(at).isSpace() && text.at(at) != QLatin1Char('='))
            ++at;
        const QString key = text.mid(start, at - start);
        skipBlanks();
        if (at >= size || text.at(at) != QLatin1Char('='))
            break; // libpq refuses it; parse() says so
        ++at;
        skipBlanks();
        const bool quoted = at < size && text.at(at) == QLatin1Char('\'');
        if (quoted)
            ++at;
        while (at < size) {
            const QChar c = text.at(at);
            if (c == QLatin1Char('\\')) {
                at += 2;
                continue;
            }
            if (quoted ? c == QLatin1Char('\'') : c.isSpace())
                break;
            ++at;
        }
        if (quoted && at < size)
            ++at;
        found.append({start, qMin(at, size), key});
    }
    return found;
}

QString pairsWithoutPassword(const QString &text) {
    QString kept = text;
    const QList<Pair> pairs = pairsOf(text);
    for (auto it = pairs.crbegin(); it != pairs.crend(); ++it) {
        if (it->key != kPassword)
            continue;
        qsizetype end = it->end;
        while (end < kept.size() && kept.at(end).isSpace())
            ++end;
        kept.remove(it->start, end - it->start);
    }
    return kept.trimmed();
}

// postgresql://user:password@host1:5432,host2/db?password=...: the password of the user part
// and any password parameter go, the rest stays as written.
QString addressWithoutPassword(const QString &text) {
    QString kept = text;
    const qsizetype authority = kept.indexOf(QLatin1String("://")) + 3;
    qsizetype end = authority;
    while (end < kept.size() && kept.at(end) != QLatin1Char('@') &&
           kept.at(end) != QLatin1Char('/'))
        ++end;
    if (end < kept.size() && kept.at(end) == QLatin1Char('@')) {
        const qsizetype colon = kept.indexOf(QLatin1Char(':'), authority);
        if (colon >= 0 && colon < end)
            kept.remove(colon, end - colon);
    }
    const qsizetype question = kept.indexOf(QLatin1Char('?'));
    if (question < 0)
        return kept;
    QStringList parameters;
    for (const QString &parameter :
         kept.mid(question + 1).split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const QString key =
            QUrl::fromPercentEncoding(parameter.section(QLatin1Char('='), 0, 0).toUtf8());
        if (key != kPassword)
            parameters.append(parameter);
    }
    kept.truncate(question);
    return parameters.isEmpty() ? kept
                                : kept + QLatin1Char('?') + parameters.join(QLatin1Char('&'));
}

} // namespace

QMap<QString, QString> ConnectionString::parse(const QString &text, QString *errorText) {
    QMap<QString, QString> values;
    char *error = nullptr;
    const std::unique_ptr<PQconninfoOption, OptionsFree> options(
        PQconninfoParse(text.toUtf8().constData(), &error));
    if (!options) {
        // libpq's text quotes the part it stopped at, which may be a password: only its words.
        if (errorText)
            *errorText = QStringLiteral("The server address is not a valid connection string "
                                        "(libpq: %1).")
                             .arg(QString::fromUtf8(error ? error : "out of memory")
                                      .section(QLatin1Char('"'), 0, 0)
                                      .trimmed());
        PQfreemem(error);
        return values;
    }
    for (const PQconninfoOption *option = options.get(); option->keyword; ++option) {
        if (option->val)
            values.insert(QString::fromUtf8(option->keyword), QString::fromUtf8(option->val));
    }
    return values;
}

QString ConnectionString::withoutPassword(const QString &text, QString *password) {
    const QString found = parse(text).value(kPassword);
    if (password)
        *password = found;
    return isAddress(text) ? addressWithoutPassword(text) : pairsWithoutPassword(text);
}

QString ConnectionString::pairs(const QMap<QString, QString> &values) {
    QStringList pairs;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        QString value = it.value();
        value.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        value.replace(QLatin1Char('\''), QLatin1String("\\'"));
        pairs.append(it.key() + QLatin1String("='") + value + QLatin1Char('\''));
    }
    return pairs.join(QLatin1Char(' '));
}
