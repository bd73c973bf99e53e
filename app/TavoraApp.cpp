#include "app/TavoraApp.h"

#include <QCommandLineParser>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>

#include "app/AboutDlg.h"
#include "app/Commands.h"
#include "app/MainForm.h"
#include "app/ProjectCommands.h"
#include "app/ResultsViewer.h"
#include "app/SimulationThread.h"
#include "app/StepStatus.h"
#include "app/TavoraDlg.h"
#include "pages/schedule/SimSettingDlg.h"
#include "resources/Bitmaps.h"
#include "widgets/Messages.h"

namespace {

constexpr const char* BaseUrlKey = "webdb/baseUrl";
constexpr const char* BaseUrlVariable = "TAVORA_BASE_URL";

QString WithTrailingSlash(QString url)
{
    url = url.trimmed();
    if (!url.isEmpty() && !url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    return url;
}

}  // namespace

CTavoraApp::CTavoraApp(int& argc, char** argv) : QApplication(argc, argv)
{
    m_startup.start();
    setOrganizationName(QStringLiteral("Tavora"));
    setApplicationName(QStringLiteral("Tavora"));
    setApplicationVersion(QStringLiteral("1.0"));
    setWindowIcon(TavoraIcon());
}

CTavoraApp::~CTavoraApp()
{
    m_simulation.reset();  // a run under way stops while the panel it reports to still exists
    m_mainForm.reset();    // the pages go before the case they show
}

CTavoraApp* CTavoraApp::Instance()
{
    return static_cast<CTavoraApp*>(QCoreApplication::instance());
}

bool CTavoraApp::InitInstance(const QStringList& commandLine)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Tavora: clothing design by thermal comfort"));
    parser.addHelpOption();
    QCommandLineOption baseUrl(QStringLiteral("base-url"),
                               QStringLiteral("Address of the web database (default: the setting, else %1).")
                                   .arg(QLatin1String(DefaultBaseUrl)),
                               QStringLiteral("url"));
    QCommandLineOption measure(QStringLiteral("measure-startup"),
                               QStringLiteral("Print the time to the first painted window, then quit."));
    parser.addOption(baseUrl);
    parser.addOption(measure);
    if (!parser.parse(commandLine)) {
        std::fprintf(stderr, "%s\n", qPrintable(parser.errorText()));
        return false;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::printf("%s", qPrintable(parser.helpText()));
        return false;
    }
    MeasureStartup = parser.isSet(measure);

    ReadBaseUrl();
    if (parser.isSet(baseUrl))
        BaseUrl = WithTrailingSlash(parser.value(baseUrl));

    ModuleDir = QDir::fromNativeSeparators(applicationDirPath());
    if (!ModuleDir.endsWith(QLatin1Char('/')))
        ModuleDir += QLatin1Char('/');

    SimData.DefaultFiber();
    m_mainForm = std::make_unique<CMainForm>();
    m_simulation = std::make_unique<CSimulationThread>();
    return true;
}

int CTavoraApp::Run()
{
    if (!InitInstance(arguments()))
        return 0;
    m_mainForm->show();
    // After the first paint: the window is up while the database starts.
    QTimer::singleShot(0, m_mainForm.get(), [this] { StartBundledDatabase(); });
    m_mainForm->exec();
    m_simulation->StopAndWait();
    return 0;
}

void CTavoraApp::StartBundledDatabase()
{
    if (MeasureStartup)
        return;
    const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                            QStringLiteral("/Tavora");
    QDir().mkpath(dataDir);
    if (m_bundledDatabase.EnsureRunning(BaseUrl, ModuleDir, dataDir) == webdb::BundledServer::Outcome::Failed)
        Messages::Warning(m_mainForm.get(),
                          QStringLiteral("The bundled web database could not be started:\n%1\n\n"
                                         "Human models and garments cannot be looked up until it runs.")
                              .arg(m_bundledDatabase.Error()));
}

void CTavoraApp::ReadBaseUrl()
{
    // The command line beats the environment, which beats the stored setting.
    QSettings settings;
    if (!settings.contains(QLatin1String(BaseUrlKey)))
        settings.setValue(QLatin1String(BaseUrlKey), QLatin1String(DefaultBaseUrl));
    BaseUrl = WithTrailingSlash(settings.value(QLatin1String(BaseUrlKey)).toString());
    const QString fromEnvironment = qEnvironmentVariable(BaseUrlVariable);
    if (!fromEnvironment.trimmed().isEmpty())
        BaseUrl = WithTrailingSlash(fromEnvironment);
    if (BaseUrl.isEmpty())
        BaseUrl = QLatin1String(DefaultBaseUrl);
}

void CTavoraApp::OnCommand(int id)
{
    CMainForm* form = m_mainForm.get();
    switch (id) {
    case CmdLoadProject:
        LoadProject();
        break;
    case CmdSaveProject:
        SaveProject();
        break;
    case CmdLoadXml:
        LoadXmlProject();
        break;
    case CmdSaveXml:
        SaveXmlProject(form);
        break;
    case CmdRunSimulation:
        m_simulation->Start(form->NavPanel);
        break;
    case CmdBoundaryDialog:
        if (BoundaryDialogAvailable(SimData))
            ShowNotAvailable(QStringLiteral("The boundary conditions dialog"));
        break;
    case CmdSimulationSettings:
        if (form->CurrentMode == ModeNavigation && !form->SwitchPending()) {
            form->ShowPage(ModePage, form->SettingsPage);
            form->SetHeaderBitmap(186);  // the settings have no title of their own: a plain band
        }
        break;
    case CmdShowResults:
        StartResultsViewer(form->NavPanel);
        break;
    case CmdAbout: {
        CAboutDlg about(form);
        about.exec();
        break;
    }
    default:
        break;
    }
}

void CTavoraApp::ShowNotAvailable(const QString& what)
{
    Messages::Show(m_mainForm.get(), QStringLiteral("%1 is not available in this version of Tavora yet.").arg(what),
                   QStringLiteral("Tavora"), Messages::Icon::Information);
}
