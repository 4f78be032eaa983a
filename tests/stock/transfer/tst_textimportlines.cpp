#include "stock/transfer/TextImportFile.h"
#include "stock/transfer/TextImportLine.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(QStringConverter::Encoding)

namespace {

// Three short lines with a long second one between them, in the encoding and with the line end
// given.
QByteArray threeLines(const QString &second, const QByteArray &end,
                      QStringConverter::Encoding encoding) {
    const QString text = QStringLiteral("P1|First") + QString::fromLatin1(end) + second +
                         QString::fromLatin1(end) + QStringLiteral("P3|Third");
    if (encoding == QStringConverter::Utf8)
        return text.toUtf8();
    QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
    return encoder.encode(text);
}

} // namespace

// How the text import reads its lines: whole however long a valid one is, and never a line
// longer than any valid one can be, which refuses the file by its number before it is read.
class TestTextImportLines : public QObject {
    Q_OBJECT

private slots:
    void longLines_data() {
        QTest::addColumn<QStringConverter::Encoding>("encoding");
        QTest::addColumn<QByteArray>("end");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("read"); // else refused as too long
        const qsizetype limit = TextImportFile::longestLineBytes();
        // Every field at its width in characters UTF-8 writes in three bytes.
        const QString widest(TextImportLine::longestValidLength(), QChar(0x20AC));
        for (const auto &[name, end] : {std::pair{"LF", QByteArray("\n")},
                                        {"CR LF", QByteArray("\r\n")},
                                        {"CR", QByteArray("\r")}}) {
            QTest::addRow("%s: at the limit", name)
                << QStringConverter::Utf8 << end << QString(limit, u'A') << true;
            QTest::addRow("%s: one byte over", name)
                << QStringConverter::Utf8 << end << QString(limit + 1, u'A') << false;
            QTest::addRow("%s: widest valid line", name)
                << QStringConverter::Utf8 << end << widest << true;
        }
        QTest::addRow("UTF-16: widest valid line")
            << QStringConverter::Utf16LE << QByteArray("\r\n") << widest << true;
        QTest::addRow("UTF-16: over")
            << QStringConverter::Utf16LE << QByteArray("\r\n") << QString(limit, u'A') << false;
    }
    void longLines() {
        QFETCH(QStringConverter::Encoding, encoding);
        QFETCH(QByteArray, end);
        QFETCH(QString, second);
        QFETCH(bool, read);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("items.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(threeLines(second, end, encoding));
        file.close();

        TextImportFile lines;
        QString errorText;
        QCOMPARE(lines.open(path, &errorText), read);
        if (!read) {
            QCOMPARE(errorText, TextImportFile::tooLongText(2));
            QVERIFY(errorText.startsWith(QStringLiteral("Line 2 ")));
            return;
        }
        QCOMPARE(lines.lineCount(), 3);
        QStringList texts;
        while (!lines.atEnd())
            texts.append(lines.readLine());
        QCOMPARE(texts,
                 (QStringList{QStringLiteral("P1|First"), second, QStringLiteral("P3|Third")}));
    }
};

QTEST_GUILESS_MAIN(TestTextImportLines)
#include "tst_textimportlines.moc"
