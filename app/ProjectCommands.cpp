#include "app/ProjectCommands.h"

#include <QFile>

#include "app/MainForm.h"
#include "app/TavoraApp.h"
#include "app/TextConversion.h"
#include "widgets/Messages.h"

namespace {

void ReportLoadFailure(int code)
{
    Messages::Show(nullptr, QStringLiteral("Failed to load file! error: %1").arg(code),
                   QStringLiteral("Loading project file"), Messages::Icon::Error);
}

void ReportSaveFailure(QWidget* parent, const QString& path)
{
    Messages::Show(parent, QStringLiteral("Failed to save file!\n%1").arg(path), QStringLiteral("Saving project file"),
                   Messages::Icon::Error);
}

}  // namespace

QByteArray CorePath(const QString& path)
{
    return QFile::encodeName(path);
}

void SaveXmlProject(QWidget* parent)
{
    const QString path = Messages::SaveFile(parent, QLatin1String(XmlFilter), QStringLiteral("m.xml"));
    if (path.isEmpty())
        return;
    if (!theApp()->SimData.SaveXML(CorePath(path).constData()))
        ReportSaveFailure(parent, path);
}

void CTavoraApp::LoadProject()
{
    const QString path = Messages::OpenFile(m_mainForm.get(), QLatin1String(SdfFilter));
    if (path.isEmpty())
        return;
    const int code = SimData.LoadProjectFile(CorePath(path).constData());
    if (code != 0) {
        ReportLoadFailure(code);
        return;
    }
    // The results of an *.sdf project go to the program folder, not where it was saved from.
    if (SimData.SimDir[0] != '\0')
        WideToAnsi(SimData.SimDir, ModuleDir);
    m_mainForm->RefreshAfterProjectLoad();
}

void CTavoraApp::SaveProject()
{
    const QString path = ModuleDir + QStringLiteral("s.sdf");
    if (!SimData.SaveProjectFile(CorePath(path).constData()))
        ReportSaveFailure(m_mainForm.get(), path);
}

void CTavoraApp::LoadXmlProject()
{
    const QString path = Messages::OpenFile(m_mainForm.get(), QLatin1String(XmlFilter));
    if (path.isEmpty())
        return;
    const int code = SimData.LoadXMLFile(CorePath(path).constData());
    if (code != ProjectLoaded) {
        ReportLoadFailure(code);
        return;
    }
    m_mainForm->RefreshAfterXmlLoad();
}
