// The garment page, its fitting panels and the garment segment page on a stand-in host with a
// case of their own: loads against the real tavora-webdb and against a server whose answers the
// test sets, the chosen list, the segment table's rules, and what the two "Finish" buttons store.
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>

#include "DialogDriver.h"
#include "model/WornGarments.h"
#include "pages/garments/GarmentDefineDlg.h"
#include "pages/garments/GarmentDlg.h"
#include "pages/garments/GarmentPicDlg.h"
#include "pages/garments/GarmentSegDlg.h"
#include "pages/garments/PictureFrame.h"
#include "tests/pages/host/StandInHost.h"
#include "tests/webdb/AnswerServer.h"
#include "webdb/BundledServer.h"
#include "webdb/WebClient.h"
#include "webdb/WebRequests.h"
#include "widgets/ComboListCtrl.h"
#include "widgets/Messages.h"
#include "widgets/TextConversion.h"
#include "widgets/Thumbnail.h"

using namespace DialogDriver;

namespace {

struct Body {
    int Gender;
    const char* Nation;
    const char* SizeClass;
    const char* Size;
};
// Models of the bundled catalogue: 17 garments for women, 15 for men.
constexpr Body ChineseWoman{1, "China", "A", "160/84A"};
constexpr Body ChineseMan{0, "China", "A", "170/88A"};

// A case, its program folder and the garment page made on them.
struct PageFixture {
    explicit PageFixture(const QString& baseUrl)
    {
        state.SetBaseUrl(baseUrl);
        state.SetModuleDir(folder.path() + QLatin1Char('/'));
        page = std::make_unique<CGarmentDlg>(state, host);
        page->setObjectName(QStringLiteral("GarmentPage"));
    }
    void Dress(const Body& body)
    {
        CSimulateData& data = state.SimData();
        WideToAnsi(data.HumanModelId, QStringLiteral("model-%1").arg(body.Size));
        data.HumanGender = body.Gender;
        WideToAnsi(data.HumanNation, QLatin1String(body.Nation));
        WideToAnsi(data.HumanSizeClass, QLatin1String(body.SizeClass));
        WideToAnsi(data.HumanSize, QLatin1String(body.Size));
    }
    bool Load()
    {
        page->StartLoadGarmentImages();
        return QTest::qWaitFor([this] { return page->QueriesUnderWay() == 0; }, 20000);
    }
    QString Image(int k) const { return folder.filePath(QStringLiteral("image%1.bmp").arg(k)); }
    template <typename T> T* Find(const char* name) const { return page->findChild<T*>(QLatin1String(name)); }

    Messages::Recorder quiet; // no message waits for a click; a test's own recorder comes later
    QTemporaryDir folder;
    CAppState state;
    CStandInHost host;
    std::unique_ptr<CGarmentDlg> page;
};

QByteArray Png(QColor colour, QSize size = QSize(300, 180))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Serves a garment list for every size: "P1,N1;P2,N2;..." with as many records as the size's
// number, and a picture of its own colour for each product (none for products in missing).
void ServeGarmentLists(AnswerServer& server, std::vector<std::string> missing = {})
{
    server.Serve([missing](const httplib::Request& req, httplib::Response& res) {
        if (req.path.find("Garment-image") != std::string::npos) {
            std::string list;
            for (int k = 1; k <= std::stoi(req.get_param_value("size")); ++k)
                list += "P" + std::to_string(k) + ",N" + std::to_string(k) + ";";
            res.set_content(list, "text/plain");
        } else if (req.path.find("Picture") != std::string::npos) {
            const std::string product = req.get_param_value("productID");
            if (std::find(missing.begin(), missing.end(), product) != missing.end()) {
                res.status = 404;
                return;
            }
            const QByteArray png = Png(QColor::fromHsv((std::stoi(product.substr(1)) * 40) % 360, 255, 255));
            res.set_content(png.toStdString(), "image/png");
        } else {
            res.status = 404;
        }
    });
}

// The page on a server of garment lists (ServeGarmentLists), dressed in a size of records.
struct ListedPage {
    explicit ListedPage(int records, std::vector<std::string> missing = {})
    {
        ServeGarmentLists(server, std::move(missing));
        f = std::make_unique<PageFixture>(QString::fromStdString(server.BaseUrl()));
        DressInSize(records);
    }
    void DressInSize(int records)
    {
        size = std::to_string(records);
        f->Dress({0, "China", "A", size.c_str()});
    }
    AnswerServer server;
    std::string size;
    std::unique_ptr<PageFixture> f;
};

QImage ListImage(QListWidget* list, int row)
{
    return list->item(row)
        ->icon()
        .pixmap(CGarmentDlg::ThumbnailWidth, CGarmentDlg::ThumbnailHeight)
        .toImage();
}

// A case with five fabrics and the garments A (Shell 0, Lining 1) and B (Shell 2, InnerLayer 3,
// Lining 4), two stages with boundary records.
void AddGarments(CSimulateData& data)
{
    for (int i = 0; i < 5; ++i) {
        auto fabric = std::make_unique<FabricType>();
        std::snprintf(fabric->Name, sizeof fabric->Name, "Fabric%d", i + 1);
        fabric->Thickness = 0.05;
        data.Fabrics.push_back(std::move(fabric));
    }
    auto a = std::make_unique<GarmentType>();
    std::strcpy(a->Name, "A");
    a->FabricIndices = {0, 1};
    a->Air = std::make_shared<AirPropertyType>();
    a->GarmentWord1 = 7;
    auto b = std::make_unique<GarmentType>();
    std::strcpy(b->Name, "B");
    b->FabricIndices = {2, 3, 4};
    b->Air = std::make_shared<AirPropertyType>();
    b->HeatingOn = true;
    data.Garments.push_back(std::move(a));
    data.Garments.push_back(std::move(b));
    for (int i = 0; i < 2; ++i) {
        data.Stages.push_back(std::make_unique<StageType>());
        for (auto& segment : data.SegmentBoundaries)
            segment.push_back(SegmentBoundaryType{});
    }
}

GarmentCoverType* AddCover(CSimulateData& data, int image,
                           std::initializer_list<std::pair<int, const char*>> worn, double ratio = 0.5)
{
    auto cover = std::make_unique<GarmentCoverType>();
    cover->ImageIndex = image;
    for (const auto& [segment, name] : worn) {
        cover->CoverRatio[segment] = ratio;
        std::strcpy(cover->SegmentGarment[segment], name);
    }
    data.GarmentCovers.push_back(std::move(cover));
    return data.GarmentCovers.back().get();
}

std::vector<int32_t> LayerFabrics(const SegmentBoundaryType& boundary)
{
    std::vector<int32_t> fabrics;
    for (const LayerBoundaryType& layer : boundary.Layers)
        fabrics.push_back(layer.FabricIndex);
    return fabrics;
}

// Cover ratios and pictures of one garment number from a server whose ratio answer is given.
void ServeCoverAnswer(AnswerServer& server, const std::string& ratios)
{
    server.Serve([ratios](const httplib::Request& req, httplib::Response& res) {
        if (req.has_param("garmentNo"))
            res.set_content(ratios, "text/plain");
        else
            res.set_content(Png(Qt::darkCyan, QSize(160, 80)).toStdString(), "image/png");
    });
}

QStringList Column(CComboListCtrl* table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->GetItemCount(); ++row)
        texts << table->GetItemText(row, column);
    return texts;
}

} // namespace

class GarmentPagesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_catalogueDir = std::make_unique<QTemporaryDir>();
        QVERIFY2(m_server.Start(qEnvironmentVariable("TAVORA_BIN_DIR") + QLatin1Char('/') +
                                    webdb::WebDbProgramName(),
                                m_catalogueDir->filePath(QStringLiteral("webdb.sqlite")), 0),
                 qPrintable(m_server.Error()));
    }

    void picturesAreDrawnByIntegerQuotients_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QSize>("drawn");
        QTest::newRow("same quotient: full width") << QSize(300, 180) << QSize(200, 120) << QSize(200, 120);
        QTest::newRow("tall in tall: 0 < 0 is false")
            << QSize(180, 360) << QSize(200, 380) << QSize(200, 400);
        QTest::newRow("narrower: full height") << QSize(100, 300) << QSize(400, 100) << QSize(33, 100);
        QTest::newRow("2.5 against 2: truncated equal")
            << QSize(250, 100) << QSize(200, 100) << QSize(200, 80);
        QTest::newRow("2.99 against 3") << QSize(299, 100) << QSize(300, 100) << QSize(299, 100);
        QTest::newRow("empty picture") << QSize(0, 0) << QSize(300, 100) << QSize();
    }
    void picturesAreDrawnByIntegerQuotients()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, frame);
        QFETCH(QSize, drawn);
        QCOMPARE(DrawnPictureSize(picture, frame), drawn);
    }

    void loadShowsTheDatabasesPicturesInAnswerOrder()
    {
        PageFixture f(m_server.BaseUrl());
        QCOMPARE(f.page->LinkText(), QStringLiteral("Please define human model first! "));
        f.Dress(ChineseWoman);
        QVERIFY(f.Load());
        const webdb::GarmentImageTable& table = f.state.GarmentImages();
        QCOMPARE(table.GarmentImageCount, 17);
        QCOMPARE(f.page->GarmentList()->count(), 17);
        QCOMPARE(f.page->LinkText(), QString());
        for (int k = 1; k <= 17; ++k) {
            // Each file holds the picture of its record, and each item shows its file.
            const QString fresh = f.folder.filePath(QStringLiteral("fresh.png"));
            QVERIFY(webdb::DownloadFile(
                m_server.BaseUrl() + webdb::GarmentPicturePath(table.GarmentProductIds[k - 1]), fresh));
            QFile file(f.Image(k)), expected(fresh);
            QVERIFY(file.open(QIODevice::ReadOnly) && expected.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), expected.readAll());
            QPixmap thumbnail = MakeThumbnail(f.Image(k), f.page.get(), 200, 120);
            QCOMPARE(ListImage(f.page->GarmentList(), k - 1).size(), thumbnail.size());
        }
        QVERIFY(ListImage(f.page->GarmentList(), 0) != ListImage(f.page->GarmentList(), 1));

        // A man has fewer garments: exactly his are shown.
        f.Dress(ChineseMan);
        QVERIFY(f.Load());
        QCOMPARE(table.GarmentImageCount, 15);
        QCOMPARE(f.page->GarmentList()->count(), 15);
        QCOMPARE(table.GarmentProductIds[0], QStringLiteral("UPT-CN-M-170-88A"));
    }

    void theSameCriteriaSendNothing()
    {
        ListedPage listed(3);
        PageFixture& f = *listed.f;
        AnswerServer& server = listed.server;
        QVERIFY(f.Load());
        const std::size_t sent = server.Targets().size();
        QCOMPARE(sent, std::size_t(4)); // the list and three pictures
        // Loads started together: only the first goes on.
        listed.DressInSize(2);
        f.page->StartLoadGarmentImages();
        f.page->StartLoadGarmentImages();
        QVERIFY(f.Load());
        QCOMPARE(server.Targets().size(), sent + 3);
        QCOMPARE(f.page->GarmentList()->count(), 2);
        // Neither a failed load is made again.
        listed.DressInSize(0);
        Messages::Recorder recorder;
        QVERIFY(f.Load());
        QVERIFY(f.Load());
        QCOMPARE(server.Targets().size(), sent + 4);
    }

    void thumbnailsFollowTheAnswerOrder()
    {
        ListedPage listed(3);
        PageFixture& f = *listed.f;
        QVERIFY(f.Load());
        for (int k = 1; k <= 3; ++k) {
            const QImage shown = ListImage(f.page->GarmentList(), k - 1);
            const QColor colour = QColor::fromHsv((k * 40) % 360, 255, 255);
            QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2).rgb(), colour.rgb());
        }
    }

    void aFailedPictureLeavesTheListAsItWas()
    {
        ListedPage listed(2, {"P3"});
        PageFixture& f = *listed.f;
        QVERIFY(f.Load());
        const QImage first = ListImage(f.page->GarmentList(), 0);
        Messages::Recorder recorder;
        listed.DressInSize(4);
        QVERIFY(f.Load());
        QCOMPARE(recorder.messages.size(), 1);
        QCOMPARE(recorder.messages[0].text, QStringLiteral("Download Images Failed!"));
        QCOMPARE(f.page->GarmentList()->count(), 2);
        QCOMPARE(f.state.GarmentImages().GarmentImageCount, 2);
        QCOMPARE(ListImage(f.page->GarmentList(), 0), first);
        // The loading stopped at the failed picture.
        QVERIFY(!QFile::exists(f.Image(4)));
    }

    void answersWithoutGarments_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("link");
        QTest::newRow("8 characters")
            << "NoRecord"
            << "There is no corresponding garment to the human ID, please select the "
               "human model again from the database!"
            << "";
        QTest::newRow("no record") << "P1,N1 without end"
                                   << ""
                                   << "There isn't garments in the database in this size!";
    }
    void answersWithoutGarments()
    {
        QFETCH(QString, answer);
        QFETCH(QString, message);
        QFETCH(QString, link);
        AnswerServer server;
        server.ServeText(answer.toStdString());
        PageFixture f(QString::fromStdString(server.BaseUrl()));
        f.Dress(ChineseMan);
        Messages::Recorder recorder;
        QVERIFY(f.Load());
        QCOMPARE(recorder.messages.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(recorder.messages[0].text, message);
        QCOMPARE(f.page->LinkText(),
                 link.isEmpty() ? QStringLiteral("Please define human model first! ") : link);
        QCOMPARE(f.page->GarmentList()->count(), 0);
    }

    void noHumanModelSendsNothing()
    {
        ListedPage listed(0);
        PageFixture& f = *listed.f;
        AnswerServer& server = listed.server;
        f.state.SimData().HumanModelId[0] = '\0';
        QVERIFY(f.Load());
        QCOMPARE(f.page->LinkText(), QStringLiteral("please define Human model first!"));
        QVERIFY(server.Targets().empty());
        emit f.Find<QLabel>("HumanLink")->linkActivated(QStringLiteral("#"));
        QCOMPARE(f.host.Requests, QStringList{"ShowPage(0, null)"});
    }

    void chosenListStacksPanelsAndDeleteRestacks()
    {
        ListedPage listed(5);
        PageFixture& f = *listed.f;
        QVERIFY(f.Load());
        f.page->show();
        Messages::Recorder recorder;
        f.Find<QPushButton>("AddButton")->click();
        QCOMPARE(recorder.messages.size(), 1);
        QCOMPARE(recorder.messages[0].text, QStringLiteral("Select the garement first!"));
        QCOMPARE(recorder.messages[0].caption, QStringLiteral("Warning"));
        QVERIFY(f.page->FittingPanels().empty());

        for (int row : {2, 0, 4}) {
            f.page->GarmentList()->setCurrentRow(row);
            f.Find<QPushButton>("AddButton")->click();
        }
        const auto& panels = f.page->FittingPanels();
        QCOMPARE(panels.size(), std::size_t(3));
        QCOMPARE(QRect(panels[2]->mapTo(f.page.get(), QPoint()), panels[2]->size()),
                 QRect(430, 365, 400, 150));
        QCOMPARE(panels[2]->FrameText(), QStringLiteral("3"));
        QCOMPARE(panels[0]->PicturePath(), f.Image(3));
        QCOMPARE(panels[0]->PictureIndex(), 2);
        QCOMPARE(panels[0]->FittingChoice(), int(CGarmentPicDlg::LooseFit));
        QVERIFY(panels[0]->findChild<QRadioButton*>("Fitting0")->isChecked());
        const CSimulateData& data = f.state.SimData();
        QCOMPARE(data.ChosenProductCount, 3);
        QCOMPARE(QByteArray(data.ChosenProductIds[1]), QByteArray("P1"));

        // The middle one goes: the others close up and are numbered anew.
        CGarmentPicDlg* last = panels[2];
        QTest::mouseClick(panels[1], Qt::LeftButton, {}, QPoint(5, 75));
        f.Find<QPushButton>("DeleteButton")->click();
        QCOMPARE(panels.size(), std::size_t(2));
        QCOMPARE(panels[1], last);
        QCOMPARE(last->mapTo(f.page.get(), QPoint()), QPoint(430, 205));
        QCOMPARE(last->FrameText(), QStringLiteral("2"));
        QCOMPARE(data.ChosenProductCount, 2);
        QCOMPARE(QByteArray(data.ChosenProductIds[1]), QByteArray("P5"));
        QCOMPARE(QByteArray(data.ChosenProductIds[2]), QByteArray(""));
        QCOMPARE(recorder.messages.size(), 1);
    }

    void aLongChosenListScrolls()
    {
        ListedPage listed(2);
        PageFixture& f = *listed.f;
        QVERIFY(f.Load());
        f.page->show();
        for (int k = 0; k < 5; ++k)
            f.page->AddGarment(k % 2);
        auto* area = f.Find<QScrollArea>("ChosenList");
        QVERIFY(area);
        const QRect visible(area->mapTo(f.page.get(), QPoint()), area->viewport()->size());
        CGarmentPicDlg* fifth = f.page->FittingPanels()[4];
        const auto shown = [&] { return QRect(fifth->mapTo(f.page.get(), QPoint()), fifth->size()); };
        QVERIFY(!visible.contains(shown()));
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        QVERIFY(visible.contains(shown()));
    }

    void deleteTakesTheCoverOfThePicture()
    {
        ListedPage listed(3);
        PageFixture& f = *listed.f;
        QVERIFY(f.Load());
        CSimulateData& data = f.state.SimData();
        AddCover(data, 1, {{SegmentTrunk, "A"}});
        f.page->AddGarment(1);
        f.page->AddGarment(1);
        f.page->ChoosePanel(f.page->FittingPanels()[0]);
        f.page->DeleteChosen();
        QCOMPARE(data.GarmentCovers.size(), std::size_t(1)); // still shown by the other panel
        f.page->ChoosePanel(f.page->FittingPanels()[0]);
        f.page->DeleteChosen();
        QVERIFY(data.GarmentCovers.empty());
        QCOMPARE(data.ChosenProductCount, 0);
    }

    void aLoadRestoresThePanelsOfTheCovers()
    {
        ListedPage listed(5);
        PageFixture& f = *listed.f;
        QVERIFY(f.Load());
        f.page->AddGarment(0);
        CSimulateData& data = f.state.SimData();
        AddCover(data, 3, {{SegmentTrunk, "A"}});
        AddCover(data, 1, {{SegmentLeg, "B"}});
        AddCover(data, 9, {{SegmentLeg, "B"}}); // not a picture of this list
        listed.DressInSize(4);
        QVERIFY(f.Load());
        f.page->show(); // laid out as on the screen
        const auto& panels = f.page->FittingPanels();
        QCOMPARE(panels.size(), std::size_t(2));
        QCOMPARE(panels[0]->PictureIndex(), 3);
        QCOMPARE(panels[1]->PictureIndex(), 1);
        QCOMPARE(panels[1]->mapTo(f.page.get(), QPoint()), QPoint(430, 205));
        QCOMPARE(data.ChosenProductCount, 2);
        QCOMPARE(QByteArray(data.ChosenProductIds[0]), QByteArray("P4"));
    }

    void theChosenListEndsAtAHundred()
    {
        ListedPage listed(2);
        PageFixture& f = *listed.f;
        QVERIFY(f.Load());
        f.state.SimData().ChosenProductCount = CGarmentDlg::MaxChosen;
        Messages::Recorder recorder;
        f.page->AddGarment(0);
        QCOMPARE(recorder.messages.size(), 1);
        QCOMPARE(recorder.messages[0].caption, QStringLiteral("Warning"));
        QVERIFY(f.page->FittingPanels().empty());
        QCOMPARE(f.state.SimData().ChosenProductCount, CGarmentDlg::MaxChosen);
    }

    void finishCombinesTheGarmentsOfEachSegment()
    {
        PageFixture f(QStringLiteral("http://127.0.0.1:9/"));
        CSimulateData& data = f.state.SimData();
        AddGarments(data);
        AddCover(data, 0, {{SegmentTrunk, "A"}, {SegmentArm, "A"}, {SegmentHead, "Z"}});
        AddCover(data, 1, {{SegmentTrunk, "B"}, {SegmentArm, "B"}, {SegmentLeg, "B"}});
        data.GarmentCovers[1]->CoverRatio[SegmentFoot] = 0; // named, not covered
        std::strcpy(data.GarmentCovers[1]->SegmentGarment[SegmentFoot], "A");
        const auto combinations = SegmentCombinations(data);
        QCOMPARE(combinations[SegmentTrunk], std::string("A;B;"));
        QCOMPARE(combinations[SegmentLeg], std::string("B;"));
        QCOMPARE(combinations[SegmentFoot], std::string());

        for (int press = 0; press < 2; ++press) {
            f.Find<QPushButton>("FinishButton")->click();
            QCOMPARE(data.WornGarments.size(), std::size_t(3));
            const GarmentType& trunk = *data.WornGarments[1];
            QCOMPARE(QByteArray(trunk.Name), QByteArray("NewGarment1"));
            // From the skin: A's lining and shell, then B's lining, inner layer and shell.
            QCOMPARE(trunk.FabricIndices, (std::vector<int32_t>{1, 0, 4, 3, 2}));
            QCOMPARE(trunk.Air, data.Garments[1]->Air); // shared, the later garment's
            QCOMPARE(trunk.GarmentWord1, 0);
            QVERIFY(trunk.HeatingOn);
            QCOMPARE(QByteArray(data.WornGarments[0]->Name), QByteArray("NewGarment0"));
            QVERIFY(data.WornGarments[0]->FabricIndices.empty()); // "Z" is no garment
            QCOMPARE(data.WornGarments[2]->FabricIndices, (std::vector<int32_t>{4, 3, 2}));
            for (const auto& stage : data.Stages) {
                QCOMPARE(stage->SegmentWornGarment, (std::array<int32_t, 6>{0, 1, 1, -1, 2, -1}));
                QCOMPARE(stage->SegmentMicroclimate[SegmentTrunk], std::vector<double>(6, 0.1));
                QCOMPARE(stage->SegmentMicroclimate[SegmentLeg], std::vector<double>(4, 0.1));
                QVERIFY(stage->SegmentMicroclimate[SegmentHand].empty());
                QVERIFY(stage->SegmentMicroclimate[SegmentFoot].empty());
            }
            for (int i = 0; i < 2; ++i) {
                QCOMPARE(LayerFabrics(data.SegmentBoundaries[SegmentArm][i]),
                         (std::vector<int32_t>{1, 0, 4, 3, 2}));
                QVERIFY(data.SegmentBoundaries[SegmentFoot][i].Layers.empty());
            }
        }
        const LayerBoundaryType& layer = data.SegmentBoundaries[SegmentTrunk][1].Layers[0];
        QVERIFY(!layer.InnerContact && !layer.OuterContact);
        QCOMPARE(layer.HeatTransferInner, 13.7);
        QCOMPARE(layer.HeatTransferOuter, 13.7);
        QCOMPARE(layer.MassTransferInner, 0.019359);
        QCOMPARE(layer.MassTransferOuter, 0.019359);
        QCOMPARE(layer.EvaporationCoefficient, 13.7);
        QCOMPARE(layer.MassPumpingRatio, 0.0f);
        QCOMPARE(layer.HeatPumpingRatio, 0.0f);
        QCOMPARE(f.host.Requests, (QStringList{"ShowPage(0, null)", "ShowPage(0, null)"}));
    }

    void finishWithoutGarmentsKeepsTheWornGarments()
    {
        PageFixture f(QStringLiteral("http://127.0.0.1:9/"));
        CSimulateData& data = f.state.SimData();
        data.Stages.push_back(std::make_unique<StageType>());
        data.Stages[0]->SegmentWornGarment = {0, 0, 0, 0, 0, 0};
        data.WornGarments.push_back(std::make_unique<GarmentType>());
        AddCover(data, 0, {{SegmentTrunk, "A"}});
        f.page->Finish();
        QCOMPARE(data.WornGarments.size(), std::size_t(1));
        QCOMPARE(data.Stages[0]->SegmentWornGarment, (std::array<int32_t, 6>{-1, -1, -1, -1, -1, -1}));
    }

    void coverRatiosFillTheRowsInSegmentOrder_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("failed");
        QTest::newRow("six and ;") << "0.9,0.8,0.1,0.7,0.2,0.3;"
                                   << QStringList{"90", "80", "70", "20", "10", "30"} << false;
        QTest::newRow("no ;") << "0.9,0.8,0.1,0.7,0.2,0.3" << QStringList{"0", "0", "0", "0", "0", "0"}
                              << true;
        QTest::newRow("five") << "0.9,0.8,0.1,0.7,0.2;" << QStringList{"0", "0", "0", "0", "0", "0"} << true;
    }
    void coverRatiosFillTheRowsInSegmentOrder()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, shown);
        QFETCH(bool, failed);
        AnswerServer server;
        ServeCoverAnswer(server, answer.toStdString());
        PageFixture f(QString::fromStdString(server.BaseUrl()));
        Messages::Recorder recorder;
        CGarmentSegDlg page(f.state, f.host, f.page.get(), QStringLiteral("G7"), 2);
        page.LoadPage();
        CComboListCtrl* table = page.Table();
        QCOMPARE(Column(table, CGarmentSegDlg::RatioColumn), shown);
        QCOMPARE(Column(table, CGarmentSegDlg::PositionColumn),
                 (QStringList{"Head ", "Trunk", "Arms", "Hands", "Legs", "Feet"}));
        QCOMPARE(recorder.messages.size(), failed ? 1 : 0);
        if (failed) {
            QCOMPARE(recorder.messages[0].text,
                     QStringLiteral("The Cover Ratio is not downloaded successfully!"));
            QCOMPARE(recorder.messages[0].caption, QStringLiteral("Error"));
        }
        // The garment picture, then P1 to P6 by their keys, then the ratios.
        const auto targets = server.Targets();
        QCOMPARE(targets.size(), std::size_t(8));
        QCOMPARE(targets[0], std::string("/Interface/garment_pic.aspx?garmentNo1=G7"));
        QCOMPARE(targets[3], std::string("/Interface/garment_pic.aspx?garmentNo4=G7"));
        QCOMPARE(targets[7], std::string("/Interface/garment_pic.aspx?garmentNo=G7"));
        const QImage row = table->item(0, 0)->data(Qt::DecorationRole).value<QPixmap>().toImage();
        QCOMPARE(row.size(), QSize(160, 80));
        QVERIFY(!page.RecordStored());
        QCOMPARE(page.Record()->ImageIndex, 2);
    }

    void aStoredRecordIsShownAndFetchesNoRatios()
    {
        AnswerServer server;
        ServeCoverAnswer(server, "0.9,0.8,0.1,0.7,0.2,0.3;");
        PageFixture f(QString::fromStdString(server.BaseUrl()));
        CSimulateData& data = f.state.SimData();
        AddGarments(data);
        webdb::GarmentImageTable& images = f.state.GarmentImages();
        images.GarmentImageCount = 2;
        images.GarmentProductIds[1] = QStringLiteral(" P2 ");
        images.GarmentNumbers[1] = QStringLiteral("G2");
        GarmentCoverType* cover = AddCover(data, 1, {{SegmentTrunk, "A"}}, 0.855);
        std::strcpy(cover->ShellFabric, "Fabric1");
        std::strcpy(cover->LiningFabric, "Fabric2");
        f.page->AddGarment(1);
        QCOMPARE(QByteArray(data.ChosenProductIds[0]), QByteArray("P2"));
        CGarmentPicDlg* panel = f.page->FittingPanels()[0];
        panel->findChild<QPushButton*>("DefineButton")->click();
        CGarmentSegDlg* page = panel->SegmentPage();
        QVERIFY(page);
        QCOMPARE(f.host.Requests.last(), QStringLiteral("ShowPage(2, GarmentSegPage)"));
        for (const std::string& target : server.Targets())
            QVERIFY2(target.find("garmentNo=") == std::string::npos, target.c_str());
        CComboListCtrl* table = page->Table();
        QCOMPARE(Column(table, CGarmentSegDlg::RatioColumn), (QStringList{"0", "85", "0", "0", "0", "0"}));
        QCOMPARE(table->GetItemText(1, CGarmentSegDlg::GarmentColumn), QStringLiteral("A"));
        QCOMPARE(table->GetItemText(1, CGarmentSegDlg::ShellColumn), QStringLiteral("Fabric1"));
        QCOMPARE(table->GetItemText(1, CGarmentSegDlg::LiningColumn), QStringLiteral("Fabric2"));
        QCOMPARE(table->GetItemText(0, CGarmentSegDlg::ShellColumn), QString());
        QCOMPARE(page->Record(), cover);

        page->Finish();
        QCOMPARE(cover->CoverRatio[SegmentTrunk], 0.85);
        QCOMPARE(QByteArray(cover->GarmentNo), QByteArray("G2"));
        QCOMPARE(data.GarmentCovers.size(), std::size_t(1));
        QCOMPARE(f.host.Requests.mid(f.host.Requests.size() - 2),
                 (QStringList{QStringLiteral("Refresh(%1)").arg(int(RefreshStep::StepStatus)),
                              QStringLiteral("ShowPage(1, GarmentPage)")}));
    }

    void aRecordThatLeftTheCaseIsNotWrittenTo()
    {
        AnswerServer server;
        ServeCoverAnswer(server, "0,0,0,0,0,0;");
        PageFixture f(QString::fromStdString(server.BaseUrl()));
        CSimulateData& data = f.state.SimData();
        AddGarments(data);
        GarmentCoverType* cover = AddCover(data, 4, {{SegmentTrunk, "A"}});
        CGarmentSegDlg page(f.state, f.host, f.page.get(), QStringLiteral("G5"), 4);
        page.EditRecord(cover);
        page.LoadPage();
        data.GarmentCovers.clear(); // a project was loaded meanwhile
        page.Finish();
        QCOMPARE(data.GarmentCovers.size(), std::size_t(1));
        const GarmentCoverType& stored = *data.GarmentCovers[0];
        QCOMPARE(stored.ImageIndex, 4);
        QCOMPARE(stored.CoverRatio[SegmentTrunk], 0.5);
        QCOMPARE(QByteArray(stored.SegmentGarment[SegmentTrunk]), QByteArray("A"));
        QCOMPARE(QByteArray(stored.GarmentNo), QByteArray("G5"));
    }

    void finishReadsTheRatios_data()
    {
        QTest::addColumn<QString>("ratio");
        QTest::addColumn<QString>("garment");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("message"); // empty: stored and back to the garment page
        QTest::newRow("-30") << "-30"
                             << "A" << 0.3 << "";
        QTest::newRow("30") << "30"
                            << "A" << 0.3 << "";
        QTest::newRow("0.0005 needs no garment") << "0.0005"
                                                 << "" << 0.0 << "";
        QTest::newRow("covered without garment")
            << "40"
            << "" << 0.4 << "Please complete the definition process of the garment!";
        QTest::newRow("unknown garment") << "40"
                                         << "Z" << 0.4 << "Garment Zis not exsit!";
    }
    void finishReadsTheRatios()
    {
        QFETCH(QString, ratio);
        QFETCH(QString, garment);
        QFETCH(double, stored);
        QFETCH(QString, message);
        AnswerServer server;
        ServeCoverAnswer(server, "0,0,0,0,0,0;");
        PageFixture f(QString::fromStdString(server.BaseUrl()));
        AddGarments(f.state.SimData());
        Messages::Recorder recorder;
        CGarmentSegDlg page(f.state, f.host, f.page.get(), QStringLiteral("G1"), 0);
        page.setObjectName(QStringLiteral("SegPage"));
        page.LoadPage();
        page.Table()->SetItemText(SegmentLeg, CGarmentSegDlg::RatioColumn, ratio);
        page.Table()->SetItemText(SegmentLeg, CGarmentSegDlg::GarmentColumn, garment);
        page.Finish();
        QCOMPARE(page.Record()->CoverRatio[SegmentLeg], stored);
        const bool incomplete = message.startsWith(QLatin1String("Please"));
        QCOMPARE(recorder.messages.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(recorder.messages[0].text, message);
        QCOMPARE(page.RecordStored(), !incomplete);
        QCOMPARE(f.state.SimData().GarmentCovers.size(), std::size_t(incomplete ? 0 : 1));
        QCOMPARE(f.host.Requests.isEmpty(), incomplete);
        if (!incomplete)
            QCOMPARE(QByteArray(page.Record()->SegmentGarment[SegmentLeg]), garment.toLatin1());
    }

    void choosingAGarmentCopiesLayerTextsExceptOnTheHeadRow()
    {
        AnswerServer server;
        ServeCoverAnswer(server, "0.5,0.5,0.5,0.5,0.5,0.5;");
        PageFixture f(QString::fromStdString(server.BaseUrl()));
        AddGarments(f.state.SimData());
        CGarmentSegDlg page(f.state, f.host, f.page.get(), QStringLiteral("G1"), 0);
        page.LoadPage();
        page.show();
        page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        CComboListCtrl* table = page.Table();
        const auto setRow = [table](int row, const char* garment, const char* shell) {
            table->SetItemText(row, CGarmentSegDlg::GarmentColumn, QLatin1String(garment));
            table->SetItemText(row, CGarmentSegDlg::ShellColumn, QLatin1String(shell));
        };
        setRow(SegmentHead, "A", "S-head");
        setRow(SegmentTrunk, "B", "S-trunk");
        QStringList choices;
        QVERIFY(PickInCell(table, SegmentArm, CGarmentSegDlg::GarmentColumn, QStringLiteral("A"), &choices));
        QCOMPARE(choices.mid(0, 3), (QStringList{"Define New...", "A", "B"}));
        QCOMPARE(table->GetItemText(SegmentArm, CGarmentSegDlg::ShellColumn), QStringLiteral("S-head"));
        QVERIFY(PickInCell(table, SegmentHead, CGarmentSegDlg::GarmentColumn, QStringLiteral("B")));
        QCOMPARE(table->GetItemText(SegmentHead, CGarmentSegDlg::ShellColumn), QStringLiteral("S-head"));
    }

    void defineNewOnAnUncoveredRowWarns()
    {
        AnswerServer server;
        ServeCoverAnswer(server, "0,0.5,0,0,0,0;");
        PageFixture f(QString::fromStdString(server.BaseUrl()));
        CGarmentSegDlg page(f.state, f.host, f.page.get(), QStringLiteral("G1"), 0);
        page.LoadPage();
        page.show();
        page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        Messages::Recorder recorder;
        bool opened = false;
        WhenModal<CGarmentDefineDlg>([](CGarmentDefineDlg* dialog) { dialog->reject(); }, &opened, 40);
        QVERIFY(PickInCell(page.Table(), SegmentHead, CGarmentSegDlg::GarmentColumn,
                           CGarmentSegDlg::DefineNewText()) ||
                page.Table()->GetItemText(SegmentHead, CGarmentSegDlg::GarmentColumn).isEmpty());
        QTest::qWait(600);
        QVERIFY(!opened);
        QCOMPARE(recorder.messages.size(), 1);
        QCOMPARE(recorder.messages[0].text, QStringLiteral("There isn't any cloth covered on the segment."));
        QCOMPARE(page.Table()->GetItemText(SegmentHead, CGarmentSegDlg::GarmentColumn), QString());
    }

    void defineNewWritesTheNewGarmentIntoTheRecord()
    {
        AnswerServer server;
        ServeCoverAnswer(server, "0,0.92,0,0.3,0,0;");
        PageFixture f(QString::fromStdString(server.BaseUrl()));
        CSimulateData& data = f.state.SimData();
        AddGarments(data);
        for (auto& fabric : data.Fabrics)
            fabric->Fibers = {};
        CGarmentSegDlg page(f.state, f.host, f.page.get(), QStringLiteral("G1"), 0);
        page.LoadPage();
        page.show();
        page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        CComboListCtrl* table = page.Table();

        bool opened = false;
        WhenModal<CGarmentDefineDlg>([](CGarmentDefineDlg* dialog) { dialog->reject(); }, &opened);
        // The design dialog opens 100 ms after the pick; on a loaded machine that can happen before
        // PickInCell reads the cell back (it then holds the new garment, not the pick), so what
        // counts is that the dialog came and what it wrote.
        PickInCell(table, SegmentTrunk, CGarmentSegDlg::GarmentColumn, CGarmentSegDlg::DefineNewText());
        QVERIFY(QTest::qWaitFor([&] { return opened && !QApplication::activeModalWidget(); }, 5000));
        QCOMPARE(table->GetItemText(SegmentTrunk, CGarmentSegDlg::GarmentColumn), QString());
        // The page takes the focus back from the closed dialog before the next pick: on a loaded
        // machine the click could otherwise reach the grid while no window is active yet, and
        // open no list.
        QVERIFY(QTest::qWaitForWindowActive(&page));

        WhenModal<CGarmentDefineDlg>(
            [](CGarmentDefineDlg* dialog) {
                // The dialog's own editors are its test's concern: the layer texts are set directly.
                dialog->LayerTable()->SetItemText(0, 1, QStringLiteral("Fabric3"));
                dialog->LayerTable()->SetItemText(2, 1, QStringLiteral("Fabric1"));
                dialog->Finish();
                if (dialog->isVisible())
                    dialog->reject(); // the test fails below, without waiting here
            },
            &opened);
        // The design dialog opens 100 ms after the pick; on a loaded machine that can happen before
        // PickInCell reads the cell back (it then holds the new garment, not the pick), so what
        // counts is that the dialog came and what it wrote.
        PickInCell(table, SegmentTrunk, CGarmentSegDlg::GarmentColumn, CGarmentSegDlg::DefineNewText());
        QVERIFY(QTest::qWaitFor([&] { return opened && !QApplication::activeModalWidget(); }, 5000));
        QCOMPARE(data.Garments.size(), std::size_t(3));
        const QString made = AnsiToWide(data.Garments.back()->Name);
        QCOMPARE(table->GetItemText(SegmentTrunk, CGarmentSegDlg::GarmentColumn), made);
        QCOMPARE(table->GetItemText(SegmentTrunk, CGarmentSegDlg::ShellColumn), QStringLiteral("Fabric3"));
        QCOMPARE(table->GetItemText(SegmentTrunk, CGarmentSegDlg::LiningColumn), QStringLiteral("Fabric1"));
        // Written at once, before any "Finish".
        const GarmentCoverType* record = page.Record();
        QCOMPARE(record->CoverRatio[SegmentTrunk], double(float(92.0)) / 100);
        QCOMPARE(AnsiToWide(record->SegmentGarment[SegmentTrunk]), made);
        QCOMPARE(QByteArray(record->ShellFabric), QByteArray("Fabric3"));
        QCOMPARE(QByteArray(record->InnerFabric), QByteArray(""));
        QStringList choices;
        QVERIFY(PickInCell(table, SegmentArm, CGarmentSegDlg::GarmentColumn, made, &choices));
        QVERIFY(choices.contains(made));
        // The arm takes the trunk's layer texts.
        QCOMPARE(table->GetItemText(SegmentArm, CGarmentSegDlg::ShellColumn), QStringLiteral("Fabric3"));
    }

private:
    std::unique_ptr<QTemporaryDir> m_catalogueDir;
    webdb::WebDbProcess m_server;
};

QTEST_MAIN(GarmentPagesTest)
#include "GarmentPagesTest.moc"
