#include "core/physics/Clothing.h"

#include <algorithm>
#include <cmath>

#include "core/physics/Moisture.h"
#include "core/physics/Tridiagonal.h"

namespace tavora::physics {

namespace {

// Conductances below this are taken as this, so that a face coefficient of zero insulates without
// making the system singular.
constexpr double MinimumConductance = 1e-9;

double Series(double a, double b)
{
    a = std::max(a, MinimumConductance);
    b = std::max(b, MinimumConductance);
    return a * b / (a + b);
}

// Effective conductivity of fibres lying across the heat flow (Maxwell–Rayleigh for cylinders):
// solid fraction phi of conductivity ks in a gas of kg.
double CylinderMixture(double phi, double ks, double kg)
{
    return kg * ((1 + phi) * ks + (1 - phi) * kg) / ((1 - phi) * ks + (1 + phi) * kg);
}

constexpr double RadiationReferenceKelvin = 305.0;

}  // namespace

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
    T.assign(nodes, initialTemperature);
    C.assign(nodes, initialHumidity * SaturationDensity(initialTemperature));
    Melted.assign(cells, 0.0);
    Fiber.assign(cells * MaxParts, {});
    FiberScratch.assign(cells * MaxParts, std::vector<double>(FiberPoints, 0.0));
    FiberGrids.assign(Layers.size(), {});
    for (std::size_t l = 0; l < Layers.size(); ++l) {
        const LayerSpec& layer = Layers[l];
        for (std::size_t k = 0; k < layer.Fibers.size(); ++k) {
            FiberGrid grid;
            grid.Volume.resize(FiberPoints);
            grid.Link.resize(FiberPoints);
            double R = std::max(layer.Fibers[k].Radius, 1e-7);
            double D = std::max(layer.Fibers[k].Diffusivity, 0.0);
            double M = FiberPoints;
            for (int j = 0; j < FiberPoints; ++j) {
                grid.Volume[j] = ((j + 1.0) * (j + 1.0) - double(j) * j) / (M * M);
                grid.Link[j] = j + 1 < FiberPoints ? 2.0 * (j + 1) * D / (R * R) : 4.0 * D * M / (R * R);
            }
            FiberGrids[l].push_back(std::move(grid));
            double regain = EquilibriumRegain(*layer.Fibers[k].Fiber, initialHumidity, nullptr);
            for (int p = 0; p < Grid; ++p)
                FiberState(CellIndex(l, p), k).assign(FiberPoints, layer.Fibers[k].Density * regain);
        }
        if (layer.Pcm.Present)
            for (int p = 0; p < Grid; ++p)
                Melted[CellIndex(l, p)] = initialTemperature > layer.Pcm.MeltingPoint ? 1.0 : 0.0;
    }
    Sa.assign(nodes, 0);
    Sb.assign(nodes, 0);
    Sc.assign(nodes, 0);
    Sr.assign(nodes, 0);
    Sh.assign(nodes, 0);
    Capacity.assign(nodes, 0);
    Told.assign(nodes, 0);
    PumpLink.assign(Layers.size(), 0);
    SorptionSource.assign(cells, 0);
    PcmConductance.assign(cells, 0);
}

void ClothingColumn::Retune(std::vector<LayerSpec> layers)
{
    Layers = std::move(layers);
    for (auto& grids : FiberGrids)
        for (FiberGrid& grid : grids)
            grid.FactoredDt = -1;
}

double ClothingColumn::VapourConductance(double skinConductance, const ColumnSurroundings& env) const
{
    if (Layers.empty())
        return 0;
    double resistance = 1.0 / std::max(skinConductance, MinimumConductance);
    for (std::size_t l = 0; l < Layers.size(); ++l) {
        const LayerSpec& layer = Layers[l];
        resistance += 1.0 / GapVapourConductance(l);
        resistance += layer.Thickness * std::max(layer.Tortuosity, 1e-6) / (layer.Porosity * layer.VapourDiffusivity);
    }
    resistance += 1.0 / std::max(env.MassTransfer, MinimumConductance);
    return 1.0 / resistance;
}

void ClothingColumn::FactorFiber(FiberGrid& grid, const FiberPart& /*part*/, double dt)
{
    int m = FiberPoints;
    grid.A.assign(m, 0);
    grid.B.assign(m, 0);
    grid.Cc.assign(m, 0);
    for (int j = 0; j < m; ++j) {
        double left = j > 0 ? grid.Link[j - 1] : 0.0;
        double right = grid.Link[j];
        grid.A[j] = -left;
        grid.Cc[j] = j + 1 < m ? -right : 0.0;
        grid.B[j] = grid.Volume[j] / dt + left + right;
    }
    TridiagonalFactor(m, grid.A.data(), grid.B.data(), grid.Cc.data());
    grid.Response.assign(m, 0.0);
    grid.Response[m - 1] = grid.Link[m - 1];
    TridiagonalSolve(m, grid.A.data(), grid.B.data(), grid.Cc.data(), grid.Response.data());
    grid.ResponseUptake = 0;
    for (int j = 0; j < m; ++j)
        grid.ResponseUptake += grid.Volume[j] * grid.Response[j] / dt;
    // Column i of the propagator: the step's answer to a unit old value in radial cell i. Dense, as
    // a matrix-vector product of this size runs faster than a sequential tridiagonal solve.
    grid.Propagator.assign(std::size_t(m) * m, 0.0);
    grid.UptakeRow.assign(m, 0.0);
    std::vector<double> column(m);
    for (int i = 0; i < m; ++i) {
        std::fill(column.begin(), column.end(), 0.0);
        column[i] = grid.Volume[i] / dt;
        TridiagonalSolve(m, grid.A.data(), grid.B.data(), grid.Cc.data(), column.data());
        double uptake = -grid.Volume[i] / dt;
        for (int j = 0; j < m; ++j) {
            grid.Propagator[std::size_t(j) * m + i] = column[j];
            uptake += grid.Volume[j] * column[j] / dt;
        }
        grid.UptakeRow[i] = uptake;
    }
    grid.FactoredDt = dt;
}

double ClothingColumn::CellConductivity(std::size_t l, int p) const
{
    const LayerSpec& layer = Layers[l];
    double solid = 0, solidK = 0, extinction = 0;
    std::size_t cell = CellIndex(l, p);
    for (std::size_t k = 0; k < layer.Fibers.size(); ++k) {
        const FiberPart& part = layer.Fibers[k];
        const std::vector<double>& bound = FiberState(cell, k);
        double water = 0;
        for (int j = 0; j < FiberPoints; ++j)
            water += FiberGrids[l][k].Volume[j] * bound[j];
        double waterVolume = part.VolumeFraction * water / layer.WaterDensity;
        solid += part.VolumeFraction + waterVolume;
        solidK += part.VolumeFraction * part.Conductivity + waterVolume * layer.WaterConductivity;
        if (part.Radius > 0)
            extinction += 4.0 * part.VolumeFraction / (M_PI * 2.0 * part.Radius);
    }
    if (layer.Pcm.Present) {
        double kp = Melted[cell] > 0.5 ? layer.Pcm.ConductivityLiquid : layer.Pcm.ConductivitySolid;
        solid += layer.Pcm.VolumeFraction;
        solidK += layer.Pcm.VolumeFraction * kp;
        if (layer.Pcm.Radius > 0)
            extinction += 3.0 * layer.Pcm.VolumeFraction / (4.0 * layer.Pcm.Radius);
    }
    solid = std::min(solid, 0.999);
    double ks = solid > 0 ? solidK / solid : layer.AirConductivity;
    double k = CylinderMixture(solid, ks, layer.AirConductivity);
    // Radiation through the fibre web as a radiative conductivity (Rosseland), extinction from the
    // projected fibre area per volume.
    if (extinction > 0) {
        double t = T[CellNode(l, p)] + 273.15;
        k += 16.0 * StefanBoltzmann * t * t * t / (3.0 * extinction);
    }
    return k;
}

double ClothingColumn::CellHeatCapacity(std::size_t l, int p) const
{
    const LayerSpec& layer = Layers[l];
    double c = layer.Porosity * layer.AirDensity * layer.AirSpecificHeat;
    std::size_t cell = CellIndex(l, p);
    for (std::size_t k = 0; k < layer.Fibers.size(); ++k) {
        const FiberPart& part = layer.Fibers[k];
        double water = 0;
        const std::vector<double>& bound = FiberState(cell, k);
        for (int j = 0; j < FiberPoints; ++j)
            water += FiberGrids[l][k].Volume[j] * bound[j];
        c += part.VolumeFraction * (part.Density * part.SpecificHeat + water * layer.WaterSpecificHeat);
    }
    if (layer.Pcm.Present)
        c += layer.Pcm.VolumeFraction * layer.Pcm.Density * layer.Pcm.SpecificHeat;
    return c;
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
    StepTally = {};
    DtThisStep = dt;
    if (Layers.empty())
        return 0;
    std::size_t n = NodeCount();
    Scratch& w = Work;
    w.Resize(n, Fiber.size(), Layers.size() * Grid, Layers.size());
    std::vector<double>&a = w.A, &b = w.B, &c = w.C, &r = w.R, &cap = w.Cap;
    // Sorption: per cell and fibre, the uptake is linear in the cell's new vapour density,
    // U = U0 + U1·C, through the fibre's implicit radial diffusion and the regain slope.
    std::vector<double>&s0 = w.S0, &s1 = w.S1, &u0 = w.U0, &u1 = w.U1, &rh0 = w.Rh0;
    std::fill(u0.begin(), u0.end(), 0.0);
    std::fill(u1.begin(), u1.end(), 0.0);
    for (std::size_t l = 0; l < Layers.size(); ++l) {
        const LayerSpec& layer = Layers[l];
        for (int p = 0; p < Grid; ++p) {
            std::size_t node = CellNode(l, p), cell = CellIndex(l, p);
            double csat = SaturationDensity(T[node]);
            double rh = C[node] / csat;
            rh0[cell] = rh;
            for (std::size_t k = 0; k < layer.Fibers.size(); ++k) {
                FiberGrid& grid = FiberGrids[l][k];
                if (grid.FactoredDt != dt)
                    FactorFiber(grid, layer.Fibers[k], dt);
                const FiberPart& part = layer.Fibers[k];
                const std::vector<double>& old = FiberState(cell, k);
                double al = 0;
                for (int j = 0; j < FiberPoints; ++j)
                    al += grid.UptakeRow[j] * old[j];
                double slope = 0;
                double w0 = EquilibriumRegain(*part.Fiber, rh, &slope);
                std::size_t idx = cell * MaxParts + k;
                s0[idx] = part.Density * (w0 - slope * rh);
                s1[idx] = part.Density * slope / csat;
                u0[cell] += part.VolumeFraction * (al + grid.ResponseUptake * s0[idx]);
                u1[cell] += part.VolumeFraction * grid.ResponseUptake * s1[idx];
            }
        }
    }
    // Links between consecutive nodes (m/s); link[i] joins node i and node i+1.
    std::vector<double>& link = w.Link;
    std::fill(link.begin(), link.end(), 0.0);
    for (std::size_t l = 0; l < Layers.size(); ++l) {
        const LayerSpec& layer = Layers[l];
        double dx = Dx(l);
        double cellD = layer.Porosity * layer.VapourDiffusivity / std::max(layer.Tortuosity, 1e-6);
        double half = cellD / (0.5 * dx);
        double gap = 2.0 * GapVapourConductance(l);
        std::size_t g = GapNode(l);
        cap[g] = (layer.ContactInside || layer.GapThickness <= 0) ? 0.0 : layer.GapThickness;
        link[g] = Series(gap, half);
        if (l > 0) {
            double prevHalf = Layers[l - 1].Porosity * Layers[l - 1].VapourDiffusivity /
                              std::max(Layers[l - 1].Tortuosity, 1e-6) / (0.5 * Dx(l - 1));
            link[g - 1] = Series(prevHalf, gap);
        }
        for (int p = 0; p < Grid; ++p) {
            std::size_t node = CellNode(l, p);
            cap[node] = layer.Porosity * dx;
            if (p + 1 < Grid)
                link[node] = cellD / dx;
        }
    }
    const LayerSpec& last = Layers.back();
    double lastHalf = last.Porosity * last.VapourDiffusivity / std::max(last.Tortuosity, 1e-6) / (0.5 * Dx(Layers.size() - 1));
    double outer = Series(lastHalf, env.MassTransfer);
    double skinLink = Series(skinConductance, 2.0 * GapVapourConductance(0));
    for (std::size_t i = 0; i < n; ++i) {
        double left = i > 0 ? link[i - 1] : 0.0;
        double right = i + 1 < n ? link[i] : 0.0;
        a[i] = -left;
        c[i] = -right;
        b[i] = cap[i] / dt + left + right;
        r[i] = cap[i] / dt * C[i];
    }
    std::vector<double>& pump = w.Pump;
    for (std::size_t l = 0; l < Layers.size(); ++l) {
        pump[l] = std::max(0.0, double(Layers[l].MassPumping)) * env.MassTransfer;
        b[GapNode(l)] += pump[l];
        r[GapNode(l)] += pump[l] * env.AirVapour;
        double dx = Dx(l);
        for (int p = 0; p < Grid; ++p) {
            std::size_t node = CellNode(l, p), cell = CellIndex(l, p);
            b[node] += dx * u1[cell];
            r[node] -= dx * u0[cell];
        }
    }
    b[n - 1] += outer;
    r[n - 1] += outer * env.AirVapour;

    std::vector<double>&bw = w.Bw, &cw = w.Cw, &rw = w.Rw;
    bw = b;
    cw = c;
    rw = r;
    rw[0] += demand;
    TridiagonalFactor(n, a.data(), bw.data(), cw.data());
    TridiagonalSolve(n, a.data(), bw.data(), cw.data(), rw.data());
    double csatSkin = SaturationDensity(skinTemperature);
    double evaporation = demand;
    if (rw[0] + demand / skinLink > csatSkin) {
        // The skin surface would pass saturation: evaporation is what the wet skin lets through.
        bw = b;
        cw = c;
        rw = r;
        bw[0] += skinLink;
        rw[0] += skinLink * csatSkin;
        TridiagonalFactor(n, a.data(), bw.data(), cw.data());
        TridiagonalSolve(n, a.data(), bw.data(), cw.data(), rw.data());
        evaporation = skinLink * (csatSkin - rw[0]);
    }
    double stored = 0;
    for (std::size_t i = 0; i < n; ++i)
        stored += cap[i] * (rw[i] - C[i]);
    double out = outer * (rw[n - 1] - env.AirVapour);
    for (std::size_t l = 0; l < Layers.size(); ++l)
        out += pump[l] * (rw[GapNode(l)] - env.AirVapour);
    C = rw;

    double absorbed = 0, excess = 0;
    for (std::size_t l = 0; l < Layers.size(); ++l) {
        const LayerSpec& layer = Layers[l];
        double dx = Dx(l);
        for (int p = 0; p < Grid; ++p) {
            std::size_t node = CellNode(l, p), cell = CellIndex(l, p);
            double uptake = u0[cell] + u1[cell] * C[node];
            for (std::size_t k = 0; k < layer.Fibers.size(); ++k) {
                std::size_t idx = cell * MaxParts + k;
                double s = s0[idx] + s1[idx] * C[node];
                const FiberGrid& grid = FiberGrids[l][k];
                std::vector<double>& state = FiberState(cell, k);
                std::vector<double>& x = FiberScratch[idx];
                const double* m = grid.Propagator.data();
                for (int j = 0; j < FiberPoints; ++j) {
                    double v = grid.Response[j] * s;
                    for (int i = 0; i < FiberPoints; ++i)
                        v += m[std::size_t(j) * FiberPoints + i] * state[i];
                    x[j] = v;
                }
                state.swap(x);
            }
            double heat = SorptionHeat(rh0[cell]);
            SorptionSource[cell] = (LatentHeat + heat) * uptake * dx;
            absorbed += uptake * dx * dt;
            excess += heat * uptake * dx * dt;
        }
    }
    StepTally.Evaporated = evaporation * dt;
    StepTally.VapourOut = out * dt;
    StepTally.VapourStored = stored;
    StepTally.Absorbed = absorbed;
    StepTally.SorptionExcess = excess;
    return evaporation;
}

void ClothingColumn::PrepareHeat(double dt, double heaterFlux, double skinNow, const ColumnSurroundings& env,
                                 double* offset, double* slope)
{
    *offset = 0;
    *slope = 0;
    if (Layers.empty())
        return;
    std::size_t n = NodeCount();
    Work.Resize(n, Fiber.size(), Layers.size() * Grid, Layers.size());
    std::vector<double>& link = Work.Link;
    std::fill(link.begin(), link.end(), 0.0);
    std::vector<double>& halfK = Work.HalfK;
    for (std::size_t l = 0; l < Layers.size(); ++l) {
        double dx = Dx(l);
        for (int p = 0; p < Grid; ++p)
            halfK[CellIndex(l, p)] = CellConductivity(l, p) / (0.5 * dx);
    }
    for (std::size_t l = 0; l < Layers.size(); ++l) {
        const LayerSpec& layer = Layers[l];
        double dx = Dx(l);
        double gap = 2.0 * GapHeatConductance(l);
        std::size_t g = GapNode(l);
        bool contact = layer.ContactInside || layer.GapThickness <= 0;
        Capacity[g] = contact ? 0.0 : layer.AirDensity * layer.AirSpecificHeat * layer.GapThickness;
        link[g] = Series(gap, halfK[CellIndex(l, 0)]);
        if (l > 0)
            link[g - 1] = Series(halfK[CellIndex(l - 1, Grid - 1)], gap);
        else
            SkinLink = gap;
        for (int p = 0; p < Grid; ++p) {
            std::size_t node = CellNode(l, p);
            Capacity[node] = CellHeatCapacity(l, p) * dx;
            if (p + 1 < Grid)
                link[node] = Series(halfK[CellIndex(l, p)], halfK[CellIndex(l, p + 1)]);
        }
    }
    OuterLink = Series(halfK.back(), env.Convective + env.Radiant);
    for (std::size_t i = 0; i < n; ++i) {
        double left = i > 0 ? link[i - 1] : 0.0;
        double right = i + 1 < n ? link[i] : 0.0;
        Sa[i] = -left;
        Sc[i] = -right;
        Sb[i] = Capacity[i] / dt + left + right;
        Sr[i] = Capacity[i] / dt * T[i];
        Sh[i] = 0;
        Told[i] = T[i];
    }
    Sb[0] += SkinLink;
    Sh[0] = SkinLink;
    for (std::size_t l = 0; l < Layers.size(); ++l) {
        const LayerSpec& layer = Layers[l];
        PumpLink[l] = std::max(0.0, double(layer.HeatPumping)) * env.Convective;
        Sb[GapNode(l)] += PumpLink[l];
        Sr[GapNode(l)] += PumpLink[l] * env.AirTemperature;
        double dx = Dx(l);
        for (int p = 0; p < Grid; ++p) {
            std::size_t node = CellNode(l, p), cell = CellIndex(l, p);
            Sr[node] += SorptionSource[cell];
            if (l == 0)
                Sr[node] += heaterFlux / Grid;
            PcmConductance[cell] = 0;
            if (layer.Pcm.Present && layer.Pcm.VolumeFraction > 0) {
                const PcmPart& pcm = layer.Pcm;
                double f = Melted[cell];
                bool melting = T[node] >= pcm.MeltingPoint && f < 1.0;
                bool freezing = T[node] < pcm.MeltingPoint && f > 0.0;
                if (melting || freezing) {
                    // Shrinking core: the phase front at r_i inside a capsule of radius R, the new
                    // phase between the front and the wall, then the wall's film coefficient.
                    double R = pcm.Radius;
                    double core = melting ? std::cbrt(1.0 - f) : std::cbrt(f);
                    double ri = std::max(core, 1e-3) * R;
                    double k = melting ? pcm.ConductivityLiquid : pcm.ConductivitySolid;
                    double resistance = (1.0 / ri - 1.0 / R) / (4.0 * M_PI * std::max(k, 1e-9)) +
                                        1.0 / (std::max(pcm.SurfaceCoefficient, 1e-9) * 4.0 * M_PI * R * R);
                    double perVolume = pcm.VolumeFraction / (4.0 / 3.0 * M_PI * R * R * R);
                    PcmConductance[cell] = perVolume / resistance * dx;
                }
            }
        }
    }
    Sb[n - 1] += OuterLink;
    Sr[n - 1] += OuterLink * env.AirTemperature + env.AbsorbedRadiation;
    // The capsules hold a cell at the melting point only while they have latent heat left: a trial
    // solve (skin as it is now) shows where a step would ask for more, and those capsules' exchange
    // is scaled down to what they can still take before the step is solved for good.
    bool anyPcm = false;
    for (double g : PcmConductance)
        anyPcm = anyPcm || g > 0;
    std::vector<double>&b0 = Work.Bw, &c0 = Work.Cw, &r0 = Work.Rw, &h0 = Work.R;
    if (anyPcm) {
        b0 = Sb;
        c0 = Sc;
        r0 = Sr;
        h0 = Sh;
    }
    for (int pass = 0; pass < 4; ++pass) {
        if (pass > 0)
            for (std::size_t i = 0; i < n; ++i) {
                Sb[i] = b0[i];
                Sc[i] = c0[i];
                Sr[i] = r0[i];
                Sh[i] = h0[i];
            }
        for (std::size_t l = 0; anyPcm && l < Layers.size(); ++l)
            for (int p = 0; p < Grid; ++p) {
                std::size_t node = CellNode(l, p), cell = CellIndex(l, p);
                Sb[node] += PcmConductance[cell];
                Sr[node] += PcmConductance[cell] * Layers[l].Pcm.MeltingPoint;
            }
        SolvedPcmConductance = PcmConductance;
        TridiagonalFactor(n, Sa.data(), Sb.data(), Sc.data());
        TridiagonalSolve(n, Sa.data(), Sb.data(), Sc.data(), Sr.data());
        TridiagonalSolve(n, Sa.data(), Sb.data(), Sc.data(), Sh.data());
        bool limited = false;
        for (std::size_t l = 0; anyPcm && l < Layers.size(); ++l) {
            const PcmPart& pcm = Layers[l].Pcm;
            if (!pcm.Present)
                continue;
            double capacity = pcm.VolumeFraction * pcm.Density * pcm.LatentHeat * Dx(l);
            for (int p = 0; p < Grid; ++p) {
                std::size_t node = CellNode(l, p), cell = CellIndex(l, p);
                if (PcmConductance[cell] <= 0)
                    continue;
                double trial = Sr[node] + Sh[node] * skinNow;
                double q = PcmConductance[cell] * (trial - pcm.MeltingPoint) * dt;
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
    *offset = -SkinLink * Sr[0];
    *slope = SkinLink * (1.0 - Sh[0]);
    HeaterThisStep = heaterFlux;
    DtThisStep = dt;
}

void ClothingColumn::FinishHeat(double skinTemperature, const ColumnSurroundings& env)
{
    if (Layers.empty())
        return;
    double dt = DtThisStep;
    std::size_t n = NodeCount();
    for (std::size_t i = 0; i < n; ++i)
        T[i] = Sr[i] + Sh[i] * skinTemperature;
    double latent = 0;
    for (std::size_t l = 0; l < Layers.size(); ++l) {
        const PcmPart& pcm = Layers[l].Pcm;
        if (!pcm.Present)
            continue;
        double dx = Dx(l);
        double capacity = pcm.VolumeFraction * pcm.Density * pcm.LatentHeat * dx;  // J/m² for f 0 → 1
        for (int p = 0; p < Grid; ++p) {
            std::size_t node = CellNode(l, p), cell = CellIndex(l, p);
            if (SolvedPcmConductance[cell] <= 0 || capacity <= 0)
                continue;
            double q = SolvedPcmConductance[cell] * (T[node] - pcm.MeltingPoint) * dt;
            double f = Melted[cell] + q / capacity;
            double clamped = std::clamp(f, 0.0, 1.0);
            // What the capsules could not take goes back into the cell as sensible heat.
            T[node] += (f - clamped) * capacity / Capacity[node];
            latent += (clamped - Melted[cell]) * capacity;
            Melted[cell] = clamped;
        }
    }
    double sensible = 0;
    for (std::size_t i = 0; i < n; ++i)
        sensible += Capacity[i] * (T[i] - Told[i]);
    double dry = OuterLink * (T[n - 1] - env.AirTemperature);
    for (std::size_t l = 0; l < Layers.size(); ++l)
        dry += PumpLink[l] * (T[GapNode(l)] - env.AirTemperature);
    StepTally.HeatFromSkin = SkinLink * (skinTemperature - T[0]) * dt;
    StepTally.DryLoss = dry * dt;
    StepTally.Heater = HeaterThisStep * dt;
    StepTally.AbsorbedRadiation = env.AbsorbedRadiation * dt;
    StepTally.SensibleStored = sensible;
    StepTally.PcmLatentStored = latent;
}

double ClothingColumn::CellHumidity(std::size_t layer, int point) const
{
    std::size_t node = CellNode(layer, point);
    return C[node] / SaturationDensity(T[node]);
}

double ClothingColumn::CellRegain(std::size_t l, int p) const
{
    const LayerSpec& layer = Layers[l];
    double water = 0, dry = 0;
    for (std::size_t k = 0; k < layer.Fibers.size(); ++k) {
        const std::vector<double>& bound = FiberState(CellIndex(l, p), k);
        double w = 0;
        for (int j = 0; j < FiberPoints; ++j)
            w += FiberGrids[l][k].Volume[j] * bound[j];
        water += layer.Fibers[k].VolumeFraction * w;
        dry += layer.Fibers[k].VolumeFraction * layer.Fibers[k].Density;
    }
    return dry > 0 ? water / dry : 0.0;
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
            m += layer.Porosity * Dx(l) * C[CellNode(l, p)];
    }
    return m;
}

double ClothingColumn::BoundWaterMass() const
{
    double m = 0;
    for (std::size_t l = 0; l < Layers.size(); ++l) {
        const LayerSpec& layer = Layers[l];
        for (int p = 0; p < Grid; ++p)
            for (std::size_t k = 0; k < layer.Fibers.size(); ++k) {
                const std::vector<double>& bound = FiberState(CellIndex(l, p), k);
                double w = 0;
                for (int j = 0; j < FiberPoints; ++j)
                    w += FiberGrids[l][k].Volume[j] * bound[j];
                m += layer.Fibers[k].VolumeFraction * w * Dx(l);
            }
    }
    return m;
}

}  // namespace tavora::physics
