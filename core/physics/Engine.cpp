#include "core/physics/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include "core/physics/Liquid.h"
#include "core/physics/Moisture.h"
#include "core/physics/Surface.h"
#include "core/physics/Units.h"

namespace tavora::physics {

namespace {

const char* const SegmentNames[SegmentCount] = {"Head", "Trunk", "Arm", "Hand", "Leg", "Foot"};

// Starting values of a layer's face coefficients, as the garment page writes them.
// Specific heat of paraffin microcapsules; the PCM record does not carry one.
constexpr double PcmSpecificHeat = 2000.0; // J/(kg·K)
// Liquid sweat the skin holds as a film before the rest drips off (docs/physics.md).
constexpr double SkinFilmCapacity = 0.035; // kg/m²
// The liquid fraction a new boundary record holds: no rain or spray set by hand, the stage's
// weather counts.
constexpr double NewRecordLiquidFraction = 2e-20;

// Liquid water reaching the outer surface, kg/(m²·s): the boundary record's liquid volume
// fraction of the air arriving with the drops' speed, or, where it is as a new record has it, the
// rain of the stage's weather.
double RainFlux(const SegmentBoundaryType& record, const StageType& stage, double waterDensity)
{
    double fraction = record.BoundaryLiquidFraction;
    if (fraction > 0 && !(std::fabs(fraction - NewRecordLiquidFraction) <= 1e-9 * NewRecordLiquidFraction))
        return std::isfinite(fraction) ? std::min(fraction, 1.0) * waterDensity * RainDropSpeed : 0.0;
    std::string weather(stage.Weather, strnlen(stage.Weather, sizeof stage.Weather));
    if (weather == "Tender rain")
        return TenderRainRate * waterDensity;
    if (weather == "Heavy rain")
        return HeavyRainRate * waterDensity;
    return 0;
}

// A record's coefficient that still holds the value a new record gets was not set by hand.
bool Untouched(double value, double fresh)
{
    return std::fabs(value - fresh) <= 1e-9 * fresh;
}

std::string StageLabel(const StageType& stage, std::size_t index)
{
    std::string name(stage.StageName, strnlen(stage.StageName, sizeof stage.StageName));
    return "Stage " + std::to_string(index + 1) + (name.empty() ? "" : " \"" + name + "\"");
}

double Positive(double value, double fallback)
{
    return value > 0 ? value : fallback;
}

// 1 to 200 points, rounded; clamped as a real first, so that no value (NaN neither) reaches the
// integer conversion out of its range.
int GridCount(double value)
{
    return value >= 1 ? int(std::lround(std::min(value, 200.0))) : 1;
}

} // namespace

bool Engine::Setup(const CSimulateData& data, std::string* problem)
{
    if (data.Stages.empty()) {
        *problem = "The case has no stage: define the activity schedule first.";
        return false;
    }
    if (!(data.TimeStep > 0)) {
        *problem = "The time step of the simulation settings must be greater than 0.";
        return false;
    }
    TimeStep = data.TimeStep;
    SaveInterval = data.SaveFrequency > 0 ? data.SaveFrequency : data.TimeStep;
    TemperatureTolerance = data.StepTemperatureTolerance > 0 ? data.StepTemperatureTolerance : 0.0;
    HumidityTolerance = data.StepHumidityTolerance > 0 ? data.StepHumidityTolerance / 100.0 : 0.0;
    GridPoints = GridCount(data.FabricGridCount);
    FiberPoints = GridCount(data.FiberGridCount);
    InitialTemperature =
        data.InitialTemperature > 0 ? units::CaseKelvinToCelsius(data.InitialTemperature) : 25.0;
    InitialHumidity = std::clamp(data.InitialHumidity, 0.0, 1.0);
    InitialLiquid =
        std::isfinite(data.InitialWaterFraction) ? std::clamp(data.InitialWaterFraction, 0.0, 1.0) : 0.0;
    // g/cm² of garment to kg/m².
    InitialContaminant = std::isfinite(data.InitialVirusConcentration)
                             ? std::max(0.0, data.InitialVirusConcentration) * 10.0
                             : 0.0;
    StageList.clear();
    for (std::size_t i = 0; i < data.Stages.size(); ++i) {
        const StageType& stage = *data.Stages[i];
        if (!stage.EnvironmentSet) {
            *problem = StageLabel(stage, i) + " has no environment: define it on the environment page.";
            return false;
        }
        if (!(stage.Duration > 0)) {
            *problem = StageLabel(stage, i) + " has no duration.";
            return false;
        }
        StageSetup setup;
        if (!BuildStage(data, i, &setup, problem))
            return false;
        StageList.push_back(std::move(setup));
    }
    Man.Reset();
    for (auto& c : Columns)
        c = ClothingColumn();
    for (auto& f : ColumnFabrics)
        f.clear();
    for (double& cover : ColumnCover)
        cover = 0;
    for (int s = 0; s < SegmentCount; ++s)
        LiquidCovered[s] = LiquidUncovered[s] = 0;
    Totals = {};
    return true;
}

bool Engine::BuildStage(const CSimulateData& data, std::size_t index, StageSetup* setup, std::string* problem)
{
    const StageType& stage = *data.Stages[index];
    const BodyParameters& P = Man.P;
    setup->DurationSeconds = stage.Duration * units::SecondsPerMinute;
    double pressure = Positive(stage.AirPressure, units::StandardPressurePa);
    double porePressure = Positive(data.InitialPressure, pressure);
    setup->TotalMetabolism = 0;
    double area = 0, coveredInsulation = 0;
    for (int s = 0; s < SegmentCount; ++s) {
        SegmentSetup& seg = setup->Segments[s];
        // The boundary record of this stage, or the stage's own environment with the coefficients
        // a new record gets.
        SegmentBoundaryType record{};
        const bool recorded = index < data.SegmentBoundaries[s].size();
        if (recorded) {
            record = data.SegmentBoundaries[s][index];
        } else {
            record.ConvectiveUncovered = record.ConvectiveCovered = BoundaryDefaultConvective;
            record.RadiantUncovered = record.RadiantCovered = BoundaryDefaultRadiant;
            record.BoundaryAirTemperature = stage.AirTemperature;
            record.BoundaryHumidity = stage.RelativeHumidity;
            record.BoundaryWindVelocity = stage.WindVelocity;
        }
        // The boundary page's metabolic rate counts where it was changed from the stage's, of which
        // the record holds the whole part. Compared as reals: converting the stage's rate to an
        // integer is undefined beyond the integer's range.
        const bool changed = recorded && double(record.BodyMetabolicRate) != std::trunc(stage.MetabolicRate);
        seg.Metabolic = changed ? double(record.BodyMetabolicRate) : stage.MetabolicRate;
        setup->TotalMetabolism += seg.Metabolic * P.SurfaceArea[s];
        seg.AirTemperature = record.BoundaryAirTemperature;
        seg.RelativeHumidity = std::clamp(record.BoundaryHumidity, 0.0, 100.0);
        seg.AirVapour = VapourDensity(seg.RelativeHumidity / 100.0 * SaturationPressure(seg.AirTemperature),
                                      seg.AirTemperature);
        // Coefficients a user left as a new record has them come from the climate: convection at
        // the air speed relative to the moving body, radiation linearised at the skin's set point
        // against surroundings at the air temperature. Values set by hand are used as given.
        const double speed = RelativeAirSpeed(record.BoundaryWindVelocity, stage.MetabolicRate);
        const bool standing = stage.MetabolicRate >= StandingMetabolicRate;
        const double skinSet = P.SetPoint[s][LayerSkin];
        const double air = seg.AirTemperature;
        seg.ConvectiveUncovered =
            Untouched(record.ConvectiveUncovered, BoundaryDefaultConvective)
                ? ConvectiveCoefficient(s, speed, standing)
                : std::max(0.0, units::CalPerScm2KToWPerM2K(record.ConvectiveUncovered));
        seg.RadiantUncovered = Untouched(record.RadiantUncovered, BoundaryDefaultRadiant)
                                   ? RadiativeCoefficient(skinSet, air, SkinEmissivity, standing)
                                   : std::max(0.0, units::CalPerScm2KToWPerM2K(record.RadiantUncovered));

        // Clothing worn on the segment in this stage.
        seg.CoverRatio = 0;
        seg.Layers.clear();
        int worn = stage.SegmentWornGarment[s];
        const GarmentType* garment = nullptr;
        if (worn >= 0 && worn < int(data.WornGarments.size()))
            garment = data.WornGarments[worn].get();
        else if (worn >= int(data.WornGarments.size())) {
            *problem = StageLabel(stage, index) + ": the garment worn on the " + SegmentNames[s] +
                       " does not exist.";
            return false;
        }
        double airDensity = 1.1614, airCp = 1005.0, airK = 0.0259, vapourD = 2.5e-5;
        double waterDensity = 1000.0, waterCp = 4184.0, waterK = 0.6, waterViscosity = 1.0e-3;
        if (garment && garment->Air) {
            const double* a = garment->Air->Constants;
            airDensity = Positive(units::GPerCm3ToKgPerM3(a[0]), airDensity);
            vapourD = Positive(units::Cm2PerSToM2PerS(a[5]), vapourD);
            airCp = Positive(units::CalPerGKToJPerKgK(a[7]), airCp);
            airK = Positive(units::CalPerScmKToWPerMK(a[8]), airK);
        }
        if (garment && garment->Water) {
            const double* w = garment->Water->Constants;
            waterDensity = Positive(units::GPerCm3ToKgPerM3(w[1]), waterDensity);
            waterCp = Positive(units::CalPerGKToJPerKgK(w[2]), waterCp);
            waterK = Positive(units::CalPerScmKToWPerMK(w[3]), waterK);
            // Poise to Pa·s; nothing liquid is a hundred times thinner than water.
            waterViscosity = std::max(Positive(w[4] * 0.1, waterViscosity), 1e-5);
        }
        double outerVapourD = vapourD * units::StandardPressurePa / pressure;
        double poreVapourD = vapourD * units::StandardPressurePa / porePressure;
        // Heat and mass transfer analogy at the outer surfaces: h_m = h_c / (ρ c_p Le^(2/3)).
        double lewis = airK / (airDensity * airCp) / outerVapourD;
        double analogy = 1.0 / (airDensity * airCp * std::pow(lewis, 2.0 / 3.0));
        seg.MassUncovered = seg.ConvectiveUncovered * analogy;
        seg.AbsorbedUncovered = std::max(0.0, record.BoundaryRadiation) * SkinEmissivity;

        if (garment && !garment->FabricIndices.empty()) {
            double cover = -1;
            for (const auto& c : data.GarmentCovers)
                if (c && c->SegmentGarment[s][0] && c->CoverRatio[s] > 0)
                    cover = std::max(cover, c->CoverRatio[s]);
            // A garment worn without a cover record (a case made in code) covers the whole segment.
            seg.CoverRatio = cover < 0 ? 1.0 : std::clamp(cover, 0.0, 1.0);
            const std::vector<double>& micro = stage.SegmentMicroclimate[s];
            std::size_t n = garment->FabricIndices.size();
            // The garment page appends N + 1 values at every "Finish": the last ones are current.
            std::size_t first = micro.size() >= n + 1 ? micro.size() - (n + 1) : 0;
            for (std::size_t k = 0; k < n; ++k) {
                int f = garment->FabricIndices[k];
                if (f < 0 || f >= int(data.Fabrics.size()) || !data.Fabrics[f]) {
                    *problem = StageLabel(stage, index) + ": fabric " + std::to_string(f) +
                               " of the garment worn on the " + SegmentNames[s] + " does not exist.";
                    return false;
                }
                const FabricType& fabric = *data.Fabrics[f];
                if (!(fabric.Thickness > 0)) {
                    *problem = std::string("Fabric \"") + fabric.Name + "\" has no thickness.";
                    return false;
                }
                LayerSpec layer;
                layer.FabricIndex = f;
                layer.Thickness = units::CmToM(fabric.Thickness);
                layer.Porosity = std::clamp(fabric.Porosity, 0.01, 0.999);
                layer.Tortuosity = Positive(fabric.TortuosityGas, 1.0);
                layer.Emissivity = std::clamp(fabric.Emissivity > 0 ? fabric.Emissivity : 0.9, 0.01, 1.0);
                layer.AirDensity = airDensity;
                layer.AirSpecificHeat = airCp;
                layer.AirConductivity = airK;
                layer.VapourDiffusivity = poreVapourD;
                layer.WaterDensity = waterDensity;
                layer.WaterSpecificHeat = waterCp;
                layer.WaterConductivity = waterK;
                layer.WaterViscosity = waterViscosity;
                // Liquid water in the pores: capillaries of the fabric's largest radius at its
                // contact angle, inclined to its plane by the capillary angle (section 2.8).
                const double capillary = units::CmToM(std::max(0.0, fabric.MaxCapillaryRadius));
                layer.CapillaryPressure = CapillarySuction(capillary, fabric.ContactAngle);
                // A path through the fabric is never shorter than its thickness: tortuosity ≥ 1.
                layer.Permeability =
                    CapillaryPermeability(layer.Porosity, capillary, fabric.CapillaryAngle,
                                          std::max(1.0, Positive(fabric.TortuosityLiquid, 1.0)));
                if (!std::isfinite(layer.CapillaryPressure) || !std::isfinite(layer.Permeability))
                    layer.CapillaryPressure = layer.Permeability = 0;
                layer.ContaminantDiffusivity = VirusDiffusivityInWater;
                double solid = 1.0 - layer.Porosity;
                double pcmShare = 0;
                if (fabric.PCM) {
                    // FabricValue1: the share of the solid volume that is PCM microcapsules.
                    pcmShare = std::clamp(fabric.FabricValue1, 0.0, 1.0);
                    const PCMType& pcm = *fabric.PCM;
                    layer.Pcm.Present = pcmShare > 0 && pcm.Radius > 0 && pcm.Density > 0;
                    layer.Pcm.VolumeFraction = solid * pcmShare;
                    layer.Pcm.Radius = units::CmToM(pcm.Radius);
                    layer.Pcm.Density = units::GPerCm3ToKgPerM3(pcm.Density);
                    layer.Pcm.ConductivityLiquid = units::CalPerScmKToWPerMK(pcm.ConductivityLiquid);
                    layer.Pcm.ConductivitySolid = units::CalPerScmKToWPerMK(pcm.ConductivitySolid);
                    layer.Pcm.LatentHeat = units::CalPerGToJPerKg(pcm.LatentHeat);
                    layer.Pcm.MeltingPoint = pcm.MeltingPoint;
                    layer.Pcm.SurfaceCoefficient = units::CalPerScm2KToWPerM2K(pcm.HeatTransferCoefficient);
                    layer.Pcm.SpecificHeat = PcmSpecificHeat;
                }
                double ratioSum = 0;
                for (std::size_t b = 0; b < fabric.Fibers.size() && b < fabric.FiberRatios.size(); ++b)
                    if (fabric.Fibers[b])
                        ratioSum += std::max(0.0, fabric.FiberRatios[b]);
                for (std::size_t b = 0; b < fabric.Fibers.size() && b < fabric.FiberRatios.size(); ++b) {
                    const FiberType* fiber = fabric.Fibers[b];
                    if (!fiber || ratioSum <= 0 || fabric.FiberRatios[b] <= 0)
                        continue;
                    FiberPart part;
                    part.Fiber = fiber;
                    part.VolumeFraction = solid * (1.0 - pcmShare) * fabric.FiberRatios[b] / ratioSum;
                    part.Density = Positive(units::GPerCm3ToKgPerM3(fiber->Density), 1300.0);
                    part.SpecificHeat = Positive(units::CalPerGKToJPerKgK(fiber->SpecificHeat), 1300.0);
                    part.Conductivity = Positive(units::CalPerScmKToWPerMK(fiber->Conductivity), 0.2);
                    part.Radius = units::CmToM(fiber->Diameter) / 2.0;
                    part.Diffusivity = std::max(0.0, units::Cm2PerSToM2PerS(fiber->VaporDiffusivity));
                    layer.Fibers.push_back(part);
                }
                // Face coefficients and microclimate of this layer.
                LayerBoundaryType lb{};
                lb.HeatTransferInner = lb.HeatTransferOuter = LayerDefaultFaceHeat;
                lb.MassTransferInner = lb.MassTransferOuter = LayerDefaultFaceMass;
                lb.EvaporationCoefficient = LayerDefaultFaceHeat; // as the garment page starts it, cm/s
                if (index < data.SegmentBoundaries[s].size() &&
                    k < data.SegmentBoundaries[s][index].Layers.size())
                    lb = data.SegmentBoundaries[s][index].Layers[k];
                layer.HeatInner = units::CalPerScm2KToWPerM2K(lb.HeatTransferInner);
                layer.HeatOuter = units::CalPerScm2KToWPerM2K(lb.HeatTransferOuter);
                layer.MassInner = units::CmPerSToMPerS(lb.MassTransferInner);
                layer.MassOuter = units::CmPerSToMPerS(lb.MassTransferOuter);
                layer.EvaporationCoefficient =
                    std::isfinite(lb.EvaporationCoefficient)
                        ? std::max(0.0, units::CmPerSToMPerS(lb.EvaporationCoefficient))
                        : 0.0;
                layer.HeatPumping = std::clamp(double(lb.HeatPumpingRatio), 0.0, 1.0);
                layer.MassPumping = std::clamp(double(lb.MassPumpingRatio), 0.0, 1.0);
                bool previousOuter = k > 0 && k - 1 < data.SegmentBoundaries[s].size() &&
                                     index < data.SegmentBoundaries[s].size() &&
                                     k - 1 < data.SegmentBoundaries[s][index].Layers.size() &&
                                     data.SegmentBoundaries[s][index].Layers[k - 1].OuterContact;
                double gap = first + k < micro.size() ? micro[first + k] : 0.0;
                layer.GapThickness = units::CmToM(std::max(gap, 0.0));
                layer.ContactInside = lb.InnerContact || previousOuter || layer.GapThickness <= 0;
                seg.Layers.push_back(std::move(layer));
            }
            const LayerSpec& outer = seg.Layers.back();
            ClothingColumn probe;
            probe.Build(seg.Layers, GridPoints, FiberPoints, InitialTemperature, InitialHumidity);
            const double insulation = probe.DryResistance();
            coveredInsulation += P.SurfaceArea[s] * seg.CoverRatio * insulation;
            // The outer surface's temperature, on which derived coefficients depend, from the skin at
            // its set point through the clothing's dry resistance; a few passes settle it.
            const bool deriveConvective = Untouched(record.ConvectiveCovered, BoundaryDefaultConvective);
            const bool deriveRadiant = Untouched(record.RadiantCovered, BoundaryDefaultRadiant);
            double convective = std::max(0.0, units::CalPerScm2KToWPerM2K(record.ConvectiveCovered));
            double radiant =
                std::max(0.0, units::CalPerScm2KToWPerM2K(record.RadiantCovered)) * outer.Emissivity;
            double surface = (skinSet + air) / 2.0;
            for (int pass = 0; pass < 4; ++pass) {
                if (deriveConvective)
                    convective = ConvectiveCoefficient(s, speed, standing);
                if (deriveRadiant)
                    radiant = RadiativeCoefficient(surface, air, outer.Emissivity, standing);
                surface = air + (skinSet - air) / (1.0 + insulation * (convective + radiant));
            }
            seg.Covered.AirTemperature = seg.AirTemperature;
            seg.Covered.AirVapour = seg.AirVapour;
            seg.Covered.Convective = convective;
            seg.Covered.Radiant = radiant;
            seg.Covered.MassTransfer = convective * analogy;
            seg.Covered.AbsorbedRadiation = std::max(0.0, record.BoundaryRadiation) * outer.Emissivity;
            seg.Covered.Rain = RainFlux(record, stage, outer.WaterDensity);
            if (garment->HeatingOn && garment->Heating)
                seg.Heating = garment->Heating.get();
        }
        area += P.SurfaceArea[s];
    }
    // Electric heating: a garment's power spreads over the covered skin of every segment that wears
    // it in this stage.
    for (int s = 0; s < SegmentCount; ++s) {
        SegmentSetup& seg = setup->Segments[s];
        if (!seg.Heating)
            continue;
        double heatedArea = 0;
        for (int t = 0; t < SegmentCount; ++t)
            if (setup->Segments[t].Heating == seg.Heating)
                heatedArea += P.SurfaceArea[t] * setup->Segments[t].CoverRatio;
        if (heatedArea > 0) {
            seg.HeatingFlux = std::max(0.0, seg.Heating->HeatingPower) / heatedArea;
            seg.CoolingFlux = std::max(0.0, seg.Heating->CoolingPower) / heatedArea;
        }
    }
    // The breath is drawn from the air around the head.
    const SegmentSetup& head = setup->Segments[SegmentHead];
    setup->InspiredTemperature = head.AirTemperature;
    setup->InspiredVapourPressure = head.RelativeHumidity / 100.0 * SaturationPressure(head.AirTemperature);
    PmvInput& c = setup->Comfort;
    c.AirTemperature = stage.AirTemperature;
    c.RadiantTemperature = stage.AirTemperature;
    c.AirVelocity = std::max(stage.WindVelocity, 0.0);
    c.RelativeHumidity = std::clamp(stage.RelativeHumidity, 0.0, 100.0);
    c.Metabolic = setup->TotalMetabolism / area;
    c.Insulation = coveredInsulation / area;
    return true;
}

void Engine::BeginStage(std::size_t stage)
{
    Current = stage;
    const StageSetup& setup = StageList[stage];
    Man.InspiredTemperature = setup.InspiredTemperature;
    Man.InspiredVapourPressure = setup.InspiredVapourPressure;
    for (int s = 0; s < SegmentCount; ++s) {
        const SegmentSetup& seg = setup.Segments[s];
        std::vector<int> fabrics;
        std::vector<double> gaps;
        for (const LayerSpec& layer : seg.Layers) {
            fabrics.push_back(layer.FabricIndex);
            gaps.push_back(layer.GapThickness);
        }
        if (fabrics != ColumnFabrics[s] || gaps != ColumnGaps[s] ||
            Columns[s].Empty() != seg.Layers.empty()) {
            // Other clothing from this stage on: it is put on at the initial garment state. What the
            // clothing taken off still carried of the contaminant leaves with it.
            double coveredBefore = Man.P.SurfaceArea[s] * ColumnCover[s];
            Totals.ContaminantTakenOff +=
                Columns[s].Empty() ? 0.0 : Columns[s].ContaminantMass() * coveredBefore;
            Columns[s].Build(seg.Layers, GridPoints, FiberPoints, InitialTemperature, InitialHumidity);
            Columns[s].SetLiquid(InitialLiquid);
            Columns[s].SetContaminant(InitialContaminant);
            Totals.ContaminantInitial += Columns[s].ContaminantMass() * Man.P.SurfaceArea[s] * seg.CoverRatio;
            ColumnFabrics[s] = fabrics;
            ColumnGaps[s] = gaps;
            ColumnCover[s] = seg.CoverRatio;
        } else if (!seg.Layers.empty()) {
            // The same clothing: keep its state, take this stage's coefficients.
            Columns[s].Retune(seg.Layers);
            ColumnCover[s] = seg.CoverRatio;
        }
    }
    StagePresent& p = Present;
    for (int s = 0; s < SegmentCount; ++s) {
        const SegmentSetup& seg = setup.Segments[s];
        double area = Man.P.SurfaceArea[s];
        p.Cover[s] = Columns[s].Empty() ? 0.0 : seg.CoverRatio;
        p.BareShare[s] = 1.0 - p.Cover[s];
        p.BareArea[s] = area * p.BareShare[s];
        p.BareConductance[s] = (seg.ConvectiveUncovered + seg.RadiantUncovered) * p.BareArea[s];
        p.BareSource[s] = p.BareConductance[s] * seg.AirTemperature + seg.AbsorbedUncovered * p.BareArea[s];
        p.BareAbsorbed[s] = seg.AbsorbedUncovered * p.BareArea[s];
        p.CoveredArea[s] = area * seg.CoverRatio;
        p.BareMassResistance[s] = 1.0 / std::max(seg.MassUncovered, 1e-12);
        p.AirVapour[s] = seg.AirVapour;
        p.BareFilm[s] = SkinFilmCapacity * p.BareArea[s];
        p.CoveredFilm[s] = SkinFilmCapacity * p.CoveredArea[s];
    }
    SkinLatentResistance = units::PaCm2PerWToPaM2PerW(Man.P.SkinEvaporationResistance) * LatentHeat;
    // The effectors the first step will use, so that an instant saved before it shows them.
    Man.UpdateControl(setup.TotalMetabolism);
}

void Engine::Step(double dt)
{
    const StageSetup& stage = StageList[Current];
    const StagePresent& p = Present;
    Man.UpdateControl(stage.TotalMetabolism);
    SkinBoundary boundary; // every value set below
    double coveredEvaporation[SegmentCount] = {}, uncoveredEvaporation[SegmentCount];
    double produced[SegmentCount], runoff[SegmentCount], coveredOffer[SegmentCount];
    // Where the skin's offer (its film and the fresh sweat) all evaporates, the film is gone: set
    // to 0, not left as the round-off of taking it from itself (for the bare part: where its offer
    // is at most its limit).
    bool coveredDries[SegmentCount] = {};
    bool covered[SegmentCount] = {};
    // The water the skin gives off within the limits of what can evaporate, in four passes over
    // the segments: the passes without calls take two segments at a time, one in each lane
    // (Lanes.h), with the scalar operations of each; the clothing is asked in passes of their own.
    //
    // First the skin's vapour conductance (m/s: Δp/R is a heat flux, the vapour density
    // difference Δρ = Δp/(R_v T)), the saturation density at the skin's temperature (the clothing's
    // vapour step takes it too) and the air's deficit to it (kg/m³), and what the bare part could
    // give off at most (kg/s).
    double skinConductance[SegmentCount], skinSaturation[SegmentCount], deficit[SegmentCount];
    double bareMax[SegmentCount];
    double coveredMax[SegmentCount] = {}, bareOffer[SegmentCount];
    static const SaturationTable& saturation = SaturationCubics();
    const Lanes one = Lanes::Both(1.0), stepLength = Lanes::Both(dt);
    for (int s = 0; s < SegmentCount; s += 2) {
        const int t = s + 1;
        const Lanes skin = Lanes::Load(&Man.T[s][LayerSkin], &Man.T[t][LayerSkin]);
        const Lanes conductance = SkinLatentResistance > 0
                                      ? Lanes::Both(VapourGasConstant) * (skin + Lanes::Both(273.15)) /
                                            Lanes::Both(SkinLatentResistance)
                                      : Lanes::Both(1e6);
        const Lanes skinVapour = saturation.At(skin), gap = skinVapour - Lanes::Load(&p.AirVapour[s]);
        const Lanes bareLink = one / (one / conductance + Lanes::Load(&p.BareMassResistance[s]));
        conductance.Store(&skinConductance[s]);
        skinVapour.Store(&skinSaturation[s]);
        gap.Store(&deficit[s]);
        (bareLink * gap * Lanes::Load(&p.BareArea[s])).Store(&bareMax[s]);
    }
    // The covered part's limit through the clothing.
    for (int s = 0; s < SegmentCount; ++s)
        if (p.Cover[s] > 0)
            coveredMax[s] =
                std::max(0.0, Columns[s].VapourConductance(skinConductance[s], stage.Segments[s].Covered) *
                                  deficit[s] * Man.P.SurfaceArea[s] * p.Cover[s]);
    // Sweat does not spread evenly: the wetter the skin must be, the more of the fresh sweat runs
    // off before it evaporates. Evaporative efficiency r = 1 - w²/2 at the wettedness w the sweat
    // asks for (ISO 7933:2004, 5.2); the rest drips at once. What is left goes to the bare part,
    // which gives off what it can of it and of its film, and to the covered part, whose offer
    // (kg/(m²·s)) the clothing's vapour step takes (a bare segment's lane of it is not used).
    const Lanes zero = Lanes::Both(0.0);
    for (int s = 0; s < SegmentCount; s += 2) {
        const Lanes f = Lanes::Load(&p.Cover[s]), bare = Lanes::Load(&bareMax[s]);
        Lanes demand = Lanes::Load(&Man.EvaporationDemandW[s]) / Lanes::Both(LatentHeat); // kg/s
        const Lanes most = Max(bare, zero) + Lanes::Load(&coveredMax[s]);                 // + 0 where bare
        most.Store(&MaxEvaporation[s]);
        Lanes wettedness = Min(demand / most, one);
        if (!BothWithin(most, Lanes::Both(std::numeric_limits<double>::denorm_min()),
                        Lanes::Both(std::numeric_limits<double>::infinity()))) {
            // A limit of 0 (or infinite): lane by lane as written for one segment.
            double w[2], d[2] = {demand.Lo(), demand.Hi()};
            for (int j = 0; j < 2; ++j)
                w[j] = MaxEvaporation[s + j] > 0 ? std::min(1.0, d[j] / MaxEvaporation[s + j]) : 1.0;
            wettedness = Lanes::Load(w);
        }
        const Lanes off = demand * wettedness * wettedness / Lanes::Both(2.0);
        demand = demand - off;
        off.Store(&runoff[s]);
        demand.Store(&produced[s]);
        const Lanes offer =
            demand * Lanes::Load(&p.BareShare[s]) + Lanes::Load(&LiquidUncovered[s]) / stepLength;
        offer.Store(&bareOffer[s]);
        Min(bare, offer).Store(&uncoveredEvaporation[s]); // the offer, at most the limit
        ((demand * f + Lanes::Load(&LiquidCovered[s]) / stepLength) / Lanes::Load(&p.CoveredArea[s]))
            .Store(&coveredOffer[s]);
    }
    // The covered part: the vapour systems. The skin's boundary starts from the bare part's.
    std::memcpy(boundary.Conductance, p.BareConductance, sizeof boundary.Conductance);
    std::memcpy(boundary.Source, p.BareSource, sizeof boundary.Source);
    for (int s = 0; s < SegmentCount; ++s) {
        if (p.Cover[s] > 0)
            covered[s] = Columns[s].BeginVapour(dt, coveredOffer[s], skinSaturation[s], skinConductance[s],
                                                stage.Segments[s].Covered);
    }
    // The clothing's systems of all segments are factorised and solved side by side, those of a
    // size together: vapour, then heat (its coefficients follow from the vapour step).
    SolveColumns(covered, ColumnSystem::Vapour);
    for (int s = 0; s < SegmentCount; ++s) {
        if (!covered[s])
            continue;
        const SegmentSetup& seg = stage.Segments[s];
        const double evaporated = Columns[s].EndVapour(); // kg/(m²·s), at most the offer
        coveredDries[s] = evaporated >= coveredOffer[s];
        coveredEvaporation[s] = evaporated * p.CoveredArea[s];
        double heater = 0;
        if (seg.Heating) {
            double sensor = Columns[s].LayerMeanTemperature(0);
            if (sensor < seg.Heating->HeatingControlTemperature)
                heater += seg.HeatingFlux;
            if (sensor > seg.Heating->CoolingControlTemperature)
                heater -= seg.CoolingFlux;
        }
        Columns[s].BeginHeat(dt, heater, seg.Covered);
    }
    SolveColumns(covered, ColumnSystem::Heat);
    for (int s = 0; s < SegmentCount; ++s) {
        if (covered[s]) {
            double coveredArea = p.CoveredArea[s];
            double offset, slope; // set by EndHeat
            Columns[s].EndHeat(Man.SkinTemperature(s), &offset, &slope);
            boundary.Conductance[s] += slope * coveredArea;
            boundary.Source[s] -= offset * coveredArea;
        }
        boundary.Evaporation[s] = LatentHeat * (coveredEvaporation[s] + uncoveredEvaporation[s]);
    }
    Man.Step(dt, boundary);
    RunTally& t = Totals;
    t.Production += Man.StepProduction;
    t.Respiration += Man.StepRespiration;
    t.BodyStored += Man.StepStored;
    for (int s = 0; s < SegmentCount; ++s) {
        const SegmentSetup& seg = stage.Segments[s];
        double f = p.Cover[s];
        double skin = Man.SkinTemperature(s);
        double bareDry = p.BareConductance[s] * (skin - seg.AirTemperature);
        double bareAbsorbed = p.BareAbsorbed[s];
        t.DryLoss += bareDry * dt;
        t.Absorbed += bareAbsorbed * dt;
        t.LatentLoss += LatentHeat * uncoveredEvaporation[s] * dt;
        t.EvaporatedOut += uncoveredEvaporation[s] * dt;
        t.SweatProduced += (produced[s] + runoff[s]) * dt;
        t.Dripped += runoff[s] * dt;
        LiquidUncovered[s] =
            bareOffer[s] <= bareMax[s]
                ? 0.0
                : std::max(0.0, LiquidUncovered[s] +
                                    (produced[s] * p.BareShare[s] - uncoveredEvaporation[s]) * dt);
        Drip(&LiquidUncovered[s], p.BareFilm[s]);
        Dry[s] = bareDry - bareAbsorbed;
        Evaporative[s] = boundary.Evaporation[s];
        if (f > 0) {
            double coveredArea = p.CoveredArea[s];
            Columns[s].FinishHeat(skin, seg.Covered);
            const ColumnStepTally& c = Columns[s].Tally();
            t.DryLoss += c.DryLoss * coveredArea;
            t.Heater += c.Heater * coveredArea;
            t.Absorbed += c.AbsorbedRadiation * coveredArea;
            t.LatentLoss += LatentHeat * c.VapourOut * coveredArea;
            t.EvaporatedOut += c.VapourOut * coveredArea;
            t.ClothingSensible += c.SensibleStored * coveredArea;
            t.PcmLatent += c.PcmLatentStored * coveredArea;
            t.VapourLatent += LatentHeat * c.VapourStored * coveredArea;
            t.SorptionExcess += c.SorptionExcess * coveredArea;
            t.VapourStored += c.VapourStored * coveredArea;
            t.BoundWater += c.Absorbed * coveredArea;
            t.FabricLiquid += c.LiquidStored * coveredArea;
            t.RainTaken += c.RainTaken * coveredArea;
            t.Dripped += c.LiquidDripped * coveredArea;
            t.ContaminantDripped += c.ContaminantDripped * coveredArea;
            LiquidCovered[s] =
                coveredDries[s]
                    ? 0.0
                    : std::max(0.0, LiquidCovered[s] + (produced[s] * f - coveredEvaporation[s]) * dt);
            // Beyond the film the skin holds, sweat enters a layer that lies on the skin and that
            // water wets; what it cannot take drips.
            double film = p.CoveredFilm[s];
            if (LiquidCovered[s] > film) {
                double taken =
                    Columns[s].TakeSkinLiquid((LiquidCovered[s] - film) / coveredArea) * coveredArea;
                LiquidCovered[s] = std::max(film, LiquidCovered[s] - taken);
                t.FabricLiquid += taken;
            }
            Drip(&LiquidCovered[s], film);
            Dry[s] += c.HeatFromSkin / dt * coveredArea;
        }
    }
}

void Engine::Save(Snapshot* to) const
{
    to->Man = Man;
    for (int s = 0; s < SegmentCount; ++s)
        Columns[s].SaveState(&to->Columns[s]);
    std::memcpy(to->LiquidCovered, LiquidCovered, sizeof LiquidCovered);
    std::memcpy(to->LiquidUncovered, LiquidUncovered, sizeof LiquidUncovered);
    std::memcpy(to->Evaporative, Evaporative, sizeof Evaporative);
    std::memcpy(to->Dry, Dry, sizeof Dry);
    std::memcpy(to->MaxEvaporation, MaxEvaporation, sizeof MaxEvaporation);
    to->Totals = Totals;
}

void Engine::Restore(const Snapshot& from)
{
    Man = from.Man;
    for (int s = 0; s < SegmentCount; ++s)
        Columns[s].RestoreState(from.Columns[s]);
    std::memcpy(LiquidCovered, from.LiquidCovered, sizeof LiquidCovered);
    std::memcpy(LiquidUncovered, from.LiquidUncovered, sizeof LiquidUncovered);
    std::memcpy(Evaporative, from.Evaporative, sizeof Evaporative);
    std::memcpy(Dry, from.Dry, sizeof Dry);
    std::memcpy(MaxEvaporation, from.MaxEvaporation, sizeof MaxEvaporation);
    Totals = from.Totals;
}

double Engine::Difference(const Snapshot& other, double temperatureTolerance, double humidityTolerance) const
{
    double worst = 0;
    if (temperatureTolerance > 0) {
        for (int s = 0; s < SegmentCount; ++s)
            for (int l = 0; l < BodyLayerCount; ++l)
                worst = std::max(worst, std::fabs(Man.T[s][l] - other.Man.T[s][l]));
        worst = std::max(worst, std::fabs(Man.BloodTemperature - other.Man.BloodTemperature));
        // The water on the bare skin as the temperature its latent heat would make in the skin
        // node, which it evaporates from.
        for (int s = 0; s < SegmentCount; ++s)
            worst = std::max(worst, LatentHeat * std::fabs(LiquidUncovered[s] - other.LiquidUncovered[s]) /
                                        units::WhPerKToJPerK(Man.P.HeatCapacitance[s][LayerSkin]));
        worst /= temperatureTolerance;
    }
    // The water on the covered skin per m² of it, which the column weighs against its skin-side
    // cell.
    for (int s = 0; s < SegmentCount; ++s) {
        const double area = CoveredArea(s);
        const double film = area > 0 ? (LiquidCovered[s] - other.LiquidCovered[s]) / area : 0.0;
        worst = std::max(
            worst, Columns[s].Difference(other.Columns[s], temperatureTolerance, humidityTolerance, film));
    }
    return worst;
}

void Engine::Drip(double* liquid, double capacity)
{
    if (*liquid > capacity) {
        Totals.Dripped += *liquid - capacity;
        *liquid = capacity;
    }
}

void Engine::SolveColumns(const bool* covered, ColumnSystem which)
{
    // The covered columns in one list, grouped by their size afterwards only when the sizes differ
    // (the same clothing on every segment gives one size). A group's systems are solved in one
    // call, side by side (TridiagonalFactorSolveMany).
    const bool heat = which == ColumnSystem::Heat;
    int list[SegmentCount];
    std::size_t sizes[SegmentCount], count = 0;
    bool oneSize = true;
    for (int s = 0; s < SegmentCount; ++s) {
        if (!covered[s])
            continue;
        list[count] = s;
        sizes[count] = Columns[s].NodeCount();
        oneSize = oneSize && sizes[count] == sizes[0];
        ++count;
    }
    auto solve = [this, heat](std::size_t n, const int* group, std::size_t size) {
        // The systems are made in place by their columns (an array of TridiagonalSystem would
        // first set every one to null and then copy the columns' into it).
        union Systems {
            Systems() {}
            TridiagonalSystem Of[SegmentCount];
        } systems;
        // The second right-hand side of the heat systems is the skin's link on the first row
        // alone, and nothing reads their factorisation after the solve.
        if (heat) {
            for (std::size_t k = 0; k < size; ++k)
                new (&systems.Of[k]) TridiagonalSystem(Columns[group[k]].HeatSystem());
            TridiagonalFactorSolveMany<2, true, false>(n, systems.Of, size);
        } else {
            for (std::size_t k = 0; k < size; ++k)
                new (&systems.Of[k]) TridiagonalSystem(Columns[group[k]].VapourSystem());
            TridiagonalFactorSolveMany<1, false, ClothingColumn::VapourKeepsFactors>(n, systems.Of, size);
        }
    };
    if (oneSize) {
        if (count > 0)
            solve(sizes[0], list, count);
        return;
    }
    bool done[SegmentCount] = {};
    for (std::size_t k = 0; k < count; ++k) {
        if (done[k])
            continue;
        int group[SegmentCount];
        std::size_t size = 0;
        for (std::size_t q = k; q < count; ++q)
            if (!done[q] && sizes[q] == sizes[k]) {
                group[size++] = list[q];
                done[q] = true;
            }
        solve(sizes[k], group, size);
    }
}

double Engine::CoveredArea(int s) const
{
    return Man.P.SurfaceArea[s] * ColumnCover[s];
}

double Engine::FabricLiquid() const
{
    double sum = 0;
    for (int s = 0; s < SegmentCount; ++s)
        if (!Columns[s].Empty())
            sum += Columns[s].LiquidMass() * CoveredArea(s);
    return sum;
}

double Engine::ContaminantHeld(bool skinSide) const
{
    double sum = 0;
    for (int s = 0; s < SegmentCount; ++s)
        if (!Columns[s].Empty())
            sum +=
                (skinSide ? Columns[s].CellContaminant(0, 0) : Columns[s].ContaminantMass()) * CoveredArea(s);
    return sum;
}

double Engine::SkinLiquid() const
{
    double sum = 0;
    for (int s = 0; s < SegmentCount; ++s)
        sum += LiquidCovered[s] + LiquidUncovered[s];
    return sum;
}

SimulationSample Engine::Sample(double time) const
{
    SimulationSample x;
    const StageSetup& stage = StageList[Current];
    x.Time = time;
    x.Stage = int(Current);
    for (int s = 0; s < SegmentCount; ++s)
        for (int l = 0; l < BodyLayerCount; ++l)
            x.NodeTemperature[s][l] = Man.T[s][l];
    x.BloodTemperature = Man.BloodTemperature;
    x.MeanSkinTemperature = Man.MeanSkinTemperature();
    x.HeadCoreError = Man.Signals.HeadCoreError;
    x.SkinSignal = Man.Signals.Warms - Man.Signals.Colds;
    double production = 0, demand = 0, basal = 0, evaporation = 0, maximum = 0;
    for (int s = 0; s < SegmentCount; ++s)
        for (int l = 0; l < BodyLayerCount; ++l)
            production += Man.Heat[s][l];
    x.Metabolism = production;
    x.Shivering = Man.ShiveringW;
    x.Respiration = Man.Respiration;
    for (int s = 0; s < SegmentCount; ++s) {
        demand += Man.EvaporationDemand(s);
        basal += Man.P.BasalEvaporation[s][LayerSkin];
        x.EvaporativeLoss[s] = Evaporative[s];
        x.DryLoss[s] = Dry[s];
        x.SkinBloodFlow[s] = Man.BloodFlow[s][LayerSkin];
        x.SkinLiquid[s] = (LiquidCovered[s] + LiquidUncovered[s]) * 1000.0;
        x.FabricLiquid[s] = Columns[s].Empty() ? 0.0 : Columns[s].LiquidMass() * CoveredArea(s) * 1000.0;
        evaporation += Evaporative[s];
        maximum += MaxEvaporation[s] * LatentHeat;
    }
    x.SweatRate = demand / LatentHeat * 1000.0 * units::SecondsPerHour;
    x.RegulatorySweat = std::max(0.0, demand - basal) / LatentHeat * 1000.0 * units::SecondsPerHour;
    x.Dripped = Totals.Dripped * 1000.0;
    x.Wettedness = maximum > 0 ? std::clamp(evaporation / maximum, 0.0, 1.0) : 0.0;
    PmvInput comfort = stage.Comfort;
    x.Insulation = comfort.Insulation / units::M2KPerWPerClo;
    double ppd = 0;
    x.PMV = PredictedMeanVote(comfort, &ppd);
    x.PPD = ppd;
    for (int s = 0; s < SegmentCount; ++s) {
        const ClothingColumn& col = Columns[s];
        for (std::size_t l = 0; l < col.LayerCount(); ++l) {
            double t = 0, h = 0, r = 0, m = 0;
            for (int p = 0; p < col.GridPoints(); ++p) {
                t += col.CellTemperature(l, p);
                h += col.CellHumidity(l, p);
                r += col.CellRegain(l, p);
                m += col.CellMelted(l, p);
            }
            double n = col.GridPoints();
            x.LayerTemperature[s].push_back(t / n);
            x.LayerHumidity[s].push_back(100.0 * h / n);
            x.LayerRegain[s].push_back(100.0 * r / n);
            x.LayerMelted[s].push_back(m / n);
        }
    }
    return x;
}

std::vector<results::ClothingPoint> Engine::ClothingPoints() const
{
    std::vector<results::ClothingPoint> points;
    for (int s = 0; s < SegmentCount; ++s) {
        const ClothingColumn& col = Columns[s];
        for (std::size_t l = 0; l < col.LayerCount(); ++l)
            for (int p = 0; p < col.GridPoints(); ++p)
                points.push_back({s, int(l), p, col.Layer(l).FabricIndex, col.CellTemperature(l, p),
                                  100.0 * col.CellHumidity(l, p), 100.0 * col.CellRegain(l, p),
                                  col.CellMelted(l, p), col.CellLiquid(l, p), col.CellCondensation(l, p),
                                  0.1 * col.CellContaminant(l, p)});
    }
    return points;
}

} // namespace tavora::physics
