// Writes the example project of the documentation and the seed files of the fuzz targets.
//   tavora_case_files example PATH   the example case as XML (docs/example.xml)
//   tavora_case_files seeds DIR      both cases in both formats, into DIR/xml and DIR/sdf
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/files/ProjectFormat.h"
#include "tests/core/files/CaseFixtures.h"

namespace {

bool Seed(const std::filesystem::path& dir, const std::string& name, const CSimulateData& data)
{
    std::string xml, sdf;
    if (!tavora::files::WriteXmlProject(data, xml) || !tavora::files::WriteBinaryProject(data, sdf))
        return false;
    std::filesystem::create_directories(dir / "xml");
    std::filesystem::create_directories(dir / "sdf");
    WriteBytes((dir / "xml" / (name + ".xml")).string(), xml);
    WriteBytes((dir / "sdf" / (name + ".sdf")).string(), sdf);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "example") == 0) {
        CSimulateData data;
        FillExampleCase(data);
        std::string detail;
        if (!data.SaveXML(argv[2], &detail)) {
            std::fprintf(stderr, "%s: %s\n", argv[2], detail.c_str());
            return 1;
        }
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "seeds") == 0) {
        CSimulateData full, example, empty;
        FillFullCase(full);
        FillExampleCase(example);
        empty.DefaultFiber();
        const std::filesystem::path dir(argv[2]);
        if (!Seed(dir, "full", full) || !Seed(dir, "example", example) || !Seed(dir, "empty", empty))
            return 1;
        return 0;
    }
    std::fprintf(stderr, "usage: %s example PATH | seeds DIR\n", argv[0]);
    return 2;
}
