// Loading and saving whole projects. The formats themselves live in core/files.
#include <new>
#include <string>

#include "core/files/ProjectFileIO.h"
#include "core/files/ProjectFormat.h"
#include "model/SimulateData.h"

namespace {

using Reader = tavora::files::ReadResult (*)(std::string_view, CSimulateData&);
using Writer = bool (*)(const CSimulateData&, std::string&, std::string*);

void Tell(std::string* detail, const std::string& text)
{
    if (detail)
        *detail = text;
}

int Load(CSimulateData& data, const char* path, Reader read, std::string* detail)
{
    try {
        std::string bytes;
        const int opened = tavora::files::ReadWholeFile(path, tavora::files::MaxProjectFileBytes, bytes);
        if (opened != ProjectLoaded) {
            Tell(detail, ProjectLoadResultText(opened));
            return opened;
        }
        CSimulateData fresh;
        const tavora::files::ReadResult result = read(bytes, fresh);
        if (result.code != ProjectLoaded) {
            Tell(detail, result.detail.empty() ? ProjectLoadResultText(result.code) : result.detail);
            return result.code;
        }
        data.TakeContentFrom(fresh);
        Tell(detail, {});
        return ProjectLoaded;
    } catch (const std::bad_alloc&) {
        Tell(detail, "out of memory");
        return ProjectDamaged;
    } catch (...) {
        Tell(detail, "unexpected failure");
        return ProjectDamaged;
    }
}

bool Save(const CSimulateData& data, const char* path, Writer write, std::string* detail)
{
    try {
        std::string bytes;
        if (!write(data, bytes, detail))
            return false;
        return tavora::files::ReplaceFile(path, bytes, detail);
    } catch (...) {
        Tell(detail, "out of memory");
        return false;
    }
}

} // namespace

const char* ProjectLoadResultText(int code)
{
    switch (code) {
    case ProjectLoaded:
        return "loaded";
    case ProjectCannotOpen:
        return "the file cannot be opened";
    case ProjectNotProjectFile:
        return "not a project file";
    case ProjectNewerVersion:
        return "written by a newer version of the program";
    case ProjectDamaged:
        return "the file is damaged or cut short";
    case ProjectInconsistent:
        return "the file's content does not fit together";
    default:
        return "unknown error";
    }
}

int CSimulateData::LoadProjectFile(const char* path, std::string* detail)
{
    return Load(*this, path, &tavora::files::ReadBinaryProject, detail);
}

bool CSimulateData::SaveProjectFile(const char* path, std::string* detail)
{
    return Save(*this, path, &tavora::files::WriteBinaryProject, detail);
}

bool CSimulateData::LoadXML(const char* path)
{
    return LoadXMLFile(path) == ProjectLoaded;
}

int CSimulateData::LoadXMLFile(const char* path, std::string* detail)
{
    return Load(*this, path, &tavora::files::ReadXmlProject, detail);
}

bool CSimulateData::SaveXML(const char* path, std::string* detail)
{
    return Save(*this, path, &tavora::files::WriteXmlProject, detail);
}
