// Reading the leading number of a cell's text and showing numbers with "%g".
#include "widgets/NumberText.h"

#include <QTest>
#include <cmath>
#include <limits>

class NumberTextTest : public QObject {
    Q_OBJECT
private slots:
    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("integer") << "41" << 41.0;
        QTest::newRow("blanks at both ends") << "  3.5 \t" << 3.5;
        QTest::newRow("sign and fraction") << "-12.25" << -12.25;
        QTest::newRow("plus sign") << "+7" << 7.0;
        QTest::newRow("point first") << ".5" << 0.5;
        QTest::newRow("point last") << "5." << 5.0;
        QTest::newRow("exponent") << "1.5e3" << 1500.0;
        QTest::newRow("negative exponent") << "1e-10" << 1e-10;
        QTest::newRow("exponent without digits stays out") << "2e" << 2.0;
        QTest::newRow("exponent sign without digits stays out") << "2e+" << 2.0;
        QTest::newRow("second point ends it") << "12.5.3" << 12.5;
        QTest::newRow("trailing text") << "30min" << 30.0;
        QTest::newRow("only a sign") << "-" << 0.0;
        QTest::newRow("only a point") << "." << 0.0;
        QTest::newRow("two signs") << "+-3" << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("hexadecimal is not read") << "0x1A" << 0.0;
        QTest::newRow("infinity is not a word it reads") << "inf" << 0.0;
        QTest::newRow("comma ends it") << "1,5" << 1.0;
        QTest::newRow("too small") << "1e-400" << 0.0;
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(LeadingNumber(text), expected);
    }

    void overflowReadsAsInfinity()
    {
        QCOMPARE(LeadingNumber(QStringLiteral("1e999")), std::numeric_limits<double>::infinity());
        QCOMPARE(LeadingNumber(QStringLiteral("-1e999")), -std::numeric_limits<double>::infinity());
    }

    void leadingNumberLength_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");
        QTest::newRow("whole text") << "12.5" << 4;
        QTest::newRow("blanks before are skipped") << "  12" << 2;
        QTest::newRow("text after") << "12abc" << 2;
        QTest::newRow("none") << "abc" << 0;
    }
    void leadingNumberLength()
    {
        QFETCH(QString, text);
        QFETCH(int, length);
        QCOMPARE(int(LeadingNumberLength(text)), length);
    }

    void formatNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 41.0 << "41";
        QTest::newRow("fraction") << 3.5 << "3.5";
        QTest::newRow("six digits") << 101325.0 << "101325";
        QTest::newRow("rounded to six digits") << 21.123456789 << "21.1235";
        QTest::newRow("large goes to exponent") << 1234567.0 << "1.23457e+06";
        QTest::newRow("small goes to exponent") << 1e-10 << "1e-10";
        QTest::newRow("negative") << -0.25 << "-0.25";
        QTest::newRow("zero") << 0.0 << "0";
    }
    void formatNumber()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(FormatNumber(value), text);
    }
};

QTEST_GUILESS_MAIN(NumberTextTest)
#include "NumberTextTest.moc"
