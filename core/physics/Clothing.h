// Heat and moisture through the clothing of one body segment, across its thickness.
//
// The column runs from the skin outward: for every fabric layer an air gap node (the microclimate
// inside the layer) and the layer's cells (finite volumes across its thickness), then the
// surroundings. Unknowns per node: temperature (°C) and vapour density in the air (kg/m³); per cell
// and fibre of the blend the bound water along the fibre radius, carried as the amplitudes of the
// radial diffusion's modes (FibreModes.h); per cell the melted fraction of the PCM. All values per
// m² of covered skin, SI units.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "core/physics/FibreModes.h"
#include "core/physics/Liquid.h"
#include "core/physics/Moisture.h"
#include "core/physics/Tridiagonal.h"
#include "model/Records.h"

namespace tavora::physics {

struct FiberPart {
    const FiberType* Fiber = nullptr; // regain table
    double VolumeFraction = 0;        // of the fabric volume
    double Density = 0;               // kg/m³
    double SpecificHeat = 0;          // J/(kg·K)
    double Conductivity = 0;          // W/(m·K)
    double Radius = 0;                // m
    double Diffusivity = 0;           // m²/s, water in the fibre
};

struct PcmPart {
    bool Present = false;
    double VolumeFraction = 0;                            // of the fabric volume
    double Radius = 0;                                    // m
    double Density = 0;                                   // kg/m³
    double ConductivityLiquid = 0, ConductivitySolid = 0; // W/(m·K)
    double LatentHeat = 0;                                // J/kg
    double MeltingPoint = 0;                              // °C
    double SurfaceCoefficient = 0;                        // W/(m²·K), capsule wall to the fabric
    double SpecificHeat = 0;                              // J/(kg·K)
};

struct LayerSpec {
    int FabricIndex = -1;
    double Thickness = 0; // m
    double Porosity = 0;
    double Tortuosity = 1;
    double Emissivity = 0.9;
    std::vector<FiberPart> Fibers;
    PcmPart Pcm;
    double GapThickness = 0;             // m, the air gap on the inner side of the layer
    bool ContactInside = false;          // the layer touches its inner neighbour: the face coefficients act
    double HeatInner = 0, HeatOuter = 0; // W/(m²·K), face coefficients
    double MassInner = 0, MassOuter = 0; // m/s
    double HeatPumping = 0, MassPumping = 0; // fractions of the outer surface exchange
    // Gas and water properties of the garment.
    double AirDensity = 1.1614, AirSpecificHeat = 1005, AirConductivity = 0.0259; // SI
    double VapourDiffusivity = 2.5e-5; // m²/s at the run's pressure
    double WaterDensity = 1000, WaterSpecificHeat = 4184, WaterConductivity = 0.6;
    // Liquid water in the pores (Liquid.cpp): capillary suction scale 2γ cos θ / r (Pa, ≤ 0 for a
    // fibre that water does not wet), saturated permeability across the layer (m²), viscosity of
    // the water (Pa·s), evaporation–condensation coefficient (m/s) over the fibres' surface.
    double CapillaryPressure = 0, Permeability = 0, WaterViscosity = 1.0e-3;
    double EvaporationCoefficient = 0;
    // Diffusivity of the contaminant in the liquid (m²/s).
    double ContaminantDiffusivity = 0;
};

struct ColumnSurroundings {
    double AirTemperature = 20;   // °C (also the radiant temperature)
    double AirVapour = 0;         // kg/m³
    double Convective = 0;        // W/(m²·K), outer surface
    double Radiant = 0;           // W/(m²·K), outer surface, emissivity included
    double MassTransfer = 0;      // m/s, outer surface
    double AbsorbedRadiation = 0; // W/m², absorbed at the outer surface
    double Rain = 0;              // kg/(m²·s), liquid water arriving at the outer surface
};

// Energy and water of the last step, per m², J and kg.
struct ColumnStepTally {
    double HeatFromSkin = 0;   // sensible heat into the clothing from the skin
    double DryLoss = 0;        // convection, radiation and pumped air to the surroundings
    double VapourOut = 0;      // vapour to the surroundings
    double Evaporated = 0;     // vapour from the skin into the clothing
    double Absorbed = 0;       // bound water gained by the fibres
    double SorptionExcess = 0; // heat of sorption above the latent heat released
    double Heater = 0;         // electric heat (negative when cooling)
    double AbsorbedRadiation = 0;
    double SensibleStored = 0;
    double PcmLatentStored = 0;
    double VapourStored = 0;
    // Liquid water in the fabrics, kg/m²: net evaporation in the pores (condensation counts
    // negative), rain taken up at the outer surface, liquid that ran off saturated fabric, the
    // change of the liquid held.
    double LiquidEvaporated = 0, RainTaken = 0, LiquidDripped = 0, LiquidStored = 0;
    // Contaminant, kg/m²: the change of what the fabric holds, and what left with dripping liquid.
    double ContaminantStored = 0, ContaminantDripped = 0;

    // Every term back to 0, field by field: the compiler stores them in pairs, where the
    // assignment of a new tally would be a string instruction whose start costs more than a step
    // of the column spends on its stores.
    void Clear()
    {
        HeatFromSkin = DryLoss = VapourOut = Evaporated = Absorbed = SorptionExcess = Heater = 0;
        AbsorbedRadiation = SensibleStored = PcmLatentStored = VapourStored = 0;
        LiquidEvaporated = RainTaken = LiquidDripped = LiquidStored = 0;
        ContaminantStored = ContaminantDripped = 0;
    }
};

class ClothingColumn {
public:
    void Build(std::vector<LayerSpec> layers, int gridPoints, int fiberPoints, double initialTemperature,
               double initialHumidity);
    // Takes new coefficients for the same layers (same fabrics, gaps and blends), keeping the state.
    void Retune(std::vector<LayerSpec> layers);
    bool Empty() const { return Layers.empty(); }
    std::size_t LayerCount() const { return Layers.size(); }
    int GridPoints() const { return Grid; }

    // Vapour and sorption over a step of dt. demand: water the skin gives off (kg/(m²·s)) plus what
    // lies on it; skinTemperature: the skin at the start of the step; skinConductance: vapour
    // conductance of the skin surface (m/s). Returns the evaporation from the skin, kg/(m²·s),
    // at most the demand.
    double StepVapour(double dt, double demand, double skinTemperature, double skinConductance,
                      const ColumnSurroundings& surroundings);

    // Heat: prepares the implicit step and returns the heat flux from the skin into the clothing
    // as Offset + Slope·T_skin (W/m²). heaterFlux: electric heat in the innermost layer, W/m²;
    // skinNow: the skin at the start of the step.
    void PrepareHeat(double dt, double heaterFlux, double skinNow, const ColumnSurroundings& surroundings,
                     double* offset, double* slope);
    // Completes the heat step with the skin's new temperature.
    void FinishHeat(double skinTemperature, const ColumnSurroundings& surroundings);

    // The two steps above in phases, so that the systems of several columns can be factorised and
    // solved side by side (TridiagonalFactorSolveMany) between the phases: BeginVapour (false
    // when there is no clothing), VapourSystem solved for one right-hand side, EndVapour giving
    // the evaporation; BeginHeat, HeatSystem solved for two, EndHeat giving offset and slope.
    // BeginVapour takes the skin's saturation density (kg/m³, SaturationDensity at the skin's
    // temperature at the start of the step) where StepVapour takes the temperature: the engine has
    // worked it out already.
    bool BeginVapour(double dt, double demand, double skinSaturation, double skinConductance,
                     const ColumnSurroundings& surroundings);
    // The vapour system is solved without its factorisation kept (TridiagonalFactorSolveMany's
    // KeepFactors): EndVapour factorises it itself in the rare step that needs it.
    static constexpr bool VapourKeepsFactors = false;
    TridiagonalSystem VapourSystem();
    double EndVapour();
    bool BeginHeat(double dt, double heaterFlux, const ColumnSurroundings& surroundings);
    TridiagonalSystem HeatSystem();
    void EndHeat(double skinNow, double* offset, double* slope);
    std::size_t NodeCount() const { return T.size(); }

    const ColumnStepTally& Tally() const { return StepTally; }
    // The unknowns of the column, which a step changes and the next one starts from, so that the
    // step control can take a trial step back without copying the whole column. An unknown added
    // to the column belongs here (the step control's tests find one left out).
    struct State {
        std::vector<double> T, C, BoundModes, CellWater, Melted;
        std::vector<int> RegainHint;
        // Liquid water: the fractions and the contaminant, the last step's exchange (the read-out
        // and the next step's start), and the air volumes and vapour links the liquid leaves.
        std::vector<double> Liquid, Contaminant, Exchange, ExchangeSaturation, PhaseChange;
        std::vector<double> VapourCapacity, VapourLink;
        double LastVapourHalf = 0;
        bool AnyLiquid = false, LiquidStepsDone = false;
    };
    void SaveState(State* to) const;
    void RestoreState(const State& from);
    // The largest difference of this column's state from another of the same layers, in units
    // of the tolerances: node temperatures (K), relative humidities (fraction) and the share of
    // each cell's pores that liquid fills, held to the humidity's tolerance (both are a fraction
    // of what the cell can hold); 0 leaves a quantity out. The step control's error estimate.
    // skinLiquidDifference: how much the two states' sweat films on the covered skin differ
    // (kg/m²), held to the temperature's tolerance as the temperature its latent heat would make
    // in the skin-side cell.
    double Difference(const State& other, double temperatureTolerance, double humidityTolerance,
                      double skinLiquidDifference = 0) const;

    // Read-out per layer and grid point.
    double CellTemperature(std::size_t layer, int point) const { return T[CellNode(layer, point)]; }
    double CellHumidity(std::size_t layer, int point) const; // relative humidity, 0 to 1
    double CellRegain(std::size_t layer, int point) const;   // bound water per dry fibre mass
    double CellMelted(std::size_t layer, int point) const;
    double GapTemperature(std::size_t layer) const { return T[GapNode(layer)]; }
    double LayerMeanTemperature(std::size_t layer) const;
    double InnerAirVapour() const { return C.empty() ? 0 : C[0]; }
    // Liquid water: volume fraction of the cell, condensation rate of the last step (kg/(m³·s),
    // evaporation negative), contaminant per fabric volume (kg/m³), all held (kg/m²).
    double CellLiquid(std::size_t layer, int point) const { return Liquid[CellIndex(layer, point)]; }
    double CellCondensation(std::size_t layer, int point) const
    {
        return -PhaseChange[CellIndex(layer, point)];
    }
    double CellContaminant(std::size_t layer, int point) const
    {
        return Contaminant[CellIndex(layer, point)];
    } // kg/m²
    double LiquidMass() const;
    double ContaminantMass() const;
    // Liquid on the skin offered to the first layer (kg/m²); returns what it took (it touches the
    // skin and water wets it), at most what its first cell has room for.
    double TakeSkinLiquid(double offered);
    // The contaminant spread uniformly over every cell (kg/m² of the whole column).
    void SetContaminant(double perArea);
    // Every cell at this liquid volume fraction (at most its porosity).
    void SetLiquid(double fraction);
    // Steady vapour conductance from a wet skin surface to the surroundings, m/s, without sorption:
    // three resistances in series, the skin surface's, the layers' (LayersVapourResistance, summed
    // when the layers are set) and the outer surface's. Inline: the engine asks for it every step.
    double VapourConductance(double skinConductance, const ColumnSurroundings& surroundings) const
    {
        if (Layers.empty())
            return 0;
        return 1.0 / (1.0 / std::max(skinConductance, MinimumConductance) + LayersVapourResistance +
                      1.0 / std::max(surroundings.MassTransfer, MinimumConductance));
    }
    // Conductances below this are taken as this, so that a face coefficient of zero insulates
    // without making the system singular.
    static constexpr double MinimumConductance = 1e-9;
    // Dry thermal resistance from the skin to the outer surface, m²·K/W (the intrinsic insulation).
    double DryResistance() const;
    // Water held: vapour in the air (kg/m²) and bound in the fibres (kg/m²).
    double VapourMass() const;
    double BoundWaterMass() const;
    const LayerSpec& Layer(std::size_t l) const { return Layers[l]; }

private:
    struct FiberGrid {
        FibreModes Modes; // the radial grid of the fibre and its modes
        // The implicit radial step for the present dt in the modes: a_new = Decay·a_old + Gain·s,
        // s the surface concentration, and the uptake rate Σ V (c_new − c_old)/dt =
        // Uptake·a_old + SurfaceUptake·s.
        FibreStep Step;
        RegainCurve Regain;
        // The fibre's density (kg/m³) and volume fraction in the fabric, and the latter times
        // Step.SurfaceUptake (1/s): what the vapour step reads of the fibre in every cell.
        double Density = 0, Fraction = 0, Surface = 0;
    };
    // What a layer keeps from step to step within a stage: set by Build and Retune.
    struct LayerFixed {
        double Dx = 0;                  // m, cell width
        double TwoOverDx = 0;           // 1/m: a cell's conductivity over half its width
        double InverseWaterDensity = 0; // m³/kg
        double PoreDiffusion = 0;       // m²/s, ε D_v / τ
        double GapHeat = 0;             // W/(m²·K), whole gap (or contact face)
        double GapVapour = 0;           // m/s, whole gap (or contact face)
        double GapCapacity = 0;         // J/(m²·K), the gap's air
        double DryHeatCapacity = 0;     // J/(m³·K): air, dry fibres, PCM
        double FibreSolid = 0;          // volume fraction of the dry fibres
        double FibreSolidK = 0;         // Σ φ_i k_i, W/(m·K)
        double Radiative = 0;           // 16 σ / (3 β), W/(m·K⁴); 0 without extinction
        // The rest of what the heat step reads for a layer's cells, gathered in this one record:
        // water and air (LayerSpec's), the share of the outer convection pumped into the gap (≥ 0).
        double WaterConductivity = 0, AirConductivity = 0; // W/(m·K)
        double WaterDensity = 0, WaterSpecificHeat = 0;    // kg/m³, J/(kg·K)
        double HeatPumping = 0;
        // PCM capsules: Pcm when the layer has them (their volume and conductivity count in the
        // cell's), PcmExchange when they also have a volume to melt and freeze.
        bool Pcm = false, PcmExchange = false;
        double PcmFraction = 0;                                     // volume fraction
        double PcmConductivityLiquid = 0, PcmConductivitySolid = 0; // W/(m·K)
        double PcmMeltingPoint = 0;                                 // °C
        double PcmRadius = 0, PcmInverseRadius = 0;                 // m, 1/m
        double PcmShellLiquid = 0, PcmShellSolid = 0;               // 4π k of the new phase, W/(m·K)
        double PcmWallResistance = 0;                               // K/W per capsule, its film
        double PcmPerVolume = 0;                                    // capsules per m³
        double PcmLatentCapacity = 0; // J/m² for a cell's melted fraction 0 → 1
    };
    // What the heat step reads of a cell's layer, for two neighbouring cells of the column at once
    // (cells 2j and 2j + 1 in the two places of each field; after them, for an odd count of cells,
    // its last two), so that a vector register takes each field in one load. The fields are LayerFixed's of
    // the same names; a layer without capsules has PCM values of 0, which add nothing to its cells' mixture.
    struct alignas(16) CellPairFixed {
        double InverseWaterDensity[2], FibreSolid[2], FibreSolidK[2], WaterConductivity[2];
        double PcmFraction[2], PcmConductivityLiquid[2], PcmConductivitySolid[2];
        double AirConductivity[2], Radiative[2], TwoOverDx[2], Dx[2];
        double DryHeatCapacity[2], WaterDensity[2], WaterSpecificHeat[2];
    };

    std::size_t GapNode(std::size_t layer) const { return layer * (Grid + 1); }
    std::size_t CellNode(std::size_t layer, int point) const { return layer * (Grid + 1) + 1 + point; }
    std::size_t CellIndex(std::size_t layer, int point) const { return layer * Grid + point; }
    double Dx(std::size_t layer) const { return Layers[layer].Thickness / Grid; }
    double CellConductivity(std::size_t layer, int point) const; // W/(m·K)
    // The same from a cell's values: bound water (kg/m³), liquid (volume fraction), melted
    // fraction of its PCM and temperature (°C); and its heat capacity, J/(m³·K).
    static double MixtureConductivity(const LayerFixed& f, double water, double liquid, double melted,
                                      double temperature);
    static double MixtureHeatCapacity(const LayerFixed& f, double water, double liquid);
    double GapHeatConductance(std::size_t layer) const;   // W/(m²·K), whole gap
    double GapVapourConductance(std::size_t layer) const; // m/s, whole gap
    void FactorFiber(FiberGrid& grid, double dt)
    {
        grid.Modes.Prepare(dt, &grid.Step);
        grid.Surface = grid.Fraction * grid.Step.SurfaceUptake;
    }
    void AddPcmExchange(); // the active capsules' exchange into the heat system
    // EndHeat's part where capsules exchange: scales down the exchange of those that a step would
    // ask for more latent heat than they have left, and solves the heat system again with it.
    void LimitPcmExchange(double skinNow);
    // FinishHeat's part where capsules exchange: their melted fractions after the step, the heat
    // that full or empty ones could not take handed back to their cells (and added to *sensible).
    // Returns the latent heat they stored, J/m².
    double SettleCapsules(double* sensible);
    // Fills Fixed, the vapour system's constant links and capacities and CellWater from Layers.
    void Precompute();
    // Where the values of one fibre of a cell are in the arrays kept per cell and fibre part:
    // part by part, the column's cells in order within a part, so that a loop over a layer's
    // cells for one of its fibres runs through them one after the other.
    std::size_t FibreIndex(std::size_t cell, std::size_t part) const { return part * CellCount + cell; }
    // The modal amplitudes of one fibre of a cell, ModeStride values.
    double* Bound(std::size_t cell, std::size_t part)
    {
        return BoundModes.data() + FibreIndex(cell, part) * ModeStride;
    }
    const double* Bound(std::size_t cell, std::size_t part) const
    {
        return BoundModes.data() + FibreIndex(cell, part) * ModeStride;
    }
    // The fibre's mean bound water, kg/m³ of fibre, from its amplitudes.
    double FibreMean(std::size_t layer, std::size_t part, const double* bound) const
    {
        return FiberGrids[layer][part].Modes.Mean(bound);
    }
    // Liquid water (Liquid.cpp): the evaporation–condensation exchange of each cell (1/s, into the
    // vapour system), the step of the liquid fractions after the vapour step, and the air volumes
    // and vapour links that follow from the liquid held.
    // AddExchange puts the exchange into the vapour system that BeginVapour assembled (true when
    // some cell exchanges); EndExchange takes the solved vapour densities.
    bool AddExchange(bool supersaturated);
    // With the vapour solved: cells that dry within the step evaporate what they hold, and the
    // system is assembled and solved again (true when it was; the caller then asks again).
    bool SettleDrying(double dt);
    void EndExchange(double dt);
    void StepLiquid(double dt, double rain);
    void DryTraces(double dt);
    void RefreshAirVolumes(bool keepVapour);
    // Air's share of a cell's volume: the pores less their liquid, never quite closed.
    double CellAirFraction(std::size_t layer, int point) const
    {
        const LayerSpec& fabric = Layers[layer];
        return std::max(fabric.Porosity - Liquid[CellIndex(layer, point)], MinimumAirShare * fabric.Porosity);
    }
    bool AnyLiquid = false;          // some cell holds liquid water
    bool LiquidStepsDone = false;    // PhaseChange holds a step's values
    std::vector<double> Liquid;      // per cell, volume fraction
    std::vector<double> Contaminant; // per cell, kg per m² of skin
    std::vector<double> Exchange;    // per cell, 1/s: evaporation–condensation coefficient of the step
    std::vector<double> ExchangeSaturation; // per cell, kg/m³: saturation density of the step
    std::vector<double> PhaseChange;        // per cell, kg/(m³·s): evaporation of the last step
    std::vector<double> FibreSurface;       // per layer, 1/m: fibre surface per volume

    std::vector<LayerSpec> Layers;
    std::vector<LayerFixed> Fixed;        // per layer
    std::vector<CellPairFixed> CellPairs; // per pair of cells, and the last two of an odd count
    bool PcmLayers = false;               // some layer's capsules melt and freeze
    bool CapsuleLayers = false;           // some layer has capsules (LayerFixed::Pcm)
    bool Pumping = false;                 // some layer's gap has air pumped through it
    // Per cell, its node, for the loops over all the cells at once.
    std::vector<std::size_t> NodeOfCell;
    int Grid = 1, FiberPoints = 1;
    std::size_t ModeStride = 2; // amplitudes stored per fibre (FibreModes::Stride)
    std::size_t MaxParts = 0;   // fibres in the richest blend
    std::size_t CellCount = 0;  // cells of the column
    std::vector<double> T, C;   // per node
    // Bound water along the radius as the amplitudes of the radial modes (kg/m³ of fibre, the
    // profile being Σ_i a_i Q_i): ModeStride values per cell and fibre part (FibreIndex).
    std::vector<double> BoundModes;
    // Per cell and part (FibreIndex), the uptake rate the fibre's present amplitudes bring to a step of
    // NextUptakeDt (FibreStep::PresentUptake), worked out by the step that made them. Derived from
    // the state, not part of it: a restored state or new coefficients clear it (NextUptakeDt −1).
    std::vector<double> NextUptake;
    double NextUptakeDt = -1;
    std::vector<double> CellWater; // per cell: bound water per fabric volume, kg/m³
    std::vector<int> RegainHint;   // per cell and part (FibreIndex): regain table interval of the last step
    std::vector<double> Melted;    // per cell
    std::vector<std::vector<FiberGrid>> FiberGrids; // per layer and part
    std::vector<double> VapourCapacity;             // m per node (air volume per m²)
    std::vector<double> VapourLink;                 // m/s, node i to node i+1, its sign flipped
    double LastVapourHalf = 0;                      // m/s, centre of the last cell to its outer face
    // s/m: the layers' share of VapourConductance's resistance, set with the layers (Precompute);
    // a step does not change it.
    double LayersVapourResistance = 0;
    // Some layer's gap has air pumped through it that carries vapour (MassPumping > 0); without,
    // every gap's pumped vapour is 0 (Precompute).
    bool VapourPumping = false;
    // Every layer has one fibre: the vapour step's uptake takes OneFibreUptake (Precompute).
    bool OneFibreEach = false;
    double SumLayersVapourResistance() const;
    // Per cell and fibre: the fibre's surface value s = S0 + S1·C (kg/m³ of fibre, and m³ of air per
    // m³ of fibre), the isotherm linearised in the cell's new vapour density.
    struct SurfaceValue {
        double S0, S1;
    };
    // A fibre's surface value from its isotherm's point w0 at the cell's humidity h (kg/m³ of
    // fibre for its density), per the cell's 1/ρ_sat.
    static SurfaceValue Linearised(double density, RegainCurve::Point w0, double h, double per)
    {
        return {density * (w0.Regain - w0.Slope * h), density * w0.Slope * per};
    }
    // BeginVapour's uptake in the cells when every layer has one fibre (Clothing.cpp), kept out of
    // line so that its loops have the registers to themselves.
    [[gnu::noinline]] void OneFibreUptake(const ColumnSurroundings& surroundings);
    // Buffers of a step, sized by Build, so that a step allocates nothing.
    struct Scratch {
        std::vector<double> A, B, C, R, Z, Aw, Bw, Cw, Rw, Pump;
        // What the vapour step keeps of a cell from BeginVapour to EndVapour: the fibres' uptake
        // U = U0 + U1·C in the cell's new vapour density (kg/(m³·s) and 1/s), per cell (and the
        // heat of sorption, in HeatOfSorption at the cell's node).
        std::vector<double> U0, U1;
        std::vector<SurfaceValue> Surfaces; // per cell and part (FibreIndex)
        std::vector<double> FaceFrom, FaceTo; // liquid step: flux across face q = FaceFrom·ε_q − FaceTo·ε_q+1
        // The vapour step's set-up per node, an even count (one more for an odd column, never read).
        // First 1/ρ_sat (m³/kg) in Draw1, the relative humidity in Draw0 and the heat of sorption
        // (J/kg) at the start of the step, worked out for the gap nodes too but read only for the
        // cells; then what the node's row draws of the cell's uptake or the gap's pumped air, on the
        // diagonal (Draw1, m/s) and off the right-hand side (Draw0, kg/(m²·s)).
        std::vector<double> Draw1, Draw0, HeatOfSorption;
        void Resize(std::size_t nodes, std::size_t fibres, std::size_t cells, std::size_t layers)
        {
            for (auto* v : {&A, &B, &C, &R, &Z, &Aw, &Bw, &Cw, &Rw})
                v->resize(nodes);
            for (auto* v : {&Draw1, &Draw0, &HeatOfSorption})
                v->resize(nodes + nodes % 2);
            U0.resize(cells);
            U1.resize(cells);
            Surfaces.resize(fibres);
            FaceFrom.resize(cells);
            FaceTo.resize(cells);
            Pump.resize(layers);
        }
    };
    Scratch Work;
    // Step state. The heat step's arrays per node have an even length (one node more when the
    // column's count is odd, never read), so that it writes them two nodes at a time.
    std::vector<double> Sa, Sb, Sc, Sr, Sh; // tridiagonal and right-hand sides
    std::vector<double> SorptionSource;     // W/m² per cell
    std::vector<double> Capacity;           // J/(m²·K) per node at the start of the step
    // W/(m²·K) per node, its sign flipped: the conductance from the node to the face it shares
    // with the next one (a cell's conductivity over half its width, a gap's 2·GapHeat), at least
    // MinimumConductance as Series takes it; after the last node the surroundings' h_c + h_r, then
    // padding. Negative, so that the links come out as the off-diagonal entries (BeginHeat).
    std::vector<double> HalfLink;
    std::vector<double> PcmConductance;       // W/(m²·K) per cell, active capsules
    std::vector<double> SolvedPcmConductance; // what the final solve of the step used
    double SkinLink = 0;                      // heat conductance skin to the first gap node, this step
    double OuterLink = 0;                     // heat conductance last cell to the surroundings, this step
    std::vector<double> PumpLink;             // heat conductance gap node to the surroundings, this step
    double HeaterThisStep = 0;
    double DtThisStep = 0;
    bool AnyPcm = false; // capsules exchange heat in this step
    // What EndVapour needs from BeginVapour.
    struct VapourStep {
        double Dt = 0, Demand = 0;
        double SkinSaturation = 0;      // kg/m³
        double SkinLink = 0, Outer = 0; // m/s
        double AirVapour = 0;           // kg/m³
        double Rain = 0;                // kg/(m²·s)
        bool Exchange = false;          // some cell evaporates or condenses in this step
    } Vapour;
    ColumnStepTally StepTally;
};

} // namespace tavora::physics
