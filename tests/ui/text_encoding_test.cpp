// The code-page tables against the system's converters: every byte of both pages reads as the
// converter reads it, and every character read writes back to its own byte.
#include "text_encoding.h"

#include <QStringDecoder>
#include <QTest>

class TextEncodingTest : public QObject
{
    Q_OBJECT

private slots:
    void everyByteAsTheConverterReadsIt_data()
    {
        QTest::addColumn<bool>("cp1250");
        QTest::addColumn<QString>("converter");
        QTest::newRow("Windows-1250") << true << QString("windows-1250");
        QTest::newRow("Windows-1252") << false << QString("windows-1252");
    }

    void everyByteAsTheConverterReadsIt()
    {
        QFETCH(bool, cp1250);
        QFETCH(QString, converter);
        QStringDecoder decoder(qPrintable(converter));
        QVERIFY(decoder.isValid());
        std::string all;
        for (int b = 0; b < 256; ++b)
            all.push_back(char(b));
        const QString expected = decoder.decode(QByteArrayView(all.data(), qsizetype(all.size())));
        QCOMPARE(expected.size(), 256); // one character a byte: compared byte by byte below
        const QString got = encoding::decode(all, cp1250);
        for (int b = 0; b < 256; ++b)
            QVERIFY2(got[b] == expected[b],
                     qPrintable(QString("byte 0x%1: U+%2, the converter U+%3")
                                    .arg(b, 2, 16, QChar('0'))
                                    .arg(got[b].unicode(), 4, 16, QChar('0'))
                                    .arg(expected[b].unicode(), 4, 16, QChar('0'))));
        QCOMPARE(encoding::encode(got, cp1250), std::optional<std::string>(all));
    }

    // A letter of the other page has no byte here: the input boxes refuse it.
    void aLetterOutsideThePageHasNoByte()
    {
        QCOMPARE(encoding::encode(QString::fromUtf8("Łódź"), true),
                 std::optional<std::string>("\xA3\xF3\x64\x9F"));
        QCOMPARE(encoding::encode(QString::fromUtf8("Łódź"), false), std::nullopt);
        QCOMPARE(encoding::encode(QString::fromUtf8("Ærø"), true), std::nullopt);
    }
};

QTEST_MAIN(TextEncodingTest)
#include "text_encoding_test.moc"
