#include "widgets/TextConversion.h"

#include <QTest>

class TextConversionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void boundedConversion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::newRow("fits") << QStringLiteral("Sleeping") << QStringLiteral("Sleeping");
        QTest::newRow("exactly width - 1") << QStringLiteral("123456789") << QStringLiteral("123456789");
        QTest::newRow("cut at width - 1") << QStringLiteral("1234567890ab") << QStringLiteral("123456789");
        // "中" is three bytes: 3 fit into 9 bytes, a fourth would be split.
        QTest::newRow("multi-byte not split") << QStringLiteral("中国中国中") << QStringLiteral("中国中");
        QTest::newRow("mixed") << QStringLiteral("ab中国中国") << QStringLiteral("ab中国");
        // A character outside the basic plane (four bytes, a surrogate pair in UTF-16).
        QTest::newRow("surrogate pair") << QStringLiteral("123456😀") << QStringLiteral("123456");
        QTest::newRow("empty") << QString() << QString();
    }
    void boundedConversion()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        char field[10]; // AddressSanitizer reports any write past it
        std::memset(field, 'Z', sizeof field);
        WideToAnsi(field, text);
        QVERIFY(std::memchr(field, '\0', sizeof field) != nullptr);
        QCOMPARE(AnsiToWide(field), stored);
    }

    void readsUnterminatedFieldOnlyToItsWidth()
    {
        struct {
            char field[4];
            char after[4];
        } record;
        std::memcpy(record.field, "ABCD", 4);
        std::memcpy(record.after, "EFG", 4);
        QCOMPARE(AnsiToWide(record.field), QStringLiteral("ABCD"));
    }
};

QTEST_GUILESS_MAIN(TextConversionTest)
#include "TextConversionTest.moc"
