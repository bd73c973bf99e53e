// The human model page on a stand-in host with a case of its own: its start, the checks of the
// measurements, queries against the real tavora-webdb and against a server whose answers the
// test sets, what "Finish" stores, and the physiological data dialogs.
#include "pages/human/HumanDlg.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "pages/human/25NodeDlg.h"
#include "pages/human/PhyDlg.h"
#include "resources/Bitmaps.h"
#include "tests/pages/host/StandInHost.h"
#include "tests/webdb/AnswerServer.h"
#include "webdb/BundledServer.h"
#include "widgets/ComboListCtrl.h"
#include "widgets/Messages.h"
#include "widgets/TextConversion.h"

namespace {

constexpr int NarrowWidth = CHumanDlg::FullWidth - CHumanDlg::ResultAreaWidth;

// A case, its program folder and the page made on them.
struct PageFixture {
    explicit PageFixture(const QString& baseUrl)
    {
        state.SetBaseUrl(baseUrl);
        state.SetModuleDir(folder.path() + QLatin1Char('/'));
        page = std::make_unique<CHumanDlg>(state, host);
    }
    template <typename T> T* Find(const char* name) const { return page->findChild<T*>(QLatin1String(name)); }
    QString Box(const char* name) const { return Find<QLineEdit>(name)->text(); }
    bool WaitForQueries() const
    {
        return QTest::qWaitFor([this] { return page->QueriesUnderWay() == 0; }, 20000);
    }
    void Enter(const char* edit, const QString& text, bool inches = false)
    {
        Find<QLineEdit>(edit)->setText(text);
        QByteArray unit(edit);
        unit.replace("Edit", "Unit");
        Find<QComboBox>(unit.constData())->setCurrentIndex(inches ? 1 : 0);
    }

    QTemporaryDir folder;
    CAppState state;
    CStandInHost host;
    std::unique_ptr<CHumanDlg> page;
};

const QString ServerDown = QStringLiteral("http://127.0.0.1:9/");

QString Record(const QString& id)
{
    return id + QStringLiteral(",False,,China,A,170/88A,88,74,90.4,170,63.7,");
}

} // namespace

class HumanDlgTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QTemporaryDir* dir = new QTemporaryDir;
        m_catalogueDir.reset(dir);
        QVERIFY2(m_server.Start(qEnvironmentVariable("TAVORA_BIN_DIR") + QLatin1Char('/') +
                                    webdb::WebDbProgramName(),
                                dir->filePath(QStringLiteral("webdb.sqlite")), 0),
                 qPrintable(m_server.Error()));
    }

    void pageStartsNarrowWithTheDefaults()
    {
        PageFixture f(ServerDown);
        QCOMPARE(f.page->width(), NarrowWidth);
        QVERIFY(!f.page->ResultShown());
        QVERIFY(f.Find<QRadioButton>("MaleButton")->isChecked());
        QCOMPARE(f.page->AgeBand(), 0);
        QCOMPARE(f.page->NationIndex(), 1);
        for (const char* edit : {"BreastEdit", "WaistEdit", "HipEdit"})
            QCOMPARE(f.Find<QLineEdit>(edit)->text(), QStringLiteral("80"));
        for (const char* unit : {"BreastUnit", "WaistUnit", "HipUnit"})
            QCOMPARE(f.Find<QComboBox>(unit)->currentText(), QStringLiteral("cm"));
        QVERIFY(f.Find<QLabel>("QueryingText")->isHidden());

        auto figure = [&f] { return f.Find<QLabel>("Figure")->pixmap().toImage(); };
        QCOMPARE(figure(), TavoraBitmap(136).toImage());
        auto click = [&f](const char* name) {
            QRadioButton* radio = f.Find<QRadioButton>(name);
            QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
        };
        click("FemaleButton");
        QCOMPARE(figure(), TavoraBitmap(134).toImage());
        click("MaleButton");
        QCOMPARE(figure(), TavoraBitmap(136).toImage());
    }

    void measurementsAreCheckedBeforeAnyQuery_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("inches");
        QTest::addColumn<QString>("refusal"); // empty: accepted
        QTest::addColumn<double>("centimetres");
        const QString breastRange = QStringLiteral("请输入一个在 70 和 180 之间的数字。");
        const QString waistRange = QStringLiteral("请输入一个在 70 和 150 之间的数字。");
        QTest::newRow("waist 69") << "WaistEdit"
                                  << "69" << false << waistRange << 0.0;
        QTest::newRow("waist 70") << "WaistEdit"
                                  << "70" << false << "" << 70.0;
        QTest::newRow("hip 150") << "HipEdit"
                                 << "150" << false << "" << 150.0;
        QTest::newRow("hip 151") << "HipEdit"
                                 << "151" << false << waistRange << 0.0;
        QTest::newRow("breast 180") << "BreastEdit"
                                    << "180" << false << "" << 180.0;
        QTest::newRow("breast 181") << "BreastEdit"
                                    << "181" << false << breastRange << 0.0;
        QTest::newRow("not a number") << "WaistEdit"
                                      << "7O" << false << "请输入一个数字。" << 0.0;
        QTest::newRow("36 inch breast") << "BreastEdit"
                                        << "36" << true << "" << 36 * 2.54;
        QTest::newRow("27 inch waist")
            << "WaistEdit"
            << "27" << true << QStringLiteral("请输入一个在 27.56 和 59.05 之间的数字。") << 0.0;
    }
    void measurementsAreCheckedBeforeAnyQuery()
    {
        QFETCH(QString, edit);
        QFETCH(QString, text);
        QFETCH(bool, inches);
        QFETCH(QString, refusal);
        QFETCH(double, centimetres);
        Messages::Recorder recorder;
        PageFixture f(ServerDown);
        f.Enter(edit.toLatin1().constData(), text, inches);
        QTest::mouseClick(f.Find<QPushButton>("QueryButton"), Qt::LeftButton);
        QVERIFY(f.WaitForQueries());
        QVERIFY(!recorder.messages.isEmpty());
        if (!refusal.isEmpty()) {
            QCOMPARE(recorder.messages.size(), 1);
            QCOMPARE(recorder.messages[0].text, refusal);
            QVERIFY(f.Find<QPushButton>("QueryButton")->isEnabled());
            return;
        }
        // Accepted: the query went out and found no server.
        QCOMPARE(recorder.messages.last().text, QStringLiteral("服务器连接错误！"));
        const float member = edit == "BreastEdit"  ? f.page->Breast()
                             : edit == "WaistEdit" ? f.page->Waist()
                                                   : f.page->Hip();
        QCOMPARE(member, float(centimetres));
        QVERIFY(f.Find<QPushButton>("QueryButton")->isEnabled());
        QVERIFY(f.Find<QLabel>("QueryingText")->isHidden());
    }

    void theNationDecidesBetweenAgeAndSizeClass_data()
    {
        QTest::addColumn<int>("nation");
        QTest::addColumn<bool>("ageShown");
        QTest::newRow("China") << 0 << false;
        QTest::newRow("USA") << 1 << true;
        QTest::newRow("UK") << 2 << true;
        QTest::newRow("Japan") << 3 << false;
        QTest::newRow("Italy") << 4 << true;
    }
    void theNationDecidesBetweenAgeAndSizeClass()
    {
        QFETCH(int, nation);
        QFETCH(bool, ageShown);
        Messages::Recorder recorder;
        PageFixture f(ServerDown);
        for (QRadioButton* radio : f.page->findChildren<QRadioButton*>())
            if (radio->text() == QLatin1String(CHumanDlg::NationCaptions[nation]))
                radio->click();
        QCOMPARE(f.page->NationIndex(), nation);
        f.page->Query();
        QVERIFY(f.WaitForQueries());
        QCOMPARE(!f.Find<QLineEdit>("AgeBox")->isHidden(), ageShown);
        QCOMPARE(!f.Find<QLineEdit>("SizeClassBox")->isHidden(), !ageShown);
    }

    void aQueryFillsTheResultWidensOnceAndDrawsTheThumbnail()
    {
        Messages::Recorder recorder;
        PageFixture f(m_server.BaseUrl());
        f.page->Query();
        QVERIFY(f.Find<QLabel>("QueryingText")->isVisibleTo(f.page.get()));
        QVERIFY(!f.Find<QPushButton>("QueryButton")->isEnabled());
        QVERIFY(f.WaitForQueries());
        QVERIFY2(recorder.messages.isEmpty(), qPrintable(recorder.messages.value(0).text));

        const QString id = f.Box("ModelIdBox");
        QVERIFY(id.startsWith(QLatin1String("US-M-")));
        QCOMPARE(f.Box("GenderBox"), QStringLiteral("Male"));
        QCOMPARE(f.Box("NationBox"), QStringLiteral("USA"));
        QVERIFY(!f.Box("SizeBox").isEmpty());
        QCOMPARE(f.page->width(), CHumanDlg::FullWidth);
        QCOMPARE(AnsiToWide(f.state.SimData().HumanModelId), id);
        QCOMPARE(f.page->ModelImagePath(), f.state.ModuleDir() + QStringLiteral("ModelImage.bmp"));
        QVERIFY(QImage(f.page->ModelImagePath()).width() > 0);
        QLabel* frame = f.Find<QLabel>("ThumbnailFrame");
        QCOMPARE(frame->pixmap().height(), frame->contentsRect().height());
        QVERIFY(frame->pixmap().width() < frame->contentsRect().width());
        QVERIFY(f.Find<QLabel>("DownloadingText")->isHidden());
        QVERIFY(f.host.Requests.isEmpty()); // a query by measurements refreshes nothing

        f.Find<QRadioButton>("FemaleButton")->click();
        f.page->Query();
        QVERIFY(f.WaitForQueries());
        QCOMPARE(f.Box("GenderBox"), QStringLiteral("Female"));
        QCOMPARE(f.page->width(), CHumanDlg::FullWidth);
        QCOMPARE(AnsiToWide(f.state.SimData().HumanModelId), f.Box("ModelIdBox"));
    }

    void failedAnswersResetThePage_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("caption");
        QTest::newRow("empty") << "  "
                               << "Result form database is not correct!"
                               << "Warning";
        QTest::newRow("short")
            << "NoRecord"
            << "There is no record in the database, please change the query condition!NoRecord"
            << "Warning";
    }
    void failedAnswersResetThePage()
    {
        QFETCH(QString, answer);
        QFETCH(QString, message);
        QFETCH(QString, caption);
        AnswerServer server;
        server.ServeText(answer.toStdString());
        Messages::Recorder recorder;
        PageFixture f(QString::fromStdString(server.BaseUrl()));
        f.page->Query();
        QVERIFY(f.WaitForQueries());
        QCOMPARE(recorder.messages.size(), 1);
        QCOMPARE(recorder.messages[0].text, message);
        QCOMPARE(recorder.messages[0].caption, caption);
        QVERIFY(f.Find<QPushButton>("QueryButton")->isEnabled());
        QVERIFY(f.Find<QLabel>("QueryingText")->isHidden());
        QVERIFY(!f.page->ResultShown());
    }

    void aFailedThumbnailKeepsTheEarlierModel()
    {
        AnswerServer server;
        server.Serve([](const httplib::Request& req, httplib::Response& res) {
            if (req.path.find("Human_Item") != std::string::npos)
                res.set_content(Record(QStringLiteral("CN-M-170-88A")).toStdString(), "text/plain");
            else
                res.status = 404;
        });
        Messages::Recorder recorder;
        PageFixture f(QString::fromStdString(server.BaseUrl()));
        WideToAnsi(f.state.SimData().HumanModelId, QStringLiteral("EARLIER"));
        f.page->Query();
        QVERIFY(f.WaitForQueries());
        QCOMPARE(recorder.messages.size(), 1);
        QCOMPARE(recorder.messages[0].text, QStringLiteral("Download Images Failed!"));
        QCOMPARE(f.Box("ModelIdBox"), QStringLiteral("CN-M-170-88A"));
        QCOMPARE(AnsiToWide(f.state.SimData().HumanModelId), QStringLiteral("EARLIER"));
        QVERIFY(f.Find<QLabel>("ThumbnailFrame")->pixmap().isNull());
        QVERIFY(f.Find<QLabel>("DownloadingText")->isHidden());

        // "Finish" still stores the identifier shown.
        f.page->Finish();
        QCOMPARE(AnsiToWide(f.state.SimData().HumanModelId), QStringLiteral("CN-M-170-88A"));
        QCOMPARE(AnsiToWide(f.state.SimData().HumanSize), QStringLiteral("170/88A"));
        QCOMPARE(AnsiToWide(f.state.SimData().HumanSizeClass), QStringLiteral("A"));
        QCOMPARE(AnsiToWide(f.state.SimData().HumanNation), QStringLiteral("China"));
        QCOMPARE(f.state.SimData().HumanGender, 0);
        QCOMPARE(f.host.Requests,
                 (QStringList{QStringLiteral("Refresh(%1)").arg(int(RefreshStep::StepStatus)),
                              QStringLiteral("Refresh(%1)").arg(int(RefreshStep::GarmentRefresh)),
                              "ShowPage(0, null)"}));
    }

    void finishWithoutAModelStays()
    {
        Messages::Recorder recorder;
        PageFixture f(ServerDown);
        WideToAnsi(f.state.SimData().HumanModelId, QStringLiteral("EARLIER"));
        f.page->Finish();
        QCOMPARE(f.state.SimData().HumanModelId[0], '\0');
        QCOMPARE(recorder.messages.size(), 1);
        QCOMPARE(recorder.messages[0].text, QStringLiteral("You must choose a model!"));
        QVERIFY(f.host.Requests.isEmpty());

        QTest::mouseClick(f.Find<QPushButton>("CancelButton"), Qt::LeftButton);
        QCOMPARE(f.host.Requests, QStringList{"ShowPage(0, null)"});
    }

    void theBackgroundRefreshQueriesByTheStoredModel()
    {
        Messages::Recorder recorder;
        PageFixture f(m_server.BaseUrl());
        QVERIFY(f.page->StartRequeryHumanModel()); // no model: nothing to do
        QCOMPARE(f.page->QueriesUnderWay(), 0);

        f.page->Query();
        QVERIFY(f.WaitForQueries());
        const QString id = f.Box("ModelIdBox");
        f.Find<QRadioButton>("FemaleButton")->click();
        PageFixture g(m_server.BaseUrl());
        WideToAnsi(g.state.SimData().HumanModelId, id);
        QVERIFY(g.page->StartRequeryHumanModel());
        QVERIFY(g.WaitForQueries());
        QCOMPARE(g.Box("ModelIdBox"), id);
        QCOMPARE(g.host.Requests, QStringList{"RefreshPages(4, one)"});
        QVERIFY(recorder.messages.isEmpty());
    }

    void aRefreshAndAQueryAtOnceLeaveOneAnswer()
    {
        Messages::Recorder recorder;
        PageFixture f(m_server.BaseUrl());
        f.page->Query();
        QVERIFY(f.WaitForQueries());
        const QString male = f.Box("ModelIdBox");
        f.Find<QRadioButton>("FemaleButton")->click();
        for (int round = 0; round < 5; ++round) {
            WideToAnsi(f.state.SimData().HumanModelId, male);
            QVERIFY(f.page->StartRequeryHumanModel());
            f.page->Query();
            QVERIFY(f.WaitForQueries());
            const QString shown = f.Box("ModelIdBox");
            QCOMPARE(AnsiToWide(f.state.SimData().HumanModelId), shown);
            QCOMPARE(f.Box("GenderBox"), shown.contains(QLatin1String("-M-")) ? QStringLiteral("Male")
                                                                              : QStringLiteral("Female"));
            QVERIFY(QImage(f.page->ModelImagePath()).width() > 0);
        }
        QVERIFY(recorder.messages.isEmpty());
        // No download is left behind.
        QCOMPARE(QDir(f.state.ModuleDir()).entryList(QDir::Files), QStringList{"ModelImage.bmp"});
    }

    void nodeTablesShowTheModelsValues_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QStringList>("firstRow");
        QTest::addColumn<QString>("blood");
        QTest::addColumn<bool>("bloodEditable");
        QTest::newRow("heat capacitance")
            << 1 << 7 << QStringList{"Core", "2.57", "11.44", "1.63", "0.16", "4.93", "0.27"} << "2.6"
            << true;
        QTest::newRow("set points") << 2 << 7 << QStringList{"Core",  "36.96", "36.89", "35.53",
                                                             "35.41", "35.81", "35.14"}
                                    << "36.71" << true;
        QTest::newRow("body temperature")
            << 3 << 7 << QStringList{"Core", "36.96", "36.89", "35.53", "35.41", "35.81", "35.14"} << "36.71"
            << true;
        QTest::newRow("surface areas")
            << 8 << 6 << QStringList{"0.1326", "0.6804", "0.2536", "0.0946", "0.5966", "0.1299"} << "0"
            << false;
        QTest::newRow("shivering") << 15 << 6 << QStringList{"0.02", "0.85", "0.05", "0", "0.07", "0"} << "0"
                                   << false;
    }
    void nodeTablesShowTheModelsValues()
    {
        QFETCH(int, kind);
        QFETCH(int, columns);
        QFETCH(QStringList, firstRow);
        QFETCH(QString, blood);
        QFETCH(bool, bloodEditable);
        C25NodeDlg dialog;
        dialog.NodeTableKind = kind;
        dialog.show();
        CComboListCtrl* table = dialog.NodeTable();
        QCOMPARE(table->columnCount(), columns);
        QCOMPARE(table->GetItemCount(), columns == 7 ? 4 : 1);
        QStringList row;
        for (int c = 0; c < columns; ++c)
            row << table->GetItemText(0, c);
        QCOMPARE(row, firstRow);
        QCOMPARE(dialog.BloodBox()->text(), blood);
        QCOMPARE(!dialog.BloodBox()->isReadOnly(), bloodEditable);
        const int segmentColumn = columns == 7 ? 1 : 0;
        QCOMPARE(table->horizontalHeaderItem(segmentColumn + 2)->text(), QStringLiteral("Arms"));
        QCOMPARE(table->horizontalHeaderItem(segmentColumn + 4)->text(), QStringLiteral("Legs"));
        if (columns == 7)
            QCOMPARE(table->GetItemText(3, 0), QStringLiteral("Skin"));
    }

    void bloodIsCheckedOnOk_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("as opened") << "2.6"
                                   << "";
        QTest::newRow("100") << "100"
                             << "";
        QTest::newRow("101") << "101"
                             << "请输入一个在 0 和 100 之间的数字。";
        QTest::newRow("text") << "warm"
                              << "请输入一个数字。";
    }
    void bloodIsCheckedOnOk()
    {
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        Messages::Recorder recorder;
        C25NodeDlg dialog;
        dialog.NodeTableKind = 1;
        dialog.show();
        dialog.BloodBox()->setText(text);
        QTest::mouseClick(dialog.findChild<QPushButton*>("OkButton"), Qt::LeftButton);
        if (refusal.isEmpty()) {
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(dialog.BloodValue, text.toDouble());
            QVERIFY(recorder.messages.isEmpty());
        } else {
            QVERIFY(dialog.isVisible());
            QCOMPARE(recorder.messages.size(), 1);
            QCOMPARE(recorder.messages[0].text, refusal);
        }
    }

    void defaultRestoresTheCoefficients()
    {
        CPhyDlg dialog;
        const auto& boxes = dialog.CoefficientBoxes();
        QCOMPARE(int(boxes.size()), 13);
        QCOMPARE(boxes[0]->text(), QStringLiteral("372"));
        QCOMPARE(boxes[6]->text(), QStringLiteral("333.3"));
        QCOMPARE(boxes[12]->text(), QStringLiteral("13"));
        boxes[0]->setText(QStringLiteral("400"));
        boxes[12]->setText(QString());
        QTest::mouseClick(dialog.findChild<QPushButton*>("DefaultButton"), Qt::LeftButton);
        QCOMPARE(boxes[0]->text(), QStringLiteral("372"));
        QCOMPARE(boxes[12]->text(), QStringLiteral("13"));
        CPhyDlg reopened;
        QCOMPARE(reopened.CoefficientBoxes()[0]->text(), QStringLiteral("372"));
    }

private:
    webdb::WebDbProcess m_server;
    std::unique_ptr<QTemporaryDir> m_catalogueDir;
};

QTEST_MAIN(HumanDlgTest)
#include "HumanDlgTest.moc"
