// Development aid, not installed and not a test: dresses the example project's human model in
// three garments of the bundled web database through the garment page and its segment pages,
// saves the project and writes pictures of the garment page and of a segment page.
//   garment_pages_grab EXAMPLE.xml OUT.xml PAGE.png SEGMENT.png
#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

#include "model/SimulateData.h"
#include "pages/garments/GarmentDlg.h"
#include "pages/garments/GarmentPicDlg.h"
#include "pages/garments/GarmentRecords.h"
#include "pages/garments/GarmentSegDlg.h"
#include "tests/pages/host/StandInHost.h"
#include "webdb/BundledServer.h"
#include "widgets/ComboListCtrl.h"
#include "widgets/Messages.h"

namespace {

bool WaitFor(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 20000)
            return false;
        QApplication::processEvents();
        QThread::msleep(10);
    }
    return true;
}

struct Choice {
    int Picture;         // in the man's list
    const char* Garment; // worn on every segment the picture covers
    std::array<QString, 3> Layers;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 5)
        return 2;
    Messages::Recorder quiet;
    QTemporaryDir folder;
    webdb::WebDbProcess server;
    if (!server.Start(QApplication::applicationDirPath() + QLatin1Char('/') + webdb::WebDbProgramName(),
                      folder.filePath(QStringLiteral("webdb.sqlite")), 0)) {
        std::fprintf(stderr, "%s\n", qPrintable(server.Error()));
        return 1;
    }
    CAppState state;
    state.SetBaseUrl(server.BaseUrl());
    state.SetModuleDir(folder.path() + QLatin1Char('/'));
    CSimulateData& data = state.SimData();
    if (!data.LoadXML(argv[1]))
        return 1;
    data.GarmentCovers.clear();
    data.WornGarments.clear();
    data.Garments.clear();
    data.ChosenProductCount = 0;

    // Undershirt, shirt and jacket of the man's list, innermost first.
    const Choice choices[] = {
        {1, "Undershirt", {"Fabric1", "", ""}},
        {6, "Shirt", {"Fabric2", "", "Fabric1"}},
        {11, "Jacket", {"Fabric3", "Fabric2", ""}},
    };
    for (const Choice& choice : choices)
        data.Garments.push_back(MakeGarment(QLatin1String(choice.Garment), data.Fabrics, choice.Layers, {}));

    CStandInHost host;
    CGarmentDlg page(state, host);
    page.setObjectName(QStringLiteral("GarmentPage"));
    page.StartLoadGarmentImages();
    if (!WaitFor([&] { return page.QueriesUnderWay() == 0; }))
        return 1;
    for (const Choice& choice : choices)
        page.AddGarment(choice.Picture);

    for (std::size_t k = 0; k < page.FittingPanels().size(); ++k) {
        CGarmentPicDlg* panel = page.FittingPanels()[k];
        panel->DefineGarment();
        CGarmentSegDlg* segment = panel->SegmentPage();
        CComboListCtrl* table = segment->Table();
        for (int row = 0; row < CGarmentSegDlg::RowCount; ++row) {
            if (segment->WorkingRatio(row) <= 0)
                continue;
            table->SetItemText(row, CGarmentSegDlg::GarmentColumn, QLatin1String(choices[k].Garment));
            for (int layer = 0; layer < 3; ++layer)
                table->SetItemText(row, CGarmentSegDlg::ShellColumn + layer, choices[k].Layers[layer]);
        }
        if (k + 1 == page.FittingPanels().size()) {
            segment->show();
            QApplication::processEvents();
            segment->grab().save(QString::fromLocal8Bit(argv[4]));
            segment->hide();
        }
        segment->Finish();
    }
    page.show();
    QApplication::processEvents();
    page.grab().save(QString::fromLocal8Bit(argv[3]));
    page.Finish();
    for (const Messages::Message& m : quiet.messages)
        std::fprintf(stderr, "said: %s\n", qPrintable(m.text));
    return data.SaveXML(argv[2]) ? 0 : 1;
}
