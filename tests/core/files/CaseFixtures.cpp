#include "tests/core/files/CaseFixtures.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace {

template <std::size_t N> void Set(char (&field)[N], const std::string& text)
{
    if (text.size() >= N)
        throw std::logic_error("fixture text too long: " + text);
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), text.size());
}

// Air and water constants as the garment design dialog writes them.
std::shared_ptr<AirPropertyType> DialogAir()
{
    auto air = std::make_shared<AirPropertyType>();
    const double constants[11] = {0.0011614, 1.197,    0.000183,   29,       8.31e7, 0.25,
                                  0.48039,   0.240195, 6.1901e-05, 0.000816, 0};
    std::memcpy(air->Constants, constants, sizeof constants);
    return air;
}

std::shared_ptr<WaterPropertyType> DialogWater()
{
    auto water = std::make_shared<WaterPropertyType>();
    const double constants[7] = {13.7, 1.0, 1.0, 0.001434, 0.01003, 31.0, 18.0};
    std::memcpy(water->Constants, constants, sizeof constants);
    water->Flag = 1;
    return water;
}

LayerBoundaryType PageLayer(int32_t fabric)
{
    LayerBoundaryType layer{};
    layer.FabricIndex = fabric;
    layer.HeatTransferInner = 13.7;
    layer.HeatTransferOuter = 13.7;
    layer.MassTransferInner = 0.019359;
    layer.MassTransferOuter = 0.019359;
    layer.EvaporationCoefficient = 13.7;
    return layer;
}

} // namespace

void FillFullCase(CSimulateData& d)
{
    d.DefaultFiber();
    {
        auto silk = std::make_unique<FiberType>();
        Set(silk->Name, "Silk & \"Tussah\" <wild>");
        silk->Diameter = 0.0012;
        silk->Density = 1.33;
        silk->Conductivity = 0.1 + 0.2; // 0.30000000000000004: needs all 17 digits
        silk->VaporDiffusivity = 5e-9;
        silk->ContactAngle = 72.5;
        silk->Emissivity = 0.88;
        silk->SpecificHeat = 0.33;
        for (int p = 0; p < RegainPointCount; ++p) {
            silk->RegainHumidity[p] = p / 15.0;
            silk->Regain[p] = 0.01 * p * p / 7.0;
        }
        d.Fibers.push_back(std::move(silk));
    }

    for (int i = 0; i < 2; ++i) {
        auto pcm = std::make_unique<PCMType>();
        Set(pcm->Name, i == 0 ? "Paraffin C18" : std::string(55, 'P'));
        pcm->Radius = 0.0005 + i * 1e-4;
        pcm->Density = 0.779;
        pcm->ConductivityLiquid = 0.000717;
        pcm->ConductivitySolid = 0.000956;
        pcm->LatentHeat = 57.06354;
        pcm->MeltingPoint = 28 + i;
        pcm->HeatTransferCoefficient = 0.01195;
        d.PCMs.push_back(std::move(pcm));
    }

    const struct {
        const char* name;
        std::vector<int> fibers;
        std::vector<double> ratios;
        int pcm;
    } fabrics[] = {
        {"Fabric1", {0, 3}, {60, 40}, -1},
        {"Wolle/Baumwolle \xC3\xBC", {4}, {100}, 1},
        {"  padded\tshell ", {5, 1, 0}, {33.3, 33.3, 33.4}, 0},
        {"Bare", {}, {}, -1},
    };
    int n = 0;
    for (const auto& def : fabrics) {
        auto fabric = std::make_unique<FabricType>();
        Set(fabric->Name, def.name);
        fabric->FabricValue1 = 0.12;
        fabric->FabricValue2 = -0.0;
        fabric->TortuosityGas = 1.2 + n;
        fabric->Thickness = 0.04 * (n + 1);
        fabric->CapillaryAngle = 20;
        fabric->TortuosityLiquid = 1.25;
        fabric->MaxCapillaryRadius = 0.12;
        fabric->Emissivity = 0.9;
        fabric->Porosity = 0.85 - 0.01 * n;
        fabric->ContactAngle = 70;
        for (int f : def.fibers)
            fabric->Fibers.push_back(d.Fibers[f].get());
        fabric->FiberRatios = def.ratios;
        fabric->FabricWord1 = -7 - n;
        fabric->FabricWord2 = 123456 + n;
        fabric->PCM = def.pcm < 0 ? nullptr : d.PCMs[def.pcm].get();
        fabric->FabricFlag = static_cast<uint8_t>(200 + n);
        d.Fabrics.push_back(std::move(fabric));
        ++n;
    }

    auto heated = std::make_unique<GarmentType>();
    Set(heated->Name, "Garment1");
    heated->FabricIndices = {2, 0};
    heated->GarmentWord1 = 11;
    heated->Heating = std::make_shared<HeatingType>();
    for (int b = 0; b < 8; ++b)
        heated->Heating->Reserved[b] = static_cast<uint8_t>(b * 31 + 1);
    heated->Heating->HeatingControlTemperature = 29;
    heated->Heating->CoolingControlTemperature = 23;
    heated->Heating->HeatingPower = 0.3;
    heated->Heating->CoolingPower = std::numeric_limits<double>::denorm_min();
    heated->Air = DialogAir();
    heated->Water = DialogWater();
    heated->GarmentWord2 = 2;
    heated->GarmentFlag1 = 1;
    heated->GarmentFlag2 = 255;
    heated->HeatingOn = true;
    Set(heated->LayerFabric[0], "  padded\tshell ");
    Set(heated->LayerFabric[2], "Fabric1");

    auto plain = std::make_unique<GarmentType>();
    Set(plain->Name, std::string(51, 'G'));
    plain->FabricIndices = {1};
    plain->Air = heated->Air; // two defined garments sharing one record
    plain->Water = DialogWater();
    plain->Water->Constants[6] = 1e308;
    plain->GarmentWord2 = 2;
    Set(plain->LayerFabric[1], "Wolle/Baumwolle \xC3\xBC");

    // Worn garments as the garment page combines them: parts shared, not copied.
    auto trunk = std::make_unique<GarmentType>();
    Set(trunk->Name, "NewGarment1");
    trunk->FabricIndices = {2, 0, 1};
    trunk->Heating = heated->Heating;
    trunk->Air = plain->Air;
    trunk->Water = plain->Water;
    trunk->GarmentWord2 = 2;
    trunk->HeatingOn = true;
    auto leg = std::make_unique<GarmentType>();
    Set(leg->Name, "NewGarment4");
    leg->FabricIndices = {1};
    leg->Air = std::make_shared<AirPropertyType>(*heated->Air); // its own, shared with the next
    leg->Air->Constants[10] = -1.5e-300;
    leg->Water = heated->Water;
    leg->GarmentWord1 = -1;
    auto foot = std::make_unique<GarmentType>();
    Set(foot->Name, "NewGarment5");
    foot->Air = leg->Air;
    d.Garments.push_back(std::move(heated));
    d.Garments.push_back(std::move(plain));
    d.WornGarments.push_back(std::move(trunk));
    d.WornGarments.push_back(std::move(leg));
    d.WornGarments.push_back(std::move(foot));

    for (int c = 0; c < 2; ++c) {
        auto cover = std::make_unique<GarmentCoverType>();
        for (int s = 0; s < SegmentCount; ++s)
            cover->CoverRatio[s] = c == 0 ? 0.1 * s : 0.95;
        Set(cover->SegmentGarment[1], "Garment1");
        Set(cover->SegmentGarment[4], c == 0 ? "Garment1" : "");
        Set(cover->ShellFabric, "  padded\tshell ");
        Set(cover->InnerFabric, c == 0 ? "" : "Wolle/Baumwolle \xC3\xBC");
        Set(cover->LiningFabric, "Fabric1");
        Set(cover->GarmentNo, c == 0 ? "GN-001" : std::string(49, '9'));
        cover->ImageIndex = 7 - c;
        d.GarmentCovers.push_back(std::move(cover));
    }

    const char* names[] = {"Sitting", " ", "Walking < 5 km/h & \"brisk\""};
    for (int i = 0; i < 3; ++i) {
        auto stage = std::make_unique<StageType>();
        Set(stage->StageName, names[i]);
        stage->AirTemperature = 20 - 7.5 * i;
        stage->StageValue1 = 293.16;
        stage->RelativeHumidity = 50 + i;
        stage->StageValue2 = 0.6;
        stage->WindVelocity = 0.1 + i;
        stage->StageValue3 = 0.1;
        stage->StageValue4 = 0.001;
        stage->StageValue5 = 0.001;
        stage->AirPressure = 101325 - i * 1000;
        stage->StageValue6 = 101325.0;
        stage->StageValue7 = -0.0;
        stage->StageValue8 = 1e-320;
        for (int s = 0; s < SegmentCount; ++s)
            for (int v = 0; v < (s + i) % 4; ++v)
                stage->SegmentMicroclimate[s].push_back(0.1 * (v + 1));
        stage->SegmentWornGarment = {-1, 0, 0, -1, 1, i == 2 ? 2 : -1};
        stage->MetabolicRate = 58.2 * (i + 1);
        stage->Duration = 30 + i;
        Set(stage->Weather, i == 1 ? "Tender rain" : "Sunny");
        stage->EnvironmentSet = i != 1;
        d.Stages.push_back(std::move(stage));
    }
    for (int s = 0; s < SegmentCount; ++s)
        for (int i = 0; i < 3; ++i) {
            SegmentBoundaryType b{};
            b.BodyMetabolicRate = 58 + i;
            b.ConvectiveUncovered = 0.000239 + s * 1e-6;
            b.ConvectiveCovered = 0.000239;
            b.RadiantUncovered = 0.0001434;
            b.RadiantCovered = 0.0001434 * (1 + i);
            b.BoundaryAirTemperature = 20 - 7.5 * i;
            b.BoundaryRadiation = 10.5 * s;
            b.BoundaryHumidity = 50 + i;
            b.BoundaryLiquidFraction = 2e-20;
            b.BoundaryWindVelocity = 0.1 + i;
            for (int l = 0; l < (s % 3); ++l) {
                LayerBoundaryType layer = PageLayer(l);
                layer.InnerContact = l == 0;
                layer.OuterContact = (s + l) % 2 == 1;
                layer.MassPumpingRatio = 0.3f;
                layer.HeatPumpingRatio = 1.0f / 3.0f;
                layer.EvaporationCoefficient = 13.7 + s;
                b.Layers.push_back(layer);
            }
            d.SegmentBoundaries[s].push_back(b);
        }

    d.TimeStep = 0.01;
    d.SaveFrequency = 1;
    d.FabricGridCount = 5;
    d.FiberGridCount = 8;
    d.InitialTemperature = 20 + 273.16;
    d.InitialHumidity = 0.65;
    d.InitialPressure = 101325;
    d.InitialWaterFraction = 0.001;
    d.InitialVirusConcentration = 1e-10;
    Set(d.ChosenProductIds[0], "P-1001");
    Set(d.ChosenProductIds[1], std::string(199, 'x'));
    Set(d.ChosenProductIds[2], "P-1001");
    d.ChosenProductCount = 3;
    d.HumanGender = 1;
    Set(d.HumanNation, std::string(241, 'N'));
    Set(d.HumanModelId, "HM-0172");
    Set(d.HumanSizeClass, "A");
    Set(d.HumanSize, "165/84A");
    Set(d.SimDir, "/home/user/runs/" + std::string(259 - 16, 'd'));
}

void FillExampleCase(CSimulateData& d)
{
    d.DefaultFiber();

    auto pcm = std::make_unique<PCMType>();
    Set(pcm->Name, "PCM1"); // paraffin microcapsules melting at 28 °C, the PCM dialog's defaults
    pcm->Radius = 0.0005;
    pcm->Density = 0.779;
    pcm->ConductivityLiquid = 0.000717;
    pcm->ConductivitySolid = 0.000956;
    pcm->LatentHeat = 57.06354;
    pcm->MeltingPoint = 28;
    pcm->HeatTransferCoefficient = 0.01195;
    d.PCMs.push_back(std::move(pcm));

    const struct {
        std::vector<int> fibers;
        std::vector<double> ratios;
        double thicknessMm;
        double porosity;
        bool pcm;
    } fabrics[] = {
        {{0, 3}, {60, 40}, 0.6, 0.87, false}, // Fabric1: cotton/polyester knit, base layer
        {{1}, {100}, 0.3, 0.75, false},       // Fabric2: nylon woven shell
        {{3, 4}, {70, 30}, 2.5, 0.93, true},  // Fabric3: polyester/wool fleece lining with PCM
    };
    for (const auto& def : fabrics) {
        auto fabric = std::make_unique<FabricType>();
        Set(fabric->Name, "Fabric" + std::to_string(d.Fabrics.size() + 1));
        fabric->FabricValue1 = 0.12;
        fabric->TortuosityGas = 1.2;
        fabric->Thickness = def.thicknessMm / 10;
        fabric->CapillaryAngle = 20;
        fabric->TortuosityLiquid = 1.2;
        fabric->MaxCapillaryRadius = 0.12;
        fabric->Emissivity = 0.9;
        fabric->Porosity = def.porosity;
        fabric->ContactAngle = 70;
        for (int f : def.fibers)
            fabric->Fibers.push_back(d.Fibers[f].get());
        fabric->FiberRatios = def.ratios;
        fabric->PCM = def.pcm ? d.PCMs[0].get() : nullptr;
        d.Fabrics.push_back(std::move(fabric));
    }

    auto base = std::make_unique<GarmentType>(); // long underwear: trunk, arms, legs
    Set(base->Name, "Garment1");
    base->FabricIndices = {0};
    base->Air = DialogAir();
    base->Water = DialogWater();
    base->GarmentWord2 = 2;
    Set(base->LayerFabric[0], "Fabric1");
    auto jacket = std::make_unique<GarmentType>(); // jacket: trunk and arms
    Set(jacket->Name, "Garment2");
    jacket->FabricIndices = {1, 2};
    jacket->Air = DialogAir();
    jacket->Water = DialogWater();
    jacket->GarmentWord2 = 2;
    Set(jacket->LayerFabric[0], "Fabric2");
    Set(jacket->LayerFabric[2], "Fabric3");

    auto baseCover = std::make_unique<GarmentCoverType>();
    baseCover->CoverRatio[SegmentTrunk] = 0.95;
    baseCover->CoverRatio[SegmentArm] = 0.9;
    baseCover->CoverRatio[SegmentLeg] = 0.9;
    for (int s : {SegmentTrunk, SegmentArm, SegmentLeg})
        Set(baseCover->SegmentGarment[s], "Garment1");
    Set(baseCover->ShellFabric, "Fabric1");
    Set(baseCover->GarmentNo, "G103");
    baseCover->ImageIndex = 0;
    auto jacketCover = std::make_unique<GarmentCoverType>();
    jacketCover->CoverRatio[SegmentTrunk] = 1.0;
    jacketCover->CoverRatio[SegmentArm] = 0.95;
    for (int s : {SegmentTrunk, SegmentArm})
        Set(jacketCover->SegmentGarment[s], "Garment2");
    Set(jacketCover->ShellFabric, "Fabric2");
    Set(jacketCover->LiningFabric, "Fabric3");
    Set(jacketCover->GarmentNo, "G108");
    jacketCover->ImageIndex = 1;

    // What the garment page's "Finish" makes of these: the trunk and the arms wear base layer and
    // jacket (one combined garment), the legs the base layer alone; the parts are shared.
    auto upper = std::make_unique<GarmentType>();
    Set(upper->Name, "NewGarment1");
    upper->FabricIndices = {0, 1, 2};
    upper->Air = jacket->Air;
    upper->Water = jacket->Water;
    upper->GarmentWord2 = 2;
    auto legs = std::make_unique<GarmentType>();
    Set(legs->Name, "NewGarment4");
    legs->FabricIndices = {0};
    legs->Air = base->Air;
    legs->Water = base->Water;
    legs->GarmentWord2 = 2;

    d.Garments.push_back(std::move(base));
    d.Garments.push_back(std::move(jacket));
    d.GarmentCovers.push_back(std::move(baseCover));
    d.GarmentCovers.push_back(std::move(jacketCover));
    d.WornGarments.push_back(std::move(upper));
    d.WornGarments.push_back(std::move(legs));

    const struct {
        const char* name;
        double rate; // W/m²
        double minutes;
        double airC;
        double rh;   // percent
        double wind; // m/s
        const char* weather;
    } stages[] = {
        {"Rest", 58.2, 30, 20, 50, 0.1, "Sunny"},
        {"Walking", 116.4, 60, 5, 70, 1.2, "Cloudy"},
        {"Rest warm", 58.2, 30, 30, 40, 0.1, "Sunny"},
    };
    const std::vector<int32_t> wornFabrics[SegmentCount] = {{}, {0, 1, 2}, {0, 1, 2}, {}, {0}, {}};
    for (const auto& def : stages) {
        auto stage = std::make_unique<StageType>();
        Set(stage->StageName, def.name);
        stage->MetabolicRate = def.rate;
        stage->Duration = def.minutes;
        stage->AirTemperature = def.airC;
        stage->RelativeHumidity = def.rh;
        stage->WindVelocity = def.wind;
        stage->AirPressure = 101325;
        Set(stage->Weather, def.weather);
        stage->EnvironmentSet = true;
        stage->StageValue1 = 293.16;
        stage->StageValue2 = 0.6;
        stage->StageValue3 = 0.1;
        stage->StageValue4 = 0.001;
        stage->StageValue5 = 0.001;
        stage->StageValue6 = 101325.0;
        stage->SegmentWornGarment = {-1, 0, 0, -1, 1, -1};
        for (int s = 0; s < SegmentCount; ++s)
            if (!wornFabrics[s].empty())
                stage->SegmentMicroclimate[s].assign(wornFabrics[s].size() + 1, 0.1);
        StageType* added = stage.get();
        d.Stages.push_back(std::move(stage));
        for (int s = 0; s < SegmentCount; ++s) {
            d.SetBoudanrySegmentCondition(added, s);
            for (int32_t f : wornFabrics[s])
                d.SegmentBoundaries[s].back().Layers.push_back(PageLayer(f));
        }
    }

    d.TimeStep = 1;
    d.SaveFrequency = 60;
    d.FabricGridCount = 5;
    d.FiberGridCount = 8;
    d.InitialTemperature = 20 + 273.16;
    d.InitialHumidity = 0.65;
    d.InitialPressure = 101325;
    d.InitialWaterFraction = 0.001;
    d.InitialVirusConcentration = 1e-10;
    Set(d.ChosenProductIds[0], "THT-CN-M-175-92A");
    Set(d.ChosenProductIds[1], "JKT-CN-M-175-92A");
    d.ChosenProductCount = 2;
    d.HumanGender = 0;
    Set(d.HumanNation, "China");
    Set(d.HumanModelId, "CN-M-175-92A");
    Set(d.HumanSizeClass, "A");
    Set(d.HumanSize, "175/92A");
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
