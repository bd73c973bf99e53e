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

// Comments for the reader of docs/example.xml; the reader of the file skips them.
std::string Annotated(std::string xml)
{
    const struct {
        const char* before;
        const char* comment;
    } notes[] = {
        {"<TavoraProject",
         "A complete Tavora case: rest at 20 degC, a walk at 5 degC, rest at 30 degC, wearing\n"
         "     long underwear (trunk, arms, legs) and a jacket with a PCM fleece lining (trunk, arms).\n"
         "     docs/file-formats.md describes every element."},
        {"  <Settings>",
         "Numerical settings of a run: 1 s steps, results every minute, garment starting at 20 degC, 65 %."},
        {"  <Stages>",
         "The activity schedule with the climate of each stage. SegmentWornGarment gives, per body\n"
         "       segment (Head Trunk Arm Hand Leg Foot), the position in WornGarments or -1 for bare skin."},
        {"  <Fibers>", "Positions 0 to 4 always hold the five default fibres."},
        {"  <Fabrics>", "Fabric3 carries the PCM; blends refer to fibres by position, shares in percent."},
        {"  <Garments>", "The garments as designed: FabricIndices are positions in Fabrics, in the order "
                         "Shell, InnerLayer, Lining."},
        {"  <WornGarments>",
         "What is worn per segment: trunk and arms wear both garments (one combined record), the legs\n"
         "       the underwear alone. Air and water records are shared with the garments, not copied."},
        {"  <SegmentBoundaries>",
         "Boundary conditions per segment and stage, with one layer per fabric worn there."},
    };
    for (const auto& note : notes) {
        const std::size_t at = xml.find(note.before);
        if (at != std::string::npos)
            xml.insert(at,
                       std::string(note.before[0] == ' ' ? "  " : "") + "<!-- " + note.comment + " -->\n");
    }
    return xml;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "example") == 0) {
        CSimulateData data;
        FillExampleCase(data);
        std::string detail;
        std::string xml;
        if (!tavora::files::WriteXmlProject(data, xml, &detail)) {
            std::fprintf(stderr, "%s\n", detail.c_str());
            return 1;
        }
        WriteBytes(argv[2], Annotated(xml));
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
