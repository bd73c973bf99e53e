// The copy a simulation runs on: equal to the original, with no pointer left into it.
#include <cstring>

#include <gtest/gtest.h>

#include "tests/core/files/CaseCompare.h"
#include "tests/core/files/CaseFixtures.h"

TEST(CaseCopy, EqualsTheOriginalAndOutlivesIt)
{
    auto original = std::make_unique<CSimulateData>();
    FillFullCase(*original);
    CSimulateData copy;
    FillExampleCase(copy); // replaced, not merged with
    ASSERT_TRUE(copy.CopyFrom(*original));
    ExpectSameCase(*original, copy);

    // Edits of the original after the copy do not reach it...
    original->Fibers[5]->Diameter = 1;
    original->Garments[0]->Heating->HeatingPower = 99;
    original->SegmentBoundaries[1][0].Layers[0].HeatTransferInner = 99;
    std::strcpy(original->SimDir, "/elsewhere");
    CSimulateData expected;
    FillFullCase(expected);
    ExpectSameCase(expected, copy);

    // ...and nothing in the copy leads into the original once it is gone (AddressSanitizer
    // reports any such read).
    original.reset();
    EXPECT_STREQ(copy.Fabrics[2]->Fibers[0]->Name, "Silk & \"Tussah\" <wild>");
    EXPECT_EQ(copy.Fabrics[2]->PCM->Radius, 0.0005);
    EXPECT_EQ(copy.WornGarments[0]->Heating->HeatingPower, 0.3);
    EXPECT_EQ(copy.WornGarments[0]->Heating, copy.Garments[0]->Heating);
    EXPECT_EQ(copy.WornGarments[2]->Air, copy.WornGarments[1]->Air);
    EXPECT_NE(copy.WornGarments[1]->Air, copy.Garments[0]->Air);
}

TEST(CaseCopy, PointerOutsideTheListsBecomesNone)
{
    CSimulateData original;
    FillExampleCase(original);
    FiberType stray{};
    PCMType strayPCM{};
    original.Fabrics[0]->Fibers[1] = &stray;
    original.Fabrics[1]->PCM = &strayPCM;
    CSimulateData copy;
    ASSERT_TRUE(copy.CopyFrom(original));
    ASSERT_EQ(copy.Fabrics[0]->Fibers.size(), 2u);
    EXPECT_EQ(copy.Fabrics[0]->Fibers[0], copy.Fibers[0].get());
    EXPECT_EQ(copy.Fabrics[0]->Fibers[1], nullptr);
    EXPECT_EQ(copy.Fabrics[1]->PCM, nullptr);
    EXPECT_EQ(copy.Fabrics[2]->PCM, copy.PCMs[0].get());
}

TEST(CaseCopy, OfItselfChangesNothing)
{
    CSimulateData data;
    FillFullCase(data);
    ASSERT_TRUE(data.CopyFrom(data));
    CSimulateData expected;
    FillFullCase(expected);
    ExpectSameCase(expected, data);
}
