// The fibre design dialog (the core's fibre table, the regain table and its chart) and the PCM
// dialog (six significant digits, the leading-number rule, the name checks, the ranges).
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "DialogDriver.h"
#include "model/DefaultFibers.h"
#include "model/Records.h"
#include "pages/garments/Fiber.h"
#include "pages/garments/PCMDlg.h"
#include "pages/garments/RegainChart.h"
#include "widgets/Messages.h"
#include "widgets/TextConversion.h"

namespace {

using PCMList = std::vector<std::unique_ptr<PCMType>>;

void AddPCM(PCMList& pcms, const QString& name)
{
    pcms.push_back(
        std::make_unique<PCMType>(PCMType{{}, 0.0005, 0.779, 0.000717, 0.000956, 57.06354, 28, 0.01195}));
    WideToAnsi(pcms.back()->Name, name);
}

QLineEdit* Field(QWidget* dialog, const char* name)
{
    return dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
}

void ClickOk(QWidget* dialog)
{
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OkButton")), Qt::LeftButton);
}

const char* const PCMFields[] = {"NameEdit",
                                 "RadiusEdit",
                                 "DensityEdit",
                                 "ConductivityLiquidEdit",
                                 "ConductivitySolidEdit",
                                 "LatentHeatEdit",
                                 "MeltingPointEdit",
                                 "HeatTransferEdit"};

} // namespace

class MaterialDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void fiberEntriesAsWrittenAndSorted();
    void fiberDisplay_data();
    void fiberDisplay();
    void fiberChartFollowsTheRegainTable();
    void fiberOutsideTheFiveChangesNothing();

    void pcmDefaultsWithSixSignificantDigits();
    void pcmStoresTheValuesAsShown();
    void pcmOkRefuses_data();
    void pcmOkRefuses();
    void pcmNamesConflictInNewModeOnly();
    void pcmDefaultKeepsTheTakenName();
    void pcmEscapeCancels();
};

void MaterialDialogsTest::fiberEntriesAsWrittenAndSorted()
{
    CFiber dialog;
    auto* entries = dialog.findChild<QComboBox*>(QStringLiteral("ExistingFibers"));
    QStringList texts;
    for (int i = 0; i < entries->count(); ++i)
        texts << entries->itemText(i);
    QCOMPARE(texts, (QStringList{" Cotton", " Polyester", " Polypropylene", " Wool", "Nylon"}));
    // Nothing chosen yet: no rows, empty fields, an empty frame.
    QCOMPARE(entries->currentIndex(), -1);
    QCOMPARE(dialog.RegainTable()->GetItemCount(), 0);
    QCOMPARE(Field(&dialog, "Property0")->text(), QString());
    QVERIFY(dialog.Chart()->Regain().empty());
}

void MaterialDialogsTest::fiberDisplay_data()
{
    QTest::addColumn<QStringList>("entries"); // chosen in turn; the last one is shown
    QTest::addColumn<QStringList>("properties");
    QTest::addColumn<QString>("lastRegain");
    QTest::newRow("Nylon") << QStringList{"Nylon"} << QStringList{"0.002040", "0.935000",  "0.002750",
                                                                  "0.000000", "70.000000", "0.900000"}
                           << "0.081900";
    QTest::newRow("Wool after Nylon")
        << QStringList{"Nylon", " Wool"}
        << QStringList{"0.002060", "1.320000", "0.000520", "0.000000", "80.000000", "0.900000"} << "0.380000";
    QTest::newRow("Polypropylene") << QStringList{" Polypropylene"}
                                   << QStringList{"0.002000", "0.910000",  "0.002500",
                                                  "0.000000", "70.000000", "0.900000"}
                                   << "0.000520";
}

void MaterialDialogsTest::fiberDisplay()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, properties);
    QFETCH(QString, lastRegain);
    CFiber dialog;
    auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("ExistingFibers"));
    for (const QString& entry : entries)
        combo->setCurrentIndex(combo->findText(entry));
    for (int i = 0; i < CFiber::PropertyCount; ++i)
        QCOMPARE(Field(&dialog, QStringLiteral("Property%1").arg(i).toLatin1().constData())->text(),
                 properties[i]);
    CComboListCtrl* table = dialog.RegainTable();
    QCOMPARE(table->GetItemCount(), 16);
    QCOMPARE(table->GetItemText(0, 0), QStringLiteral("0"));
    QCOMPARE(table->GetItemText(15, 0), QStringLiteral("15"));
    QCOMPARE(table->GetItemText(5, 1), QStringLiteral("0.333000"));
    QCOMPARE(table->GetItemText(15, 1), QStringLiteral("1.000000"));
    QCOMPARE(table->GetItemText(15, 2), lastRegain);
}

void MaterialDialogsTest::fiberChartFollowsTheRegainTable()
{
    CFiber dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.ChooseFiber(QStringLiteral(" Wool"));
    QCOMPARE(dialog.ChosenFiber(), 4);
    CRegainChart* chart = dialog.Chart();
    const FiberType& wool = DefaultFiberData(4);
    QCOMPARE(chart->Regain().size(), size_t(16));
    for (int i = 0; i < 16; ++i)
        QCOMPARE(chart->Regain()[i], wool.Regain[i] * 100);

    const QImage image = chart->grab().toImage();
    const auto dark = [&image](QPointF p) {
        // Somewhere within a pixel of the point: the line is one pixel wide, antialiased.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (qGray(image.pixel(int(p.x()) + dx, int(p.y()) + dy)) < 100)
                    return true;
        return false;
    };
    QVERIFY(dark(chart->PointPosition(16, 38))); // the last point, 38 percent
    QVERIFY(dark(chart->PointPosition(8, 10.5)));
    QVERIFY(!dark(chart->PointPosition(12, 60))); // grey above the line
    QVERIFY(chart->ChartRect().width() == CRegainChart::ChartWidth);
    QCOMPARE(chart->ChartRect().center(), chart->rect().center());
}

void MaterialDialogsTest::fiberOutsideTheFiveChangesNothing()
{
    CFiber dialog;
    dialog.ChooseFiber(QStringLiteral("Nylon"));
    dialog.ChooseFiber(QStringLiteral(" Silk"));
    QCOMPARE(dialog.ChosenFiber(), 1);
    QCOMPARE(dialog.RegainTable()->GetItemText(15, 2), QStringLiteral("0.081900"));
}

void MaterialDialogsTest::pcmDefaultsWithSixSignificantDigits()
{
    PCMList pcms;
    CPCMDlg dialog(pcms);
    const QStringList shown = {"PCM1", "0.0005", "0.779", "0.000717", "0.000956", "57.0635", "28", "0.01195"};
    for (int i = 0; i < 8; ++i)
        QCOMPARE(Field(&dialog, PCMFields[i])->text(), shown[i]);
    QVERIFY(!dialog.EditMode());
}

void MaterialDialogsTest::pcmStoresTheValuesAsShown()
{
    PCMList pcms;
    CPCMDlg dialog(pcms);
    dialog.show();
    Field(&dialog, "NameEdit")->setText(QStringLiteral("  PCM2 "));
    Field(&dialog, "MeltingPointEdit")->setText(QStringLiteral("28 abc"));
    Field(&dialog, "DensityEdit")->setText(QStringLiteral(" 0.8"));
    Messages::Recorder recorder;
    ClickOk(&dialog);
    QCOMPARE(recorder.messages.size(), 0);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    PCMType pcm{};
    dialog.StoreInto(pcm);
    QCOMPARE(QByteArray(pcm.Name), QByteArray("PCM2"));
    QCOMPARE(pcm.MeltingPoint, 28.0);
    QCOMPARE(pcm.Density, double(0.8f));
    // The latent heat as shown (57.0635), not as the default is written (57.06354).
    QCOMPARE(pcm.LatentHeat, double(57.0635f));
    QVERIFY(pcm.LatentHeat != double(57.06354f));
    QCOMPARE(pcm.Radius, double(0.0005f));
    QCOMPARE(pcm.HeatTransferCoefficient, double(0.01195f));

    // Edit mode shows the record narrowed to 32 bits with six digits.
    pcm.LatentHeat = 57.06354;
    CPCMDlg edit(pcms);
    edit.Edit(pcm);
    QVERIFY(edit.EditMode());
    QCOMPARE(Field(&edit, "NameEdit")->text(), QStringLiteral("PCM2"));
    QCOMPARE(Field(&edit, "LatentHeatEdit")->text(), QStringLiteral("57.0635"));
    QCOMPARE(Field(&edit, "DensityEdit")->text(), QStringLiteral("0.8"));
}

void MaterialDialogsTest::pcmOkRefuses_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("focused"); // the field has the focus after the message
    QTest::newRow("a value without a number") << "DensityEdit"
                                              << "abc 5"
                                              << "请输入一个数字。" << true;
    QTest::newRow("an empty value") << "RadiusEdit"
                                    << ""
                                    << "请输入一个数字。" << true;
    QTest::newRow("an empty name") << "NameEdit"
                                   << ""
                                   << "PCM名称不能为空" << false;
    QTest::newRow("a name of blanks") << "NameEdit"
                                      << "   "
                                      << "PCM名称不能为空" << false;
    QTest::newRow("a name beyond the record")
        << "NameEdit" << QString(56, QLatin1Char('P'))
        << "The PCM name is longer than 55 bytes. Please choose a shorter one." << true;
    QTest::newRow("melting point above 100") << "MeltingPointEdit"
                                             << "120"
                                             << "Melting point (deg) must be between -50 and 100." << true;
    QTest::newRow("melting point below -50") << "MeltingPointEdit"
                                             << "-60"
                                             << "Melting point (deg) must be between -50 and 100." << true;
    QTest::newRow("radius 0") << "RadiusEdit"
                              << "0"
                              << "Radius of micro-sphere (cm) must be greater than 0." << true;
    QTest::newRow("latent heat beyond 32 bits")
        << "LatentHeatEdit"
        << "1e39"
        << "Latent heat of fusion (cal/g) must be greater than 0." << true;
}

void MaterialDialogsTest::pcmOkRefuses()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(bool, focused);
    PCMList pcms;
    CPCMDlg dialog(pcms);
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QLineEdit* edit = Field(&dialog, field.toLatin1().constData());
    edit->setText(text);
    Messages::Recorder recorder;
    ClickOk(&dialog);
    QCOMPARE(recorder.messages.size(), 1);
    QCOMPARE(recorder.messages[0].text, message);
    QVERIFY(dialog.isVisible());
    QCOMPARE(edit->text(), text); // the user's input stays
    if (focused)
        QCOMPARE(QApplication::focusWidget(), edit);
}

void MaterialDialogsTest::pcmNamesConflictInNewModeOnly()
{
    PCMList pcms;
    AddPCM(pcms, QStringLiteral("PCM1"));
    AddPCM(pcms, QStringLiteral("PCM2"));
    Messages::Recorder recorder;

    // A second PCM defined without renaming starts as PCM1 too.
    CPCMDlg second(pcms);
    second.show();
    ClickOk(&second);
    QCOMPARE(recorder.messages.size(), 1);
    QCOMPARE(recorder.messages[0].text, QStringLiteral("PCM名称有冲突，请重新命名"));
    QCOMPARE(recorder.messages[0].icon, Messages::Icon::None);
    QVERIFY(second.isVisible());
    // Exact names: another letter case is another name.
    Field(&second, "NameEdit")->setText(QStringLiteral("pcm2"));
    ClickOk(&second);
    QCOMPARE(recorder.messages.size(), 1);
    QCOMPARE(second.result(), int(QDialog::Accepted));
    QCOMPARE(second.Name(), QStringLiteral("pcm2"));

    CPCMDlg third(pcms);
    third.show();
    Field(&third, "NameEdit")->setText(QStringLiteral(" PCM2  "));
    ClickOk(&third);
    QCOMPARE(recorder.messages.size(), 2);
    QCOMPARE(recorder.messages[1].text, QStringLiteral("PCM名称有冲突，请重新命名"));

    // Edit mode: the PCM keeps its own name or takes a new one, not that of another PCM.
    CPCMDlg edit(pcms);
    edit.Edit(*pcms[1]);
    edit.show();
    ClickOk(&edit);
    QCOMPARE(edit.result(), int(QDialog::Accepted));
    QCOMPARE(edit.Name(), QStringLiteral("PCM2"));
    CPCMDlg rename(pcms);
    rename.Edit(*pcms[1]);
    rename.show();
    Field(&rename, "NameEdit")->setText(QStringLiteral("PCM1"));
    ClickOk(&rename);
    QCOMPARE(recorder.messages.size(), 3);
    QVERIFY(rename.isVisible());
}

void MaterialDialogsTest::pcmDefaultKeepsTheTakenName()
{
    PCMList pcms;
    AddPCM(pcms, QStringLiteral("PCM1"));
    CPCMDlg dialog(pcms);
    dialog.show();
    Field(&dialog, "LatentHeatEdit")->setText(QStringLiteral("12"));
    Field(&dialog, "NameEdit")->setText(QStringLiteral("Wax"));
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("DefaultButton")), Qt::LeftButton);
    // The typed name was never taken over: the dialog's name comes back.
    QCOMPARE(Field(&dialog, "NameEdit")->text(), QStringLiteral("PCM1"));
    QCOMPARE(Field(&dialog, "LatentHeatEdit")->text(), QStringLiteral("57.0635"));

    // Taken over by an "OK" that fails on the conflict, the name stays through "Default".
    Messages::Recorder recorder;
    Field(&dialog, "NameEdit")->setText(QStringLiteral(" PCM1 "));
    Field(&dialog, "MeltingPointEdit")->setText(QStringLiteral("30"));
    ClickOk(&dialog);
    QCOMPARE(recorder.messages.size(), 1);
    Field(&dialog, "NameEdit")->setText(QStringLiteral("Other"));
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("DefaultButton")), Qt::LeftButton);
    QCOMPARE(Field(&dialog, "NameEdit")->text(), QStringLiteral("PCM1"));
    QCOMPARE(Field(&dialog, "MeltingPointEdit")->text(), QStringLiteral("28"));
}

void MaterialDialogsTest::pcmEscapeCancels()
{
    PCMList pcms;
    CPCMDlg dialog(pcms);
    QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("CancelButton")));
    bool seen = false;
    DialogDriver::WhenModal<CPCMDlg>([](CPCMDlg* d) { QTest::keyClick(d, Qt::Key_Escape); }, &seen);
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(seen);
    DialogDriver::WhenModal<CPCMDlg>([](CPCMDlg* d) { d->close(); }, &seen);
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(seen);
}

QTEST_MAIN(MaterialDialogsTest)
#include "MaterialDialogsTest.moc"
