// Reading numbers out of edit boxes with the platform's data-exchange messages.
#include "widgets/FieldReader.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "widgets/Messages.h"

class FieldReaderTest : public QObject {
    Q_OBJECT
private slots:
    void parseDouble_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("number") << "0.01" << true << 0.01;
        QTest::newRow("blanks around") << " 20 " << true << 20.0;
        QTest::newRow("exponent") << "1e-10" << true << 1e-10;
        QTest::newRow("sign") << "-3.5" << true << -3.5;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("blanks only") << "   " << false << 0.0;
        QTest::newRow("text after the number") << "12abc" << false << 0.0;
        QTest::newRow("comma") << "1,5" << false << 0.0;
        QTest::newRow("blank inside") << "1 5" << false << 0.0;
        QTest::newRow("beyond a double") << "1e999" << false << 0.0;
    }
    void parseDouble()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        const std::optional<double> parsed = ParseDoubleField(text);
        QCOMPARE(parsed.has_value(), ok);
        if (ok)
            QCOMPARE(*parsed, value);
    }

    void parseInt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        QTest::newRow("number") << "5" << true << 5;
        QTest::newRow("blanks and sign") << " -12 " << true << -12;
        QTest::newRow("fraction") << "1.5" << false << 0;
        QTest::newRow("beyond int") << "99999999999" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("letters") << "8x" << false << 0;
    }
    void parseInt()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, value);
        const std::optional<int> parsed = ParseIntField(text);
        QCOMPARE(parsed.has_value(), ok);
        if (ok)
            QCOMPARE(*parsed, value);
    }

    // Fields are read in order up to the first bad one, which gets the message and the focus;
    // values of later fields are left alone.
    void readerStopsAtFirstBadField_data()
    {
        QTest::addColumn<QString>("doubleText");
        QTest::addColumn<QString>("intText");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focusedField"); // 0, 1, or -1 for none
        QTest::newRow("both good") << "2.5"
                                   << "7"
                                   << "" << -1;
        QTest::newRow("bad number") << "x"
                                    << "7"
                                    << "请输入一个数字。" << 0;
        QTest::newRow("bad whole number") << "2.5"
                                          << "7.5"
                                          << "请输入一个整数。" << 1;
        QTest::newRow("both bad: only the first told") << ""
                                                       << ""
                                                       << "请输入一个数字。" << 0;
    }
    void readerStopsAtFirstBadField()
    {
        QFETCH(QString, doubleText);
        QFETCH(QString, intText);
        QFETCH(QString, message);
        QFETCH(int, focusedField);

        QWidget page;
        auto* layout = new QVBoxLayout(&page);
        QLineEdit* fields[2] = {new QLineEdit(doubleText), new QLineEdit(intText)};
        layout->addWidget(fields[0]);
        layout->addWidget(fields[1]);
        page.show();
        page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page));

        Messages::Recorder recorder;
        double d = -1;
        int i = -1;
        FieldReader reader(&page);
        reader.Read(fields[0], d);
        reader.Read(fields[1], i);

        QCOMPARE(reader.Ok(), message.isEmpty());
        if (message.isEmpty()) {
            QVERIFY(recorder.messages.isEmpty());
            QCOMPARE(d, 2.5);
            QCOMPARE(i, 7);
            return;
        }
        QCOMPARE(recorder.messages.size(), 1);
        QCOMPARE(recorder.messages[0].text, message);
        QCOMPARE(recorder.messages[0].caption, QStringLiteral("Tavora"));
        QCOMPARE(recorder.messages[0].icon, Messages::Icon::Warning);
        QCOMPARE(QApplication::focusWidget(), fields[focusedField]);
        QCOMPARE(fields[focusedField]->selectedText(), fields[focusedField]->text());
        QCOMPARE(i, -1); // the second field is never taken over once a field failed
    }

    void rangeMessage()
    {
        QWidget page;
        auto* field = new QLineEdit(QStringLiteral("150"), &page);
        Messages::Recorder recorder;
        double value = 0;
        FieldReader reader(&page);
        QVERIFY(!reader.Read(field, value, 0, 100));
        QCOMPARE(recorder.messages.size(), 1);
        QCOMPARE(recorder.messages[0].text, QStringLiteral("请输入一个在 0 和 100 之间的数字。"));
        QCOMPARE(value, 0.0);

        FieldReader inRange(&page);
        field->setText(QStringLiteral("99.5"));
        QVERIFY(inRange.Read(field, value, 0, 100));
        QCOMPARE(value, 99.5);
    }

    // What ShowField writes reads back as the same value.
    void shownValuesReadBack_data()
    {
        QTest::addColumn<double>("value");
        QTest::newRow("0.01") << 0.01;
        QTest::newRow("1e-10") << 1e-10;
        QTest::newRow("101325") << 101325.0;
        QTest::newRow("one third") << 1.0 / 3.0;
    }
    void shownValuesReadBack()
    {
        QFETCH(double, value);
        QLineEdit field;
        ShowField(&field, value);
        const std::optional<double> parsed = ParseDoubleField(field.text());
        QVERIFY(parsed);
        QVERIFY(qAbs(*parsed - value) <= 1e-14 * qAbs(value));
    }
};

QTEST_MAIN(FieldReaderTest)
#include "FieldReaderTest.moc"
