// docs/example.xml is the documented example: it must load as it stands and hold the case it
// describes.
#include <gtest/gtest.h>

#include "tests/core/files/CaseCompare.h"
#include "tests/core/files/CaseFixtures.h"

namespace {

const std::string ExamplePath = std::string(TAVORA_SOURCE_DIR) + "/docs/example.xml";

} // namespace

TEST(ExampleFile, LoadsAsTheCaseBuiltInCode)
{
    CSimulateData loaded;
    std::string detail;
    ASSERT_EQ(loaded.LoadXMLFile(ExamplePath.c_str(), &detail), ProjectLoaded)
        << ExamplePath << ": " << detail;
    CSimulateData expected;
    FillExampleCase(expected);
    ExpectSameCase(expected, loaded);
}

// What the navigation panel looks at for steps 1 to 4, and what the simulation needs of the garments.
TEST(ExampleFile, HoldsACompleteCase)
{
    CSimulateData d;
    ASSERT_EQ(d.LoadXMLFile(ExamplePath.c_str()), ProjectLoaded);
    ASSERT_EQ(d.Stages.size(), 3u);
    for (const auto& stage : d.Stages)
        EXPECT_TRUE(stage->EnvironmentSet) << stage->StageName;
    EXPECT_STRNE(d.HumanModelId, "");
    ASSERT_EQ(d.Garments.size(), 2u);
    for (const auto& garment : d.Garments) {
        EXPECT_FALSE(garment->FabricIndices.empty()) << garment->Name;
        for (int32_t f : garment->FabricIndices)
            EXPECT_FALSE(d.Fabrics[f]->Fibers.empty());
    }
    int withPCM = 0;
    for (const auto& fabric : d.Fabrics)
        withPCM += fabric->PCM != nullptr;
    EXPECT_EQ(withPCM, 1);

    // Every stage's boundary record of a segment has one layer per fabric of the garment worn there,
    // and the microclimate one value more.
    for (std::size_t i = 0; i < d.Stages.size(); ++i)
        for (int s = 0; s < SegmentCount; ++s) {
            const int32_t worn = d.Stages[i]->SegmentWornGarment[s];
            const std::size_t fabrics = worn < 0 ? 0 : d.WornGarments[worn]->FabricIndices.size();
            const auto& layers = d.SegmentBoundaries[s][i].Layers;
            ASSERT_EQ(layers.size(), fabrics) << "stage " << i << " segment " << s;
            for (std::size_t l = 0; l < fabrics; ++l)
                EXPECT_EQ(layers[l].FabricIndex, d.WornGarments[worn]->FabricIndices[l]);
            EXPECT_EQ(d.Stages[i]->SegmentMicroclimate[s].size(), fabrics ? fabrics + 1 : 0);
        }
}
