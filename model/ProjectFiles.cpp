// Project files are not readable or writable in this build yet: every call reports failure.
#include "model/SimulateData.h"

int CSimulateData::LoadProjectFile(const char* /*path*/) { return ProjectNotAvailable; }
bool CSimulateData::SaveProjectFile(const char* /*path*/) { return false; }
bool CSimulateData::LoadXML(const char* /*path*/) { return false; }
bool CSimulateData::SaveXML(const char* /*path*/) { return false; }
