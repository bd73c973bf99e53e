#include "core/physics/Clothing.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "core/physics/Lanes.h"
#include "core/physics/Moisture.h"
#include "core/physics/Tridiagonal.h"

namespace tavora::physics {

namespace {

// ClothingColumn's least conductance (Clothing.h), for the functions here.
constexpr double MinimumConductance = ClothingColumn::MinimumConductance;

double Series(double a, double b)
{
    a = std::max(a, MinimumConductance);
    b = std::max(b, MinimumConductance);
    return a * b / (a + b);
}

// The heat step works out two cells, or two nodes, at once in Lanes (Lanes.h), which give each
// lane the IEEE operations of the code for one value, in the same order: a pair's results are
// those of its two cells taken one by one, to the bit. The functions below are what the step needs
// besides Lanes' own, and the same names on a double, so that one formula serves both widths (the
// templates below): the heat step takes a cell's constants from CellPairFixed, whose fields are
// pairs, the other users from LayerFixed, whose fields are plain values. Max and Min choose as
// Lanes' do: Max(x, y) is x > y ? x : y, so Max(least, v) is std::max(v, least).
template <class V> V Constant(double x);
template <> inline double Constant<double>(double x)
{
    return x;
}
template <> inline Lanes Constant<Lanes>(double x)
{
    return Lanes::Both(x);
}
inline double Value(double x)
{
    return x;
}
inline Lanes Value(const double (&x)[2])
{
    return Lanes::Aligned(x);
}
inline double Max(double x, double y)
{
    return x > y ? x : y;
}
inline double Min(double x, double y)
{
    return x < y ? x : y;
}
inline double IfGreater(double x, double y, double then, double otherwise)
{
    return x > y ? then : otherwise;
}

// Effective conductivity of fibres lying across the heat flow (Maxwell–Rayleigh for cylinders):
// solid fraction phi > 0 of conductivity ks = phiK / phi in a gas of kg, with numerator and
// denominator multiplied by phi.
template <class V> V CylinderMixture(V phi, V phiK, V kg)
{
    const V one = Constant<V>(1.0);
    return kg * ((one + phi) * phiK + (one - phi) * kg * phi) / ((one - phi) * phiK + (one + phi) * kg * phi);
}

// The mixture where the cell has a solid, the gas alone where it has none. One value takes the
// mixture only where it is meant; a pair works out both and keeps each lane's (a lane without
// solid may divide by zero in the mixture: the packed division raises nothing, and its value is
// dropped).
inline double MixtureOrGas(double solid, double solidK, double gas)
{
    return solid > 0 ? CylinderMixture(solid, solidK, gas) : gas;
}
inline Lanes MixtureOrGas(Lanes solid, Lanes solidK, Lanes gas)
{
    return IfGreater(solid, Lanes::Both(0.0), CylinderMixture(solid, solidK, gas), gas);
}

// A cell's conductivity: fibres, the water they hold, the liquid in the pores and the PCM
// capsules as one solid in the cell's air, plus radiation through the fibre web as a radiative
// conductivity (Rosseland), extinction from the projected fibre area per volume. Water as bound
// water (kg/m³) and liquid (volume fraction); melted: the PCM's melted fraction; temperature in
// °C. f: a LayerFixed (one cell) or a CellPairFixed (two). A layer without capsules adds a PCM
// fraction of 0 at a conductivity of 0, which leaves its sums as they are: solid and solidK
// start from the fibres' sums, which are +0 or positive, so they are never −0, and x + 0 is x for
// any other x (a NaN stays a NaN). So a column none of whose layers has capsules leaves the PCM
// terms out (WithPcm false), to the same values.
template <bool WithPcm = true, class F, class V>
inline V ConductivityOf(const F& f, V water, V liquid, V melted, V temperature)
{
    V waterVolume = water * Value(f.InverseWaterDensity) + liquid;
    V solid = Value(f.FibreSolid) + waterVolume;
    V solidK = Value(f.FibreSolidK) + waterVolume * Value(f.WaterConductivity);
    if constexpr (WithPcm) {
        V kp = IfGreater(melted, Constant<V>(0.5), Value(f.PcmConductivityLiquid),
                         Value(f.PcmConductivitySolid));
        solid = solid + Value(f.PcmFraction);
        solidK = solidK + Value(f.PcmFraction) * kp;
    }
    solid = Min(Constant<V>(0.999), solid);
    V k = MixtureOrGas(solid, solidK, Value(f.AirConductivity));
    V t = temperature + Constant<V>(273.15);
    return k + Value(f.Radiative) * t * t * t;
}

// A cell's heat capacity per volume, J/(m³·K): the dry fabric's and its water's.
template <class F, class V> inline V HeatCapacityOf(const F& f, V water, V liquid)
{
    return Value(f.DryHeatCapacity) + (water + liquid * Value(f.WaterDensity)) * Value(f.WaterSpecificHeat);
}

// What a cell gives the heat system: its half link (its conductivity over half its width, at
// least MinimumConductance as Series takes it) with the sign flipped, as HalfLink keeps it, its
// heat capacity per m² (J/(m²·K)), and its row's right-hand side before the heater and the
// surroundings: the heat its capacity holds over dt at the old temperature plus the sorption heat
// of the step. Two cells (a CellPairFixed, Lanes).
struct CellHeatTerms {
    Lanes NegativeHalf, Capacity, Rhs;
};
template <bool WithPcm, class F>
inline CellHeatTerms CellHeat(const F& f, Lanes water, Lanes liquid, Lanes melted, Lanes temperature,
                              Lanes sorption, Lanes perDt)
{
    const Lanes k = ConductivityOf<WithPcm>(f, water, liquid, melted, temperature);
    const Lanes capacity = HeatCapacityOf(f, water, liquid) * Value(f.Dx);
    return {-Max(Lanes::Both(MinimumConductance), k * Value(f.TwoOverDx)), capacity,
            capacity * perDt * temperature + sorption};
}

constexpr double RadiationReferenceKelvin = 305.0;

// The vapour step's start at every node of a column: the humidity, the vapour density times the
// saturation density's reciprocal (which the isotherm's slope needs too), and the heat of sorption
// there, which the step's uptake will bring. Two nodes at a time over the whole column, one in
// each lane, from neighbouring places and into them (a gap node's values are worked out with the
// cells' and not read); an odd count's last node fills both lanes (the arrays written have an even
// length). Returns the largest humidity of each lane. A function of its own, so that the loop has
// the registers to itself.
[[gnu::noinline]] Lanes NodeHumidities(const SaturationTable& table, std::size_t n, const double* temperature,
                                       const double* vapour, double* perOf, double* rhOf, double* heatOf)
{
    Lanes wettest = Lanes::Both(0.0);
    auto node = [&](std::size_t i, Lanes saturation, Lanes c) {
        const Lanes per = Lanes::Both(1.0) / saturation, rh = c * per;
        wettest = Max(wettest, rh);
        per.StoreAligned(perOf + i);
        rh.StoreAligned(rhOf + i);
        SorptionHeat(rh).StoreAligned(heatOf + i);
    };
    // The pairs on the table in a loop without the formula's call, which would take the loop's
    // registers; from a pair off it on, the rest with At, which answers any.
    const std::size_t even = n - n % 2;
    std::size_t i = 0;
    for (Lanes saturation; i != even && table.OnTable(Lanes::Aligned(temperature + i), &saturation); i += 2)
        node(i, saturation, Lanes::Aligned(vapour + i));
    for (; i != even; i += 2)
        node(i, table.At(Lanes::Aligned(temperature + i)), Lanes::Aligned(vapour + i));
    if (n % 2)
        node(n - 1, table.At(Lanes::Load(temperature + n - 1, temperature + n - 1)),
             Lanes::Load(vapour + n - 1, vapour + n - 1));
    return wettest;
}

} // namespace

void ClothingColumn::Build(std::vector<LayerSpec> layers, int gridPoints, int fiberPoints,
                           double initialTemperature, double initialHumidity)
{
    Layers = std::move(layers);
    Grid = std::max(1, gridPoints);
    FiberPoints = std::max(1, fiberPoints);
    MaxParts = 0;
    for (const LayerSpec& layer : Layers)
        MaxParts = std::max(MaxParts, layer.Fibers.size());
    std::size_t nodes = Layers.size() * (Grid + 1);
    std::size_t cells = Layers.size() * Grid;
    CellCount = cells;
    T.assign(nodes, initialTemperature);
    C.assign(nodes, initialHumidity * SaturationDensity(initialTemperature));
    Melted.assign(cells, 0.0);
    ModeStride = FibreModes::StrideFor(FiberPoints);
    BoundModes.assign(cells * MaxParts * ModeStride, 0.0);
    RegainHint.assign(cells * MaxParts, 1);
    NextUptake.assign(cells * MaxParts, 0.0);
    NextUptakeDt = -1;
    FiberGrids.assign(Layers.size(), {});
    for (std::size_t l = 0; l < Layers.size(); ++l) {
        const LayerSpec& layer = Layers[l];
        for (std::size_t k = 0; k < layer.Fibers.size(); ++k) {
            FiberGrid grid;
            grid.Modes =
                FibreModes::Cylinder(layer.Fibers[k].Radius, layer.Fibers[k].Diffusivity, FiberPoints);
            // Every fibre starts in equilibrium with the air, uniform along its radius.
            double regain = EquilibriumRegain(*layer.Fibers[k].Fiber, initialHumidity, nullptr);
            for (int p = 0; p < Grid; ++p)
                grid.Modes.Uniform(layer.Fibers[k].Density * regain, Bound(CellIndex(l, p), k));
            FiberGrids[l].push_back(std::move(grid));
        }
        if (layer.Pcm.Present)
            for (int p = 0; p < Grid; ++p)
                Melted[CellIndex(l, p)] = initialTemperature > layer.Pcm.MeltingPoint ? 1.0 : 0.0;
    }
    const std::size_t evenNodes = nodes + nodes % 2;
    for (auto* v : {&Sa, &Sb, &Sc, &Sr, &Sh})
        v->assign(evenNodes, 0);
    PumpLink.assign(Layers.size(), 0);
    SorptionSource.assign(cells, 0);
    PcmConductance.assign(cells, 0);
    SolvedPcmConductance.assign(cells, 0);
    Work.Resize(nodes, cells * MaxParts, cells, Layers.size());
    Liquid.assign(cells, 0.0);
    Contaminant.assign(cells, 0.0);
    Exchange.assign(cells, 0.0);
    ExchangeSaturation.assign(cells, 0.0);
    PhaseChange.assign(cells, 0.0);
    AnyLiquid = false;
    Precompute();
}

void ClothingColumn::Retune(std::vector<LayerSpec> layers)
{
    Layers = std::move(layers);
    for (auto& grids : FiberGrids)
        for (FiberGrid& grid : grids)
            grid.Step.Dt = -1;
    NextUptakeDt = -1;
    Precompute();
}

void ClothingColumn::Precompute()
{
    std::size_t n = NodeCount();
    Fixed.assign(Layers.size(), {});
    for (std::size_t l = 0; l < Layers.size(); ++l) {
        const LayerSpec& layer = Layers[l];
        LayerFixed& f = Fixed[l];
        f.Dx = Dx(l);
        f.TwoOverDx = 2.0 / f.Dx;
        f.InverseWaterDensity = 1.0 / layer.WaterDensity;
        f.PoreDiffusion = layer.Porosity * layer.VapourDiffusivity / std::max(layer.Tortuosity, 1e-6);
        f.GapHeat = GapHeatConductance(l);
        f.GapVapour = GapVapourConductance(l);
        bool contact = layer.ContactInside || layer.GapThickness <= 0;
        f.GapCapacity = contact ? 0.0 : layer.AirDensity * layer.AirSpecificHeat * layer.GapThickness;
        double extinction = 0;
        f.DryHeatCapacity = layer.Porosity * layer.AirDensity * layer.AirSpecificHeat;
        for (std::size_t k = 0; k < layer.Fibers.size(); ++k) {
            const FiberPart& part = layer.Fibers[k];
            f.DryHeatCapacity += part.VolumeFraction * part.Density * part.SpecificHeat;
            f.FibreSolid += part.VolumeFraction;
            f.FibreSolidK += part.VolumeFraction * part.Conductivity;
            if (part.Radius > 0)
                extinction += 4.0 * part.VolumeFraction / (M_PI * 2.0 * part.Radius);
            FiberGrid& grid = FiberGrids[l][k];
            grid.Regain.Set(*part.Fiber);
            grid.Density = part.Density;
            grid.Fraction = part.VolumeFraction;
        }
        if (layer.Pcm.Present) {
            f.DryHeatCapacity += layer.Pcm.VolumeFraction * layer.Pcm.Density * layer.Pcm.SpecificHeat;
            if (layer.Pcm.Radius > 0)
                extinction += 3.0 * layer.Pcm.VolumeFraction / (4.0 * layer.Pcm.Radius);
        }
        f.Radiative = extinction > 0 ? 16.0 * StefanBoltzmann / (3.0 * extinction) : 0.0;
        f.WaterConductivity = layer.WaterConductivity;
        f.AirConductivity = layer.AirConductivity;
        f.WaterDensity = layer.WaterDensity;
        f.WaterSpecificHeat = layer.WaterSpecificHeat;
        f.HeatPumping = std::max(0.0, double(layer.HeatPumping));
        const PcmPart& pcm = layer.Pcm;
        f.Pcm = pcm.Present;
        f.PcmExchange = pcm.Present && pcm.VolumeFraction > 0 && pcm.Radius > 0;
        if (f.Pcm) {
            // The capsules' exchange (BeginHeat): the film of the wall and the count per volume
            // are the layer's; only the phase front's radius changes from step to step.
            double R = pcm.Radius;
            f.PcmFraction = pcm.VolumeFraction;
            f.PcmConductivityLiquid = pcm.ConductivityLiquid;
            f.PcmConductivitySolid = pcm.ConductivitySolid;
            f.PcmMeltingPoint = pcm.MeltingPoint;
            f.PcmRadius = R;
            f.PcmInverseRadius = f.PcmExchange ? 1.0 / R : 0.0;
            f.PcmShellLiquid = 4.0 * M_PI * std::max(pcm.ConductivityLiquid, 1e-9);
            f.PcmShellSolid = 4.0 * M_PI * std::max(pcm.ConductivitySolid, 1e-9);
            f.PcmWallResistance =
                f.PcmExchange ? 1.0 / (std::max(pcm.SurfaceCoefficient, 1e-9) * 4.0 * M_PI * R * R) : 0.0;
            f.PcmPerVolume = f.PcmExchange ? pcm.VolumeFraction / (4.0 / 3.0 * M_PI * R * R * R) : 0.0;
            f.PcmLatentCapacity = pcm.VolumeFraction * pcm.Density * pcm.LatentHeat * f.Dx;
        }
    }
    LayersVapourResistance = SumLayersVapourResistance();
    VapourPumping = false;
    for (const LayerSpec& layer : Layers)
        VapourPumping = VapourPumping || layer.MassPumping > 0;
    OneFibreEach = true;
    for (const std::vector<FiberGrid>& fibres : FiberGrids)
        OneFibreEach = OneFibreEach && fibres.size() == 1;
    FibreSurface.assign(Layers.size(), 0.0);
    for (std::size_t l = 0; l < Layers.size(); ++l)
        for (const FiberPart& part : Layers[l].Fibers)
            if (part.Radius > 0)
                FibreSurface[l] += 2.0 * part.VolumeFraction / part.Radius;
    VapourCapacity.assign(n, 0.0);
    VapourLink.assign(n, -0.0);
    RefreshAirVolumes(false);
    NodeOfCell.assign(Layers.size() * Grid, 0);
    for (std::size_t l = 0; l < Layers.size(); ++l)
        for (int p = 0; p < Grid; ++p)
            NodeOfCell[CellIndex(l, p)] = CellNode(l, p);
    CellWater.assign(Layers.size() * Grid, 0.0);
    for (std::size_t l = 0; l < Layers.size(); ++l)
        for (int p = 0; p < Grid; ++p) {
            std::size_t cell = CellIndex(l, p);
            for (std::size_t k = 0; k < Layers[l].Fibers.size(); ++k)
                CellWater[cell] += Layers[l].Fibers[k].VolumeFraction * FibreMean(l, k, Bound(cell, k));
        }
    // The heat step's constants: per pair of cells, and what stays of its node arrays within a
    // stage (the gaps' half links and heat capacities; the cells' are written every step). The
    // pairs are cells 2j and 2j + 1; an odd count has one more, of its last two cells (the last
    // one twice when it is the only one), which the heat step works out as a pair again.
    const std::size_t cells = Layers.size() * Grid, evenNodes = n + n % 2, pairs = cells / 2;
    CellPairs.assign(pairs + cells % 2, {});
    auto setLane = [&](std::size_t at, std::size_t lane, std::size_t q) {
        const LayerFixed& f = Fixed[q / Grid];
        CellPairFixed& pair = CellPairs[at];
        pair.InverseWaterDensity[lane] = f.InverseWaterDensity;
        pair.FibreSolid[lane] = f.FibreSolid;
        pair.FibreSolidK[lane] = f.FibreSolidK;
        pair.WaterConductivity[lane] = f.WaterConductivity;
        pair.PcmFraction[lane] = f.PcmFraction;
        pair.PcmConductivityLiquid[lane] = f.PcmConductivityLiquid;
        pair.PcmConductivitySolid[lane] = f.PcmConductivitySolid;
        pair.AirConductivity[lane] = f.AirConductivity;
        pair.Radiative[lane] = f.Radiative;
        pair.TwoOverDx[lane] = f.TwoOverDx;
        pair.Dx[lane] = f.Dx;
        pair.DryHeatCapacity[lane] = f.DryHeatCapacity;
        pair.WaterDensity[lane] = f.WaterDensity;
        pair.WaterSpecificHeat[lane] = f.WaterSpecificHeat;
    };
    for (std::size_t q = 0; q < 2 * pairs; ++q)
        setLane(q / 2, q % 2, q);
    if (cells % 2) {
        setLane(pairs, 0, cells >= 2 ? cells - 2 : 0);
        setLane(pairs, 1, cells - 1);
    }
    HalfLink.assign(evenNodes + 2, -1.0);
    Capacity.assign(evenNodes, 0.0);
    PcmLayers = false;
    CapsuleLayers = false;
    Pumping = false;
    for (std::size_t l = 0; l < Layers.size(); ++l) {
        HalfLink[GapNode(l)] = -std::max(2.0 * Fixed[l].GapHeat, MinimumConductance);
        Capacity[GapNode(l)] = Fixed[l].GapCapacity;
        PcmLayers = PcmLayers || Fixed[l].PcmExchange;
        CapsuleLayers = CapsuleLayers || Fixed[l].Pcm;
        Pumping = Pumping || Fixed[l].HeatPumping > 0;
    }
}

// The vapour system's links (m/s; link i joins node i and node i + 1), kept with their sign
// flipped as the rows' off-diagonal entries, and air volumes. They change only with the liquid
// held in the pores: within a stage, without liquid, they stay as they are.
// keepVapour: the vapour held in a cell whose air volume changes stays the same (its density
// follows the volume).
void ClothingColumn::RefreshAirVolumes(bool keepVapour)
{
    for (std::size_t l = 0; l < Layers.size(); ++l) {
        const LayerSpec& layer = Layers[l];
        const LayerFixed& f = Fixed[l];
        double tortuosity = std::max(layer.Tortuosity, 1e-6);
        auto diffusion = [&](int p) { return CellAirFraction(l, p) * layer.VapourDiffusivity / tortuosity; };
        double gap = 2.0 * f.GapVapour;
        std::size_t g = GapNode(l);
        VapourCapacity[g] = (layer.ContactInside || layer.GapThickness <= 0) ? 0.0 : layer.GapThickness;
        VapourLink[g] = -Series(gap, diffusion(0) / (0.5 * f.Dx));
        if (l > 0) {
            const LayerSpec& inner = Layers[l - 1];
            double innerDiffusion =
                CellAirFraction(l - 1, Grid - 1) * inner.VapourDiffusivity / std::max(inner.Tortuosity, 1e-6);
            VapourLink[g - 1] = -Series(innerDiffusion / (0.5 * Fixed[l - 1].Dx), gap);
        }
        for (int p = 0; p < Grid; ++p) {
            std::size_t node = CellNode(l, p), cell = CellIndex(l, p);
            double volume = CellAirFraction(l, p) * f.Dx;
            if (keepVapour && VapourCapacity[node] > 0 && volume != VapourCapacity[node])
                C[node] *= VapourCapacity[node] / volume;
            VapourCapacity[node] = volume;
            if (p + 1 < Grid) {
                bool dry = Liquid[cell] == 0 && Liquid[cell + 1] == 0;
                VapourLink[node] =
                    -(dry ? diffusion(p) / f.Dx
                          : Series(diffusion(p) / (0.5 * f.Dx), diffusion(p + 1) / (0.5 * f.Dx)));
            }
        }
    }
    if (!Layers.empty()) {
        std::size_t l = Layers.size() - 1;
        LastVapourHalf = CellAirFraction(l, Grid - 1) * Layers[l].VapourDiffusivity /
                         std::max(Layers[l].Tortuosity, 1e-6) / (0.5 * Fixed[l].Dx);
    } else {
        LastVapourHalf = 0;
    }
}

// The layers' part of VapourConductance's resistance (Clothing.h): each gap or contact face, then
// the fabric's dry pores. It follows from the layers alone and is summed when they are set
// (Precompute); the engine asks for the whole every step, for the evaporation limit, with the
// skin's conductance of that step.
double ClothingColumn::SumLayersVapourResistance() const
{
    double resistance = 0;
    for (std::size_t l = 0; l < Layers.size(); ++l) {
        const LayerSpec& layer = Layers[l];
        resistance += 1.0 / Fixed[l].GapVapour;
        resistance +=
            layer.Thickness * std::max(layer.Tortuosity, 1e-6) / (layer.Porosity * layer.VapourDiffusivity);
    }
    return resistance;
}

double ClothingColumn::MixtureConductivity(const LayerFixed& f, double water, double liquid, double melted,
                                           double temperature)
{
    return ConductivityOf(f, water, liquid, melted, temperature);
}

double ClothingColumn::MixtureHeatCapacity(const LayerFixed& f, double water, double liquid)
{
    return HeatCapacityOf(f, water, liquid);
}

double ClothingColumn::CellConductivity(std::size_t l, int p) const
{
    std::size_t cell = CellIndex(l, p);
    return MixtureConductivity(Fixed[l], CellWater[cell], Liquid[cell], Melted[cell], T[CellNode(l, p)]);
}

double ClothingColumn::GapHeatConductance(std::size_t l) const
{
    const LayerSpec& layer = Layers[l];
    if (layer.ContactInside || layer.GapThickness <= 0) {
        double h = layer.HeatInner;
        if (l > 0)
            h = Series(h, Layers[l - 1].HeatOuter);
        return std::max(h, MinimumConductance);
    }
    double inner = l == 0 ? SkinEmissivity : Layers[l - 1].Emissivity;
    double t = RadiationReferenceKelvin;
    double radiant = 4.0 * StefanBoltzmann * t * t * t / (1.0 / inner + 1.0 / layer.Emissivity - 1.0);
    return layer.AirConductivity / layer.GapThickness + radiant;
}

double ClothingColumn::GapVapourConductance(std::size_t l) const
{
    const LayerSpec& layer = Layers[l];
    if (layer.ContactInside || layer.GapThickness <= 0) {
        double h = layer.MassInner;
        if (l > 0)
            h = Series(h, Layers[l - 1].MassOuter);
        return std::max(h, MinimumConductance);
    }
    return layer.VapourDiffusivity / layer.GapThickness;
}

double ClothingColumn::StepVapour(double dt, double demand, double skinTemperature, double skinConductance,
                                  const ColumnSurroundings& env)
{
    if (!BeginVapour(dt, demand, SaturationDensity(skinTemperature), skinConductance, env))
        return 0;
    TridiagonalSystem system = VapourSystem();
    TridiagonalFactorSolveMany<1, false, VapourKeepsFactors>(NodeCount(), &system, 1);
    return EndVapour();
}

TridiagonalSystem ClothingColumn::VapourSystem()
{
    TridiagonalSystem system;
    system.A = Work.A.data();
    system.B = Work.B.data();
    system.C = Work.C.data();
    system.Rhs[0] = Work.R.data();
    return system;
}

// BeginVapour's uptake when every layer has one fibre, the common case: each cell's uptake from
// the isotherm at its humidity (per, rh), the fibre's one share without the general path's sums
// from 0 (0 + x is x but for the sign of a zero: +0 where x is −0), in registers, into the cell's
// U0 and U1 and, over its width, into its row's draws, which take the places of per and rh, as
// are the gaps' draws. The column's nodes (a layer's gap, then its cells) and its cells, and so
// their arrays, follow one another from layer to layer: one index runs through the cells of the
// whole column, which the node arrays, moved on by a node for each layer's gap, take as well, so
// that a layer only starts its cells where the last one ended (the surface values through a
// pointer of their own, which spares the loop scaling the index by their size). The isotherms'
// hints are the column's, which only Search sets after Build's 1: always an interval.
void ClothingColumn::OneFibreUptake(const ColumnSurroundings& env)
{
    double *perOf = Work.Draw1.data(), *rhOf = Work.Draw0.data(), *pump = Work.Pump.data();
    double *u0Of = Work.U0.data(), *u1Of = Work.U1.data();
    const double* present = NextUptake.data();
    int* hints = RegainHint.data();
    SurfaceValue* surface = Work.Surfaces.data();
    const std::size_t grid = std::size_t(Grid);
    const double airVapour = env.AirVapour, transfer = env.MassTransfer;
    // Cell q of layer l is node q + l + 1: per and rh of layer l index its nodes by q.
    std::size_t q = 0;
    for (std::size_t l = 0; l < Layers.size(); ++l) {
        double *per = perOf + l + 1, *rh = rhOf + l + 1;
        const double layerPump = std::max(0.0, double(Layers[l].MassPumping)) * transfer;
        pump[l] = layerPump;
        // The layer's gap, the node before its first cell.
        *(per + q - 1) = layerPump;
        *(rh + q - 1) = -(layerPump * airVapour);
        const FiberGrid& fibre = FiberGrids[l][0];
        const RegainCurve& regain = fibre.Regain;
        const double density = fibre.Density, fraction = fibre.Fraction, share = fibre.Surface;
        const double dx = Fixed[l].Dx;
        for (const std::size_t end = q + grid; q != end; ++q, ++surface) {
            const double h = rh[q];
            const int hint = hints[q];
            const RegainCurve::Point w0 =
                regain.Holds(h, hint) ? regain.In(h, hint) : regain.Search(h, hints + q);
            *surface = Linearised(density, w0, h, per[q]);
            const double u0 = share * surface->S0 + fraction * present[q], u1 = share * surface->S1;
            u0Of[q] = u0;
            u1Of[q] = u1;
            per[q] = dx * u1;
            rh[q] = dx * u0;
        }
    }
}

bool ClothingColumn::BeginVapour(double dt, double demand, double skinSaturation, double skinConductance,
                                 const ColumnSurroundings& env)
{
    StepTally.Clear();
    DtThisStep = dt;
    if (Layers.empty())
        return false;
    const std::size_t n = NodeCount();
    Scratch& w = Work;
    const double* vapour = C.data();
    // Every node's humidity at the start of the step, at which the isotherm is linearised, with
    // 1/ρ_sat and the heat of sorption there (NodeHumidities). The largest humidity of the nodes
    // tells whether a cell may be above saturation, for the liquid's exchange below; only then are
    // the cells looked at one by one.
    static const SaturationTable& table = SaturationCubics();
    double *perOf = w.Draw1.data(), *rhOf = w.Draw0.data(), *heatOf = w.HeatOfSorption.data();
    const Lanes wettest = NodeHumidities(table, n, T.data(), C.data(), perOf, rhOf, heatOf);
    bool supersaturated = false;
    if (AnyAbove(wettest, Lanes::Both(1.0)))
        for (std::size_t l = 0; l < Layers.size(); ++l)
            for (int p = 0; p < Grid; ++p)
                supersaturated = supersaturated || rhOf[CellNode(l, p)] > 1.0;
    // Sorption: per cell and fibre, the uptake is linear in the cell's new vapour density,
    // U = U0 + U1·C: the fibre's surface is at the isotherm's value, linearised about the present
    // humidity (s = s0 + s1·C), and its implicit radial step answers linearly to s (SurfaceUptake)
    // and to its present amplitudes (PresentUptake). A layer's fibres are taken one by one over
    // its cells, each adding its share to U0 and U1 from 0 on; when every layer has one fibre (the
    // common case, OneFibreUptake) the sums stay in registers. What a node's row takes of it is
    // written per node for the rows below: a cell's uptake over its width, dx·U1 for the diagonal
    // and dx·U0 off the right-hand side; a gap's air pumped in from outside in the same two places
    // (the pump on the diagonal, −pump·ρ_air off the right-hand side, which adds pump·ρ_air to it
    // exactly). They take the places of the node's 1/ρ_sat and humidity, which are read just
    // before.
    // The amplitudes' part of the uptake is known from the last step when it was of this length
    // (which left every fibre's radial step prepared for it); otherwise the fibres' steps are
    // prepared and it is worked out here for every fibre, into the same place.
    const std::size_t grid = std::size_t(Grid);
    double* present = NextUptake.data();
    if (NextUptakeDt != dt) {
        for (std::size_t l = 0; l < Layers.size(); ++l)
            for (std::size_t k = 0; k < FiberGrids[l].size(); ++k) {
                FiberGrid& fibre = FiberGrids[l][k];
                if (fibre.Step.Dt != dt)
                    FactorFiber(fibre, dt);
                for (std::size_t q = CellIndex(l, 0); q < CellIndex(l + 1, 0); ++q)
                    present[FibreIndex(q, k)] = fibre.Step.PresentUptake(Bound(q, k));
            }
        NextUptakeDt = dt;
    }
    SurfaceValue* surfaceOf = w.Surfaces.data();
    int* hints = RegainHint.data();
    double *draw1 = perOf, *draw0 = rhOf, *pump = w.Pump.data();
    const double airVapour = env.AirVapour;
    const bool oneFibreEach = OneFibreEach;
    if (oneFibreEach)
        OneFibreUptake(env);
    // Otherwise layer by layer, the sums through the cells' arrays.
    for (std::size_t l = 0; !oneFibreEach && l < Layers.size(); ++l) {
        const std::size_t g = GapNode(l), first = CellIndex(l, 0);
        const double layerPump = std::max(0.0, double(Layers[l].MassPumping)) * env.MassTransfer;
        pump[l] = layerPump;
        draw1[g] = layerPump;
        draw0[g] = -(layerPump * airVapour);
        double *per = perOf + g + 1, *rh = rhOf + g + 1, *cellDraw1 = per, *cellDraw0 = rh;
        double *u0 = w.U0.data() + first, *u1 = w.U1.data() + first;
        const double dx = Fixed[l].Dx;
        const std::vector<FiberGrid>& fibres = FiberGrids[l];
        // One fibre's share of a cell's uptake, from the isotherm at the cell's humidity.
        struct Share {
            double U0, U1;
        };
        auto share = [&](const FiberGrid& fibre, std::size_t idx, std::size_t p) {
            const double h = rh[p];
            const RegainCurve::Point w0 = fibre.Regain.At(h, hints + idx);
            const SurfaceValue value = Linearised(fibre.Density, w0, h, per[p]);
            surfaceOf[idx] = value;
            return Share{fibre.Surface * value.S0, fibre.Surface * value.S1};
        };
        for (std::size_t p = 0; p < grid; ++p)
            u0[p] = u1[p] = 0.0;
        for (std::size_t k = 0; k < fibres.size(); ++k) {
            const FiberGrid& fibre = fibres[k];
            for (std::size_t p = 0; p < grid; ++p) {
                const std::size_t idx = FibreIndex(first + p, k);
                const Share s = share(fibre, idx, p);
                u0[p] += s.U0;
                u0[p] += fibre.Fraction * present[idx];
                u1[p] += s.U1;
            }
        }
        for (std::size_t p = 0; p < grid; ++p) {
            cellDraw1[p] = dx * u1[p];
            cellDraw0[p] = dx * u0[p];
        }
    }
    // The rows, two nodes at a time from the skin outward (one in each lane; an odd count's last
    // node alone). A link (m/s) joins a node to the next (VapourLink, which holds it with its sign
    // flipped; the last node's is −0, it joins nothing, and the first node's left one is −0); row
    // i holds the vapour its air keeps over dt plus its two links on the diagonal, the links off
    // it, and the old vapour's share on the right, and what it draws (above) on the diagonal and
    // off the right. The diagonal subtracts the flipped links, which is adding the links, to the
    // bit (x − (−y) is x + y).
    double *a = w.A.data(), *b = w.B.data(), *c = w.C.data(), *r = w.R.data();
    const double *cap = VapourCapacity.data(), *link = VapourLink.data();
    const double rate = 1.0 / dt;
    const Lanes rates = Lanes::Both(rate);
    Lanes before = Lanes::Both(-0.0); // the flipped links of the two nodes before
    const std::size_t even = n - n % 2;
    std::size_t i = 0;
    for (; i != even; i += 2) {
        const Lanes right = Lanes::Aligned(link + i), left = Shifted(before, right);
        const Lanes held = Lanes::Aligned(cap + i) * rates;
        left.StoreAligned(a + i);
        right.StoreAligned(c + i);
        (held - left - right + Lanes::Aligned(draw1 + i)).StoreAligned(b + i);
        (held * Lanes::Aligned(vapour + i) - Lanes::Aligned(draw0 + i)).StoreAligned(r + i);
        before = right;
    }
    if (i < n) {
        const double right = link[i], left = before.Hi(), held = cap[i] * rate;
        a[i] = left;
        c[i] = right;
        b[i] = held - left - right + draw1[i];
        r[i] = held * vapour[i] - draw0[i];
    }
    // The surroundings at the outer surface, and the skin's water as a flux into the first node.
    const double outer = Series(LastVapourHalf, env.MassTransfer);
    b[n - 1] += outer;
    r[n - 1] += outer * airVapour;
    r[0] += demand;
    const double skinLink = Series(skinConductance, 2.0 * Fixed[0].GapVapour);
    Vapour = {dt, demand, skinSaturation, skinLink, outer, airVapour};
    Vapour.Rain = std::max(0.0, env.Rain);
    // The exchange with liquid in the pores, where there is some (or was in the last step), or air
    // above saturation.
    Vapour.Exchange = (AnyLiquid || LiquidStepsDone || supersaturated) && AddExchange(supersaturated);
    return true;
}

double ClothingColumn::EndVapour()
{
    std::size_t n = NodeCount();
    Scratch& w = Work;
    std::vector<double>&a = w.A, &b = w.B, &c = w.C, &r = w.R, &z = w.Z;
    const std::vector<double>& pump = w.Pump;
    const std::vector<double>& cap = VapourCapacity;
    double dt = Vapour.Dt, demand = Vapour.Demand, csatSkin = Vapour.SkinSaturation,
           skinLink = Vapour.SkinLink;
    double outer = Vapour.Outer, airVapour = Vapour.AirVapour;
    // The solve left the matrix as BeginVapour assembled it, unless it keeps the factors or the
    // system is too large for its local arrays (Tridiagonal.h), which factorise it in place.
    bool factorised = VapourKeepsFactors || n > detail::LocalRows;
    auto skinSurface = [&] {
        if (!(r[0] + demand / skinLink > csatSkin))
            return demand;
        // The skin surface would pass saturation: evaporation is what the wet skin lets through,
        // g = skinLink (csat − C0). The solution is linear in the flux into node 0, so with z the
        // answer to a unit flux, C = r + (g − demand) z and C0 follows from one equation. The
        // matrix is factorised for it here, in place, as the solve would have (nothing reads it
        // unfactorised after the solve).
        if (!factorised)
            TridiagonalFactor(n, a.data(), b.data(), c.data());
        factorised = true;
        std::fill(z.begin(), z.end(), 0.0);
        z[0] = 1.0;
        TridiagonalSolve(n, a.data(), b.data(), c.data(), z.data());
        double extra = (skinLink * (csatSkin - r[0]) - demand) / (1.0 + skinLink * z[0]);
        for (std::size_t i = 0; i < n; ++i)
            r[i] += extra * z[i];
        return demand + extra;
    };
    double evaporation = skinSurface();
    // Cells that dry within the step: the vapour solved again with what they hold as their
    // evaporation (SettleDrying factorises the system it assembles), and the skin's surface with it.
    while (Vapour.Exchange && SettleDrying(dt)) {
        factorised = true;
        evaporation = skinSurface();
    }
    // The vapour the air stored, node by node from the skin outward; the terms two nodes at a time,
    // the sum taking the first's and then the second's.
    const double *held = cap.data(), *now = r.data(), *before = C.data();
    double stored = 0;
    std::size_t i = 0;
    for (const std::size_t even = n - n % 2; i != even; i += 2) {
        const Lanes gained =
            Lanes::Aligned(held + i) * (Lanes::Aligned(now + i) - Lanes::Aligned(before + i));
        stored = (stored + gained.Lo()) + gained.Hi();
    }
    if (i < n)
        stored += held[i] * (now[i] - before[i]);
    // What left through the outer surface and with the air pumped through the gaps; without
    // pumping each gap's term is a zero, which leaves the sum as it is (out is not −0: outer > 0).
    double out = outer * (r[n - 1] - airVapour);
    for (std::size_t l = 0; VapourPumping && l < Layers.size(); ++l)
        out += pump[l] * (r[GapNode(l)] - airVapour);
    C.swap(r);

    // Every fibre's radial step with its surface at the new equilibrium value s (in the modes of its
    // radial system each amplitude decays and takes its share of the surface's pull), a line of a
    // layer's cells at a time. Part by part, as the arrays hold them (FibreIndex): the lines of
    // one part follow each other from layer to layer, its layers' cells one after the other, and
    // the pointers walk on through a layer without that part. What the loops read is held in
    // locals, which the stores of the amplitudes (vector stores, which may alias anything) would
    // otherwise make them load again.
    const std::size_t stride = ModeStride, grid = std::size_t(Grid), cellCount = CellCount;
    const std::vector<FiberGrid>*firstLayer = FiberGrids.data(), *lastLayer = firstLayer + FiberGrids.size();
    for (std::size_t k = 0; k < MaxParts; ++k) {
        // The first cell of the layer: its vapour, and the surface value, amplitudes and next
        // uptake of its part k.
        const double* density = C.data() + 1;
        const SurfaceValue* line = w.Surfaces.data() + k * cellCount;
        double *amplitudes = BoundModes.data() + k * cellCount * stride,
               *next = NextUptake.data() + k * cellCount;
        for (const std::vector<FiberGrid>* fibres = firstLayer; fibres != lastLayer; ++fibres) {
            // (Whether the first part is there is a comparison of two pointers; how many parts a
            // layer has is a division by the size of a FiberGrid.)
            if (k == 0 ? !fibres->empty() : k < fibres->size())
                (*fibres)[k].Step.AdvanceLine(
                    grid, [&](std::size_t p) { return line[p].S0 + line[p].S1 * density[p]; }, amplitudes,
                    next);
            density += grid + 1;
            line += grid;
            amplitudes += grid * stride;
            next += grid;
        }
    }
    // The cells, whose bound water changes by what their fibres took up (Σ V Δc over the radius),
    // with the latent heat and the heat of sorption. Two neighbours of the column at a time, one in
    // each lane (their widths from CellPairs; the per-cell arrays from an even cell on, aligned,
    // the per-node values gathered through NodeOfCell), the last of an odd count alone; the
    // tally's sums (absorbed, excess in its lanes) take the first cell's terms, then the second's:
    // Lows gives (x.Lo(), y.Lo()), Highs (x.Hi(), y.Hi()).
    const double *vapour = C.data(), *heatOf = w.HeatOfSorption.data(), *u0 = w.U0.data(), *u1 = w.U1.data();
    const std::size_t* nodeOf = NodeOfCell.data();
    const CellPairFixed* pair = CellPairs.data();
    double *water = CellWater.data(), *source = SorptionSource.data();
    const Lanes step = Lanes::Both(dt), latent = Lanes::Both(LatentHeat);
    Lanes tally = Lanes::Both(0.0); // absorbed, excess
    std::size_t q = 0;
    for (std::size_t pairs = cellCount / 2; pairs != 0; --pairs, q += 2, ++pair) {
        const std::size_t i0 = nodeOf[q], i1 = nodeOf[q + 1];
        const Lanes width = Lanes::Aligned(pair->Dx), heat = Lanes::Load(heatOf + i0, heatOf + i1);
        const Lanes uptake =
            Lanes::Aligned(u0 + q) + Lanes::Aligned(u1 + q) * Lanes::Load(vapour + i0, vapour + i1);
        (Lanes::Aligned(water + q) + uptake * step).StoreAligned(water + q);
        ((latent + heat) * uptake * width).StoreAligned(source + q);
        const Lanes took = uptake * width * step, warmed = heat * uptake * width * step;
        tally = tally + Lows(took, warmed);
        tally = tally + Highs(took, warmed);
    }
    if (q < cellCount) {
        const std::size_t i = nodeOf[q];
        const double dx = Fixed.back().Dx, uptake = u0[q] + u1[q] * vapour[i], heat = heatOf[i];
        water[q] += uptake * dt;
        source[q] = (LatentHeat + heat) * uptake * dx;
        const double took = uptake * dx * dt, warmed = heat * uptake * dx * dt;
        tally = tally + Lanes::Load(&took, &warmed);
    }
    NextUptakeDt = dt;
    const double absorbed = tally.Lo(), excess = tally.Hi();
    if (Vapour.Exchange)
        EndExchange(dt);
    StepTally.Evaporated = evaporation * dt;
    StepTally.VapourOut = out * dt;
    StepTally.VapourStored = stored;
    StepTally.Absorbed = absorbed;
    StepTally.SorptionExcess = excess;
    if (Vapour.Exchange || AnyLiquid || Vapour.Rain > 0)
        StepLiquid(dt, Vapour.Rain);
    return evaporation;
}

void ClothingColumn::PrepareHeat(double dt, double heaterFlux, double skinNow, const ColumnSurroundings& env,
                                 double* offset, double* slope)
{
    if (!BeginHeat(dt, heaterFlux, env)) {
        *offset = 0;
        *slope = 0;
        return;
    }
    TridiagonalSystem system = HeatSystem();
    TridiagonalFactorSolveMany<2, true>(NodeCount(), &system, 1);
    EndHeat(skinNow, offset, slope);
}

TridiagonalSystem ClothingColumn::HeatSystem()
{
    TridiagonalSystem system;
    system.A = Sa.data();
    system.B = Sb.data();
    system.C = Sc.data();
    system.Rhs[0] = Sr.data();
    system.Rhs[1] = Sh.data();
    return system;
}

bool ClothingColumn::BeginHeat(double dt, double heaterFlux, const ColumnSurroundings& env)
{
    if (Layers.empty())
        return false;
    const std::size_t n = NodeCount(), layers = Layers.size(), cells = layers * Grid;
    const double rate = 1.0 / dt;
    // The rows of the heat system. A link (W/(m²·K)) joins a node to the next: a gap's air (or
    // contact face, 2·GapHeat from its middle) in series with the half cell beside it, two half
    // cells in series within a layer, the last half cell in series with the surroundings; a
    // cell's half is its conductivity over half its width. Row i: its heat capacity per m² over
    // dt plus its two links on the diagonal, the links off it; the right-hand side holds the old
    // temperature's heat, the sorption heat of the step, the heater (spread over the innermost
    // layer) and what comes from the surroundings. The skin's link acts on the first gap node
    // through the second right-hand side (T = Sr + Sh·T_skin once solved: the skin's new
    // temperature is not known yet), which is zero below the first row: the solves take it so
    // (TridiagonalFactorSolveMany's SecondOnFirstRow) and never read those rows, which hold the
    // last solution.
    //
    // The work goes two at a time over the whole column (Lanes), which pairs up better than a
    // layer's few cells: first every cell's half link, heat capacity and old heat, two cells at
    // once, an odd count's last cell with the one before it once more (the same values again);
    // then every node's link to the next and its row, two nodes at once; then what only the gap
    // nodes, the heater's cells and the last node add. The arithmetic of every value is the same,
    // in the same order, as one cell and one node at a time.
    double *a = Sa.data(), *b = Sb.data(), *c = Sc.data(), *r = Sr.data(), *h = Sh.data();
    double *capacity = Capacity.data(), *half = HalfLink.data();
    const double *t = T.data(), *water = CellWater.data(), *liquid = Liquid.data(), *melted = Melted.data(),
                 *sorption = SorptionSource.data();
    const std::size_t* nodeOf = NodeOfCell.data();
    const Lanes perDt = Lanes::Both(rate);
    auto cellPairs = [&](auto withPcm) {
        constexpr bool pcm = decltype(withPcm)::value;
        const CellPairFixed* pair = CellPairs.data();
        std::size_t q = 0;
        for (; q + 1 < cells; q += 2, ++pair) {
            // CellHeat's terms, each stored as soon as it is worked out: kept whole to the end of
            // the pair, the capacity went through the stack (three instructions more a pair).
            const std::size_t i = nodeOf[q], i1 = nodeOf[q + 1];
            const Lanes w = Lanes::Aligned(water + q), lq = Lanes::Aligned(liquid + q),
                        temperature = Lanes::Load(t + i, t + i1);
            const Lanes cap = HeatCapacityOf(*pair, w, lq) * Value(pair->Dx);
            cap.Store(capacity + i, capacity + i1);
            (cap * perDt * temperature + Lanes::Aligned(sorption + q)).Store(r + i, r + i1);
            const Lanes k = ConductivityOf<pcm>(*pair, w, lq, Lanes::Aligned(melted + q), temperature);
            (-Max(Lanes::Both(MinimumConductance), k * Value(pair->TwoOverDx))).Store(half + i, half + i1);
        }
        // The last two cells, which are neighbours in the per-cell arrays, or the last one twice
        // when it is the only one.
        auto last = [&](std::size_t q0, auto load) {
            const std::size_t i = nodeOf[q0], i1 = nodeOf[q];
            const CellHeatTerms cell = CellHeat<pcm>(*pair, load(water), load(liquid), load(melted),
                                                     Lanes::Load(t + i, t + i1), load(sorption), perDt);
            cell.NegativeHalf.Store(half + i, half + i1);
            cell.Capacity.Store(capacity + i, capacity + i1);
            cell.Rhs.Store(r + i, r + i1);
        };
        if (q < cells && q > 0)
            last(q - 1, [&](const double* v) { return Lanes::Load(v + q - 1); });
        else if (q < cells)
            last(q, [&](const double* v) { return Lanes::Both(v[q]); });
    };
    if (CapsuleLayers)
        cellPairs(std::true_type{});
    else
        cellPairs(std::false_type{});
    // Node i's link to node i + 1 is Series(half[i], half[i + 1]); the last node's goes to the
    // surroundings. With both halves negative, the same products and sums give the link with its
    // sign flipped, which is the off-diagonal entry, and the diagonal subtracts it (x − (−y) is
    // x + y, to the bit). "before" carries the entry of the pair before, node i's to its inner
    // neighbour (none for the first node: a −0 there, as the sign flip of a zero link was).
    half[n] = -std::max(env.Convective + env.Radiant, MinimumConductance);
    Lanes before = Lanes::Both(-0.0);
    for (std::size_t i = 0; i < n; i += 2) {
        const Lanes inner = Lanes::Aligned(half + i), outer = Lanes::Load(half + i + 1);
        const Lanes link = inner * outer / (inner + outer), left = Shifted(before, link);
        left.StoreAligned(a + i);
        (Lanes::Aligned(capacity + i) * perDt - left - link).StoreAligned(b + i);
        link.StoreAligned(c + i);
        before = link;
    }
    OuterLink = -c[n - 1];
    c[n - 1] = 0;
    // The gap nodes: their air's heat, the air pumped through them, the skin's link on the first.
    const double skinGap = 2.0 * Fixed[0].GapHeat;
    SkinLink = skinGap;
    b[0] += skinGap;
    h[0] = skinGap;
    // Without pumping in any layer (Pumping false) the pumped air's terms are zeros, which would
    // leave every row as it is: they are left out, here and in FinishHeat.
    if (Pumping) {
        for (std::size_t l = 0; l < layers; ++l) {
            const LayerFixed& f = Fixed[l];
            const std::size_t g = GapNode(l);
            const double pump = f.HeatPumping * env.Convective;
            PumpLink[l] = pump;
            b[g] += pump;
            r[g] = f.GapCapacity * rate * t[g] + pump * env.AirTemperature;
        }
    } else {
        for (std::size_t l = 0; l < layers; ++l) {
            const std::size_t g = GapNode(l);
            r[g] = Fixed[l].GapCapacity * rate * t[g];
        }
    }
    if (heaterFlux != 0)
        for (int p = 0; p < Grid; ++p)
            r[CellNode(0, p)] += heaterFlux / Grid;
    r[n - 1] += OuterLink * env.AirTemperature + env.AbsorbedRadiation;

    // Capsules that melt or freeze exchange heat with their cell at the melting point. Shrinking
    // core: the phase front at r_i inside a capsule of radius R, the new phase between the front
    // and the wall, then the wall's film coefficient. Only layers with capsules are visited; the
    // exchange of the others' cells is never read.
    AnyPcm = false;
    for (std::size_t l = 0; PcmLayers && l < layers; ++l) {
        const LayerFixed& f = Fixed[l];
        if (!f.PcmExchange)
            continue;
        for (int p = 0; p < Grid; ++p) {
            std::size_t node = CellNode(l, p), cell = CellIndex(l, p);
            double melted = Melted[cell];
            bool melting = T[node] >= f.PcmMeltingPoint && melted < 1.0;
            bool freezing = T[node] < f.PcmMeltingPoint && melted > 0.0;
            double conductance = 0;
            if (melting || freezing) {
                double core = melting ? std::cbrt(1.0 - melted) : std::cbrt(melted);
                double ri = std::max(core, 1e-3) * f.PcmRadius;
                double shell = melting ? f.PcmShellLiquid : f.PcmShellSolid;
                double resistance = (1.0 / ri - f.PcmInverseRadius) / shell + f.PcmWallResistance;
                conductance = f.PcmPerVolume / resistance * f.Dx;
            }
            PcmConductance[cell] = conductance;
            AnyPcm = AnyPcm || conductance > 0;
        }
    }
    // The capsules hold a cell at the melting point only while they have latent heat left: a trial
    // solve (skin as it is now) shows where a step would ask for more, and those capsules' exchange
    // is scaled down to what they can still take before the step is solved for good (EndHeat),
    // from the rows as they are without it.
    if (AnyPcm) {
        Work.Aw = Sa;
        Work.Bw = Sb;
        Work.Cw = Sc;
        Work.Rw = Sr;
        AddPcmExchange();
        SolvedPcmConductance = PcmConductance;
    }
    HeaterThisStep = heaterFlux;
    DtThisStep = dt;
    return true;
}

void ClothingColumn::AddPcmExchange()
{
    for (std::size_t l = 0; l < Layers.size(); ++l) {
        const LayerFixed& f = Fixed[l];
        if (!f.PcmExchange)
            continue;
        for (int p = 0; p < Grid; ++p) {
            std::size_t node = CellNode(l, p), cell = CellIndex(l, p);
            Sb[node] += PcmConductance[cell];
            Sr[node] += PcmConductance[cell] * f.PcmMeltingPoint;
        }
    }
}

void ClothingColumn::EndHeat(double skinNow, double* offset, double* slope)
{
    if (AnyPcm)
        LimitPcmExchange(skinNow);
    *offset = -SkinLink * Sr[0];
    *slope = SkinLink * (1.0 - Sh[0]);
}

void ClothingColumn::LimitPcmExchange(double skinNow)
{
    std::size_t n = NodeCount();
    double dt = DtThisStep;
    const std::vector<double>&a0 = Work.Aw, &b0 = Work.Bw, &c0 = Work.Cw, &r0 = Work.Rw;
    // Pass 0 was solved with the other columns; the passes after it only where capsules ran out.
    for (int pass = 0; pass < 4; ++pass) {
        if (pass > 0) {
            for (std::size_t i = 0; i < n; ++i) {
                Sa[i] = a0[i];
                Sb[i] = b0[i];
                Sc[i] = c0[i];
                Sr[i] = r0[i];
            }
            Sh[0] = SkinLink;
            AddPcmExchange();
            SolvedPcmConductance = PcmConductance;
            TridiagonalSystem system = HeatSystem();
            TridiagonalFactorSolveMany<2, true>(n, &system, 1);
        }
        bool limited = false;
        for (std::size_t l = 0; l < Layers.size(); ++l) {
            const LayerFixed& f = Fixed[l];
            if (!f.PcmExchange)
                continue;
            double capacity = f.PcmLatentCapacity;
            for (int p = 0; p < Grid; ++p) {
                std::size_t node = CellNode(l, p), cell = CellIndex(l, p);
                if (PcmConductance[cell] <= 0)
                    continue;
                double trial = Sr[node] + Sh[node] * skinNow;
                double q = PcmConductance[cell] * (trial - f.PcmMeltingPoint) * dt;
                double room = q > 0 ? (1.0 - Melted[cell]) * capacity : Melted[cell] * capacity;
                if (std::fabs(q) > 1.02 * room) {
                    PcmConductance[cell] *= room / std::fabs(q);
                    limited = true;
                }
            }
        }
        if (!limited)
            break;
    }
}

void ClothingColumn::FinishHeat(double skinTemperature, const ColumnSurroundings& env)
{
    if (Layers.empty())
        return;
    double dt = DtThisStep;
    std::size_t n = NodeCount();
    // The new temperatures, and the sensible heat the step stored (J/m²) with them.
    // Two nodes at a time, the sum taken node by node as before.
    double* t = T.data();
    const double *r = Sr.data(), *h = Sh.data(), *capacity = Capacity.data();
    const Lanes skin = Lanes::Both(skinTemperature);
    double sensible = 0;
    std::size_t i = 0;
    for (const std::size_t pairs = n - n % 2; i < pairs; i += 2) {
        const Lanes now = Lanes::Aligned(r + i) + Lanes::Aligned(h + i) * skin;
        const Lanes stored = Lanes::Aligned(capacity + i) * (now - Lanes::Aligned(t + i));
        sensible = (sensible + stored.Lo()) + stored.Hi();
        now.StoreAligned(t + i);
    }
    if (i < n) {
        double now = r[i] + h[i] * skinTemperature;
        sensible += capacity[i] * (now - t[i]);
        t[i] = now;
    }
    // The fluxes out of the column are those of the solved step; heat that capsules could not take
    // (below) stays in its cell and leaves with the next step.
    double dry = OuterLink * (T[n - 1] - env.AirTemperature);
    for (std::size_t l = 0; Pumping && l < Layers.size(); ++l)
        dry += PumpLink[l] * (T[GapNode(l)] - env.AirTemperature);
    StepTally.HeatFromSkin = SkinLink * (skinTemperature - T[0]) * dt;
    const double latent = AnyPcm ? SettleCapsules(&sensible) : 0.0;
    StepTally.DryLoss = dry * dt;
    StepTally.Heater = HeaterThisStep * dt;
    StepTally.AbsorbedRadiation = env.AbsorbedRadiation * dt;
    StepTally.SensibleStored = sensible;
    StepTally.PcmLatentStored = latent;
}

double ClothingColumn::SettleCapsules(double* sensible)
{
    const double dt = DtThisStep;
    const double* capacity = Capacity.data();
    double latent = 0;
    for (std::size_t l = 0; l < Layers.size(); ++l) {
        const LayerFixed& f = Fixed[l];
        double latentCapacity = f.PcmLatentCapacity; // J/m² for f 0 → 1
        if (!f.PcmExchange || latentCapacity <= 0)
            continue;
        for (int p = 0; p < Grid; ++p) {
            std::size_t node = CellNode(l, p), cell = CellIndex(l, p);
            if (SolvedPcmConductance[cell] <= 0)
                continue;
            double q = SolvedPcmConductance[cell] * (T[node] - f.PcmMeltingPoint) * dt;
            double melted = Melted[cell] + q / latentCapacity;
            double clamped = std::clamp(melted, 0.0, 1.0);
            // What the capsules could not take goes back into the cell as sensible heat.
            double back = (melted - clamped) * latentCapacity / capacity[node];
            T[node] += back;
            *sensible += capacity[node] * back;
            latent += (clamped - Melted[cell]) * latentCapacity;
            Melted[cell] = clamped;
        }
    }
    return latent;
}

void ClothingColumn::SaveState(State* to) const
{
    to->T = T;
    to->C = C;
    to->BoundModes = BoundModes;
    to->CellWater = CellWater;
    to->Melted = Melted;
    to->RegainHint = RegainHint;
    to->Liquid = Liquid;
    to->Contaminant = Contaminant;
    to->Exchange = Exchange;
    to->ExchangeSaturation = ExchangeSaturation;
    to->PhaseChange = PhaseChange;
    to->VapourCapacity = VapourCapacity;
    to->VapourLink = VapourLink;
    to->LastVapourHalf = LastVapourHalf;
    to->AnyLiquid = AnyLiquid;
    to->LiquidStepsDone = LiquidStepsDone;
}

void ClothingColumn::RestoreState(const State& from)
{
    T = from.T;
    C = from.C;
    BoundModes = from.BoundModes;
    NextUptakeDt = -1;
    CellWater = from.CellWater;
    Melted = from.Melted;
    RegainHint = from.RegainHint;
    Liquid = from.Liquid;
    Contaminant = from.Contaminant;
    Exchange = from.Exchange;
    ExchangeSaturation = from.ExchangeSaturation;
    PhaseChange = from.PhaseChange;
    VapourCapacity = from.VapourCapacity;
    VapourLink = from.VapourLink;
    LastVapourHalf = from.LastVapourHalf;
    AnyLiquid = from.AnyLiquid;
    LiquidStepsDone = from.LiquidStepsDone;
}

double ClothingColumn::Difference(const State& other, double temperatureTolerance, double humidityTolerance,
                                  double skinLiquidDifference) const
{
    double worst = 0;
    if (temperatureTolerance > 0 && skinLiquidDifference != 0 && !Layers.empty()) {
        // The film on the skin gains and loses water without anything pulling it back, so what
        // one step gets wrong in it stays and adds up over the minutes it lasts; when it dries,
        // the vapour the skin-side layers were taking stops, they desorb and cool quickly, and a
        // film a few mg off dries a fraction of a second early or late. Its difference is held as
        // the temperature its latent heat would make in the skin-side cell, the lightest one that
        // water's vapour enters.
        double capacity = MixtureHeatCapacity(Fixed[0], CellWater[0], Liquid[0]) * Fixed[0].Dx; // J/(m²·K)
        worst = LatentHeat * std::fabs(skinLiquidDifference) / capacity / temperatureTolerance;
    }
    std::size_t n = std::min(NodeCount(), other.T.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (temperatureTolerance > 0)
            worst = std::max(worst, std::fabs(T[i] - other.T[i]) / temperatureTolerance);
        if (humidityTolerance > 0) {
            double rh = C[i] / SaturationDensity(T[i]);
            double otherRh = other.C[i] / SaturationDensity(other.T[i]);
            worst = std::max(worst, std::fabs(rh - otherRh) / humidityTolerance);
        }
    }
    if (humidityTolerance > 0 && (AnyLiquid || other.AnyLiquid)) {
        // The liquid as the share of the pores it fills: a wetting or drying front moves through
        // a cell as this share goes between 0 and 1, as the humidity does ahead of it.
        std::size_t cells = std::min(Liquid.size(), other.Liquid.size());
        for (std::size_t q = 0; q < cells; ++q) {
            double porosity = Layers[q / Grid].Porosity;
            if (porosity > 0)
                worst =
                    std::max(worst, std::fabs(Liquid[q] - other.Liquid[q]) / (porosity * humidityTolerance));
        }
    }
    return worst;
}

double ClothingColumn::CellHumidity(std::size_t layer, int point) const
{
    std::size_t node = CellNode(layer, point);
    return C[node] / SaturationDensity(T[node]);
}

double ClothingColumn::CellRegain(std::size_t l, int p) const
{
    double dry = 0;
    for (const FiberPart& part : Layers[l].Fibers)
        dry += part.VolumeFraction * part.Density;
    return dry > 0 ? CellWater[CellIndex(l, p)] / dry : 0.0;
}

double ClothingColumn::CellMelted(std::size_t layer, int point) const
{
    return Layers[layer].Pcm.Present ? Melted[CellIndex(layer, point)] : 0.0;
}

double ClothingColumn::LayerMeanTemperature(std::size_t layer) const
{
    double sum = 0;
    for (int p = 0; p < Grid; ++p)
        sum += T[CellNode(layer, p)];
    return sum / Grid;
}

double ClothingColumn::DryResistance() const
{
    double r = 0;
    for (std::size_t l = 0; l < Layers.size(); ++l) {
        r += 1.0 / GapHeatConductance(l);
        double dx = Dx(l);
        for (int p = 0; p < Grid; ++p)
            r += dx / CellConductivity(l, p);
    }
    return r;
}

double ClothingColumn::VapourMass() const
{
    double m = 0;
    for (std::size_t l = 0; l < Layers.size(); ++l) {
        const LayerSpec& layer = Layers[l];
        if (!(layer.ContactInside || layer.GapThickness <= 0))
            m += layer.GapThickness * C[GapNode(l)];
        for (int p = 0; p < Grid; ++p)
            m += VapourCapacity[CellNode(l, p)] * C[CellNode(l, p)];
    }
    return m;
}

double ClothingColumn::BoundWaterMass() const
{
    double m = 0;
    for (std::size_t l = 0; l < Layers.size(); ++l)
        for (int p = 0; p < Grid; ++p)
            m += CellWater[CellIndex(l, p)] * Fixed[l].Dx;
    return m;
}

} // namespace tavora::physics
