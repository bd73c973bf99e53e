// Step 3 through the window, as a newcomer takes it: the navigation panel's button, a query for
// each nation and gender against the real tavora-webdb, "Finish", the step turned complete and
// the model in the saved project.
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/TavoraDlg.h"
#include "pages/human/HumanDlg.h"
#include "tests/support/AppTestMain.h"
#include "webdb/BundledServer.h"
#include "widgets/SkinButton.h"
#include "widgets/TextConversion.h"

class HumanStepTest : public QObject {
    Q_OBJECT
private:
    static void Click(QWidget* page, const QString& text)
    {
        for (QAbstractButton* button : page->findChildren<QAbstractButton*>())
            if (button->text() == text) {
                // Radio buttons answer on their box and label, not on the rest of their width.
                QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
                return;
            }
        QFAIL(qPrintable(QStringLiteral("no button %1").arg(text)));
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_server.Start(qEnvironmentVariable("TAVORA_BIN_DIR") + QLatin1Char('/') +
                                    webdb::WebDbProgramName(),
                                m_folder.filePath(QStringLiteral("webdb.sqlite")), 0),
                 qPrintable(m_server.Error()));
        theApp()->State().SetBaseUrl(m_server.BaseUrl());
        theApp()->State().SetModuleDir(m_folder.path() + QLatin1Char('/'));
        CMainForm* form = theApp()->MainForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }

    void everyNationAndGenderFindsAModelThatFinishTakes_data()
    {
        QTest::addColumn<QString>("nation");
        QTest::addColumn<QString>("gender");
        QTest::addColumn<QString>("idPrefix");
        const char* nations[][2] = {
            {"  China", "CN"}, {"  USA", "US"}, {"  UK", "UK"}, {"  Japan", "JP"}, {"  Italy", "IT"}};
        for (const auto& nation : nations)
            for (const char* gender : {"   Male", "   Female"})
                QTest::newRow(
                    qPrintable(QString::fromLatin1(nation[0]).trimmed() + QString::fromLatin1(gender)))
                    << nation[0] << gender
                    << QStringLiteral("%1-%2-").arg(QLatin1String(nation[1]),
                                                    QLatin1String(gender).trimmed().left(1));
    }
    void everyNationAndGenderFindsAModelThatFinishTakes()
    {
        QFETCH(QString, nation);
        QFETCH(QString, gender);
        QFETCH(QString, idPrefix);
        Messages::Recorder recorder;
        CMainForm* form = theApp()->MainForm();
        CHumanDlg* page = form->HumanPage();
        QTest::mouseClick(form->NavPanel()->Button(StepHuman), Qt::LeftButton);
        QTRY_COMPARE(form->CurrentPage(), static_cast<QWidget*>(page));

        Click(page, nation);
        Click(page, gender);
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("QueryButton")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page->QueriesUnderWay(), 0, 20000);
        QVERIFY2(recorder.messages.isEmpty(), qPrintable(recorder.messages.value(0).text));
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("FinishButton")), Qt::LeftButton);
        QTRY_COMPARE(form->CurrentMode(), int(ModeNavigation));

        CSimulateData& data = theApp()->SimData();
        QVERIFY2(AnsiToWide(data.HumanModelId).startsWith(idPrefix), data.HumanModelId);
        QCOMPARE(data.HumanGender, gender.trimmed() == QLatin1String("Male") ? 0 : 1);
        QCOMPARE(AnsiToWide(data.HumanNation), nation.trimmed());
        QVERIFY(data.HumanSize[0] != '\0');
        QVERIFY(form->NavPanel()->StepShownComplete(StepHuman));

        const QString saved = m_folder.filePath(QStringLiteral("m.xml"));
        QVERIFY(data.SaveXML(QFile::encodeName(saved).constData()));
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray xml = file.readAll();
        QVERIFY(xml.contains("<HumanModelId>" + QByteArray(data.HumanModelId) + "</HumanModelId>"));
        QVERIFY(xml.contains("<HumanSize>" + QByteArray(data.HumanSize) + "</HumanSize>"));
    }

private:
    QTemporaryDir m_folder;
    webdb::WebDbProcess m_server;
};

TAVORA_APP_TEST_MAIN(HumanStepTest)
#include "HumanStepTest.moc"
