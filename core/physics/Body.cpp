#include "core/physics/Body.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/physics/Lanes.h"
#include "core/physics/Surface.h"
#include "core/physics/Tridiagonal.h"
#include "core/physics/Units.h"

namespace tavora::physics {

// A loop over the four layers written out by the compiler (GCC and Clang); elsewhere a loop.
#if defined(__GNUC__)
#define TAVORA_ALL_LAYERS _Pragma("GCC unroll 4")
#else
#define TAVORA_ALL_LAYERS
#endif

namespace {
// Muscle blood flow follows the extra muscle heat: 1 L/h per 1.163 W (Stolwijk).
constexpr double MuscleFlowPerWatt = 1.0 / 1.163;
} // namespace

Body::Body(const BodyParameters& parameters) : P(parameters)
{
    BasalTotal = 0;
    for (int s = 0; s < SegmentCount; ++s) {
        Area += P.SurfaceArea[s];
        for (int l = 0; l < BodyLayerCount; ++l)
            BasalTotal += P.BasalMetabolism[s][l];
    }
    for (int k = 0; k < PairCount; ++k) {
        const int s = 2 * k, t = s + 1;
        for (int l = 0; l < BodyLayerCount; ++l) {
            const double capacity[2] = {units::WhPerKToJPerK(P.HeatCapacitance[s][l]),
                                        units::WhPerKToJPerK(P.HeatCapacitance[t][l])};
            Capacity[k][l] = Lanes::Load(capacity);
            Outward[k][l] = Lanes::Load(&P.Conductance[s][l], &P.Conductance[t][l]);
            OutwardNegated[k][l] = -Outward[k][l];
        }
    }
    BloodCapacity = units::WhPerKToJPerK(P.BloodHeatCapacitance);
    WarmCenter = Lanes::Load(&P.CenterSweating, &P.CenterDilatation);
    WarmSkin = Lanes::Load(&P.SkinSweating, &P.SkinDilatation);
    WarmCombined = Lanes::Load(&P.CenterSkinSweating, &P.CenterSkinDilatation);
    ColdCenterNegated = -Lanes::Load(&P.CenterConstriction, &P.CenterShivering);
    ColdSkin = Lanes::Load(&P.SkinConstriction, &P.SkinShivering);
    ColdCombined = Lanes::Load(&P.CenterSkinConstriction, &P.CenterSkinShivering);
    Reset();
}

Body& Body::operator=(const Body& other)
{
    if (this == &other)
        return *this;
    std::memcpy(T, other.T, sizeof T);
    BloodTemperature = other.BloodTemperature;
    Signals = other.Signals;
    std::memcpy(BloodFlow, other.BloodFlow, sizeof BloodFlow);
    std::memcpy(Heat, other.Heat, sizeof Heat);
    std::memcpy(EvaporationDemandW, other.EvaporationDemandW, sizeof EvaporationDemandW);
    Respiration = other.Respiration;
    InspiredTemperature = other.InspiredTemperature;
    InspiredVapourPressure = other.InspiredVapourPressure;
    StepProduction = other.StepProduction;
    StepRespiration = other.StepRespiration;
    StepSkinLoss = other.StepSkinLoss;
    StepStored = other.StepStored;
    ShiveringW = other.ShiveringW;
    BasalTotal = other.BasalTotal;
    Area = other.Area;
    return *this;
}

void Body::Reset()
{
    for (int s = 0; s < SegmentCount; ++s)
        for (int l = 0; l < BodyLayerCount; ++l) {
            T[s][l] = P.InitialTemperature[s][l];
            BloodFlow[s][l] = P.BasalBloodFlow[s][l];
            Heat[s][l] = P.BasalMetabolism[s][l];
        }
    BloodTemperature = P.BloodInitialTemperature;
    for (int s = 0; s < SegmentCount; ++s)
        EvaporationDemandW[s] = P.BasalEvaporation[s][LayerSkin];
    Signals = {};
}

void Body::UpdateControl(double totalMetabolism)
{
    // The parameters through a local reference: the stores below (through the vector types of
    // Lanes.h, which may alias anything) would otherwise have the member reloaded after each.
    const BodyParameters& P = this->P;
    ControllerSignals& c = Signals;
    c.HeadCoreError = T[SegmentHead][LayerCore] - P.SetPoint[SegmentHead][LayerCore];
    double skinError[SegmentCount], warms = 0, colds = 0;
    for (int s = 0; s < SegmentCount; ++s) {
        skinError[s] = T[s][LayerSkin] - P.SetPoint[s][LayerSkin];
        if (skinError[s] > 0)
            warms += P.SkinReceptorFraction[s] * skinError[s];
        else
            colds -= P.SkinReceptorFraction[s] * skinError[s];
    }
    c.Warms = warms;
    c.Colds = colds;
    double e = c.HeadCoreError;
    double warmCore = std::max(e, 0.0), coldCore = std::max(-e, 0.0);
    double skin = c.Warms - c.Colds;
    // The commands, sweating beside dilatation and constriction beside shivering in the two lanes
    // (Lanes.h): for each, max(0, ±C·e ± S·skin + P·core·skin) with the lane's coefficients.
    const Lanes zero = Lanes::Both(0.0), error = Lanes::Both(e), skinSignal = Lanes::Both(skin);
    const Lanes warming = Max(WarmCenter * error + WarmSkin * skinSignal +
                                  WarmCombined * Lanes::Both(warmCore) * Lanes::Both(warms),
                              zero);
    const Lanes cooling = Max(ColdCenterNegated * error - ColdSkin * skinSignal +
                                  ColdCombined * Lanes::Both(coldCore) * Lanes::Both(colds),
                              zero);
    warming.Store(&c.Sweat, &c.Dilatation);
    cooling.Store(&c.Constriction, &c.Shivering);

    double work = std::max(0.0, totalMetabolism - BasalTotal);
    ShiveringW = cooling.Hi();
    // Local effect of the skin's own temperature on its vessels and glands (Q10 of 2), as exp2:
    // the same power of two as pow(2, x) gives, at a third of its cost. Taken for all segments
    // first, so that no value of the loop below has to outlive a call.
    double local[SegmentCount];
    for (int s = 0; s < SegmentCount; ++s)
        local[s] = std::exp2(skinError[s] / 10.0);
    // The effectors two segments at a time, one in each lane (Lanes.h), with the scalar
    // operations of each segment. Only the muscle's heat and flow and the skin's flow change: the
    // other nodes keep the basal values Reset gave them.
    const Lanes workBoth = Lanes::Both(work), shivering = Lanes::Both(cooling.Hi());
    const Lanes dilatation = Lanes::Both(warming.Hi()), constriction = Lanes::Both(cooling.Lo());
    const Lanes sweat = Lanes::Both(warming.Lo());
    for (int s = 0; s < SegmentCount; s += 2) {
        const int t = s + 1;
        auto pair = [&](const double(&x)[SegmentCount][BodyLayerCount], int l) {
            return Lanes::Load(&x[s][l], &x[t][l]);
        };
        const Lanes localPair = Lanes::Load(&local[s]);
        const Lanes extra =
            Lanes::Load(&P.WorkFraction[s]) * workBoth + Lanes::Load(&P.ShiverFraction[s]) * shivering;
        (pair(P.BasalMetabolism, LayerMuscle) + extra).Store(&Heat[s][LayerMuscle], &Heat[t][LayerMuscle]);
        (pair(P.BasalBloodFlow, LayerMuscle) + extra * Lanes::Both(MuscleFlowPerWatt))
            .Store(&BloodFlow[s][LayerMuscle], &BloodFlow[t][LayerMuscle]);
        ((pair(P.BasalBloodFlow, LayerSkin) + Lanes::Load(&P.SkinDilatationFraction[s]) * dilatation) /
         (Lanes::Both(1.0) + Lanes::Load(&P.SkinConstrictionFraction[s]) * constriction) * localPair)
            .Store(&BloodFlow[s][LayerSkin], &BloodFlow[t][LayerSkin]);
        (pair(P.BasalEvaporation, LayerSkin) + Lanes::Load(&P.SkinSweatFraction[s]) * sweat * localPair)
            .Store(&EvaporationDemandW[s]);
    }
    // Respiration: the ventilation follows the heat production; the breath leaves at 34 °C and
    // saturated, so what it takes depends on the inspired air.
    double production = BasalTotal + work + cooling.Hi();
    Respiratory r = RespiratoryLoss(production / Area, InspiredTemperature, InspiredVapourPressure);
    Respiration = (r.Sensible + r.Latent) * Area;
}

void Body::PrepareStep(double dt)
{
    // The capacitances over the step and the rows of the core and the fat, whose blood flows stay
    // basal: these rows' arithmetic as Step would do it, done once for the step length (the step
    // control meets the same few lengths again).
    const Lanes perStep = Lanes::Both(dt), bloodHeat = Lanes::Both(units::BloodHeatWhPerLK);
    for (int k = 0; k < PairCount; ++k) {
        const int s = 2 * k, t = s + 1;
        for (int l = 0; l < BodyLayerCount; ++l)
            CapacityPerStep[k][l] = Capacity[k][l] / perStep;
        for (int l : {int(LayerCore), int(LayerFat)}) {
            BloodTie[k][l] = bloodHeat * Lanes::Load(&P.BasalBloodFlow[s][l], &P.BasalBloodFlow[t][l]);
            Lanes b = CapacityPerStep[k][l] + BloodTie[k][l];
            if (l > 0)
                b = b + Outward[k][l - 1];
            Diagonal[k][l] = b + Outward[k][l];
        }
        CoreUpper[k] = OutwardNegated[k][LayerCore] / Diagonal[k][LayerCore];
        CoreBlood[k] = BloodTie[k][LayerCore] / Diagonal[k][LayerCore];
        MuscleUpper[k] = OutwardNegated[k][LayerCore] * CoreUpper[k];
        MuscleBlood[k] = OutwardNegated[k][LayerCore] * CoreBlood[k];
    }
    BloodPerStep = BloodCapacity / dt;
    CapacityStep = dt;
}

void Body::Step(double dt, const SkinBoundary& boundary)
{
    // Each segment's chain core-muscle-fat-skin is tridiagonal with every node also tied to the
    // blood; solving the chain for the blood temperature as a parameter (T = u + v·T_blood) leaves
    // one equation for the blood.
    //
    // The chains go two segments at a time, one in each lane of a vector register (the pairs of
    // the clothing's tridiagonal solves, Lanes.h): each lane gets the operations of one chain in
    // the order of the scalar Thomas algorithm, so the form changes no result. The ends' missing
    // links are left out rather than added as zeros (every diagonal is positive, so adding +0
    // would change nothing). What the parameters and the step length alone fix (PrepareStep) is
    // kept: the capacitances over the step, the core's and the fat's rows, the core's elimination
    // and the products of it that the muscle's row takes. The loops over the four layers are written out
    // (TAVORA_ALL_LAYERS) so that a chain's rows stay in registers.
    //
    // The sums over all nodes (the blood's equation, the heat production, the heat stored) go node
    // by node in the order of the segments: a pair's sums are taken as soon as its chains are
    // solved, its first segment's nodes and then its second's, so that u and v are kept only for
    // the new temperatures.
    static_assert(SegmentCount % 2 == 0, "the segments go in pairs");
    if (dt != CapacityStep)
        PrepareStep(dt);
    Lanes u[PairCount][BodyLayerCount], v[PairCount][BodyLayerCount];
    double bloodDiag = BloodPerStep;
    double bloodRhs = bloodDiag * BloodTemperature;
    double production = 0;
    const Lanes bloodHeat = Lanes::Both(units::BloodHeatWhPerLK), one = Lanes::Both(1.0);
    for (int k = 0; k < PairCount; ++k) {
        const int s = 2 * k, t = s + 1;
        auto load = [&](const double(&x)[SegmentCount][BodyLayerCount], int l) {
            return Lanes::Load(&x[s][l], &x[t][l]);
        };
        const Lanes* cap = CapacityPerStep[k];
        const Lanes* outward = Outward[k];
        const Lanes* negated = OutwardNegated[k]; // the links as the matrix has them
        Lanes b[BodyLayerCount], r[BodyLayerCount], q[BodyLayerCount];
        q[LayerCore] = BloodTie[k][LayerCore];
        q[LayerMuscle] = bloodHeat * load(BloodFlow, LayerMuscle);
        q[LayerFat] = BloodTie[k][LayerFat];
        q[LayerSkin] = bloodHeat * load(BloodFlow, LayerSkin);
        b[LayerCore] = Diagonal[k][LayerCore];
        b[LayerMuscle] = cap[LayerMuscle] + q[LayerMuscle] + outward[LayerCore] + outward[LayerMuscle];
        b[LayerFat] = Diagonal[k][LayerFat];
        b[LayerSkin] = cap[LayerSkin] + q[LayerSkin] + outward[LayerFat];
        TAVORA_ALL_LAYERS
        for (int l = 0; l < BodyLayerCount; ++l)
            r[l] = cap[l] * load(T, l) + load(Heat, l);
        if (s <= SegmentTrunk && SegmentTrunk <= t) { // the breath leaves from the trunk's core
            double none = 0;
            r[LayerCore] = r[LayerCore] - (s == SegmentTrunk ? Lanes::Load(&Respiration, &none)
                                                             : Lanes::Load(&none, &Respiration));
        }
        b[LayerSkin] = b[LayerSkin] + Lanes::Load(&boundary.Conductance[s]);
        r[LayerSkin] =
            r[LayerSkin] + (Lanes::Load(&boundary.Source[s]) - Lanes::Load(&boundary.Evaporation[s]));
        // Thomas algorithm, two right-hand sides (the heat, and the blood's tie as a parameter);
        // the link inward of row l is the one outward of row l − 1.
        Lanes cp[BodyLayerCount], rp[BodyLayerCount], qp[BodyLayerCount];
        cp[0] = CoreUpper[k];
        rp[0] = r[0] / b[0];
        qp[0] = CoreBlood[k];
        TAVORA_ALL_LAYERS
        for (int l = 1; l < BodyLayerCount; ++l) {
            const Lanes a = negated[l - 1];
            Lanes m = b[l] - (l == LayerMuscle ? MuscleUpper[k] : a * cp[l - 1]);
            if (l < LayerSkin)
                cp[l] = negated[l] / m;
            rp[l] = (r[l] - a * rp[l - 1]) / m;
            qp[l] = (q[l] - (l == LayerMuscle ? MuscleBlood[k] : a * qp[l - 1])) / m;
        }
        Lanes* uk = u[k];
        Lanes* vk = v[k];
        uk[LayerSkin] = rp[LayerSkin];
        vk[LayerSkin] = qp[LayerSkin];
        TAVORA_ALL_LAYERS
        for (int l = LayerSkin - 1; l >= 0; --l) {
            uk[l] = rp[l] - cp[l] * uk[l + 1];
            vk[l] = qp[l] - cp[l] * vk[l + 1];
        }
        // The blood's equation: every node's tie g·(T_blood − T) with T = u + v·T_blood.
        Lanes diag[BodyLayerCount], rhs[BodyLayerCount];
        TAVORA_ALL_LAYERS
        for (int l = 0; l < BodyLayerCount; ++l) {
            diag[l] = q[l] * (one - vk[l]);
            rhs[l] = q[l] * uk[l];
        }
        TAVORA_ALL_LAYERS
        for (int l = 0; l < BodyLayerCount; ++l) {
            production += Heat[s][l];
            bloodDiag += diag[l].Lo();
            bloodRhs += rhs[l].Lo();
        }
        TAVORA_ALL_LAYERS
        for (int l = 0; l < BodyLayerCount; ++l) {
            production += Heat[t][l];
            bloodDiag += diag[l].Hi();
            bloodRhs += rhs[l].Hi();
        }
    }
    const double newBlood = bloodRhs / bloodDiag;
    double stored = BloodCapacity * (newBlood - BloodTemperature);
    double skinLoss = 0;
    const Lanes blood = Lanes::Both(newBlood);
    for (int k = 0; k < PairCount; ++k) {
        const int s = 2 * k, t = s + 1;
        Lanes gain[BodyLayerCount], now[BodyLayerCount];
        TAVORA_ALL_LAYERS
        for (int l = 0; l < BodyLayerCount; ++l) {
            now[l] = u[k][l] + v[k][l] * blood;
            gain[l] = Capacity[k][l] * (now[l] - Lanes::Load(&T[s][l], &T[t][l]));
            now[l].Store(&T[s][l], &T[t][l]);
        }
        TAVORA_ALL_LAYERS
        for (int l = 0; l < BodyLayerCount; ++l)
            stored += gain[l].Lo();
        TAVORA_ALL_LAYERS
        for (int l = 0; l < BodyLayerCount; ++l)
            stored += gain[l].Hi();
        const Lanes loss = Lanes::Load(&boundary.Conductance[s]) * now[LayerSkin] -
                           Lanes::Load(&boundary.Source[s]) + Lanes::Load(&boundary.Evaporation[s]);
        skinLoss += loss.Lo();
        skinLoss += loss.Hi();
    }
    BloodTemperature = newBlood;
    StepProduction = production * dt;
    StepRespiration = Respiration * dt;
    StepSkinLoss = skinLoss * dt;
    StepStored = stored;
}

double Body::MeanSkinTemperature() const
{
    double sum = 0, area = 0;
    for (int s = 0; s < SegmentCount; ++s) {
        sum += P.SurfaceArea[s] * T[s][LayerSkin];
        area += P.SurfaceArea[s];
    }
    return sum / area;
}

double Body::TotalCapacitance() const
{
    double c = P.BloodHeatCapacitance;
    for (int s = 0; s < SegmentCount; ++s)
        for (int l = 0; l < BodyLayerCount; ++l)
            c += P.HeatCapacitance[s][l];
    return units::WhPerKToJPerK(c);
}

double Body::MeanBodyTemperature() const
{
    double sum = P.BloodHeatCapacitance * BloodTemperature, c = P.BloodHeatCapacitance;
    for (int s = 0; s < SegmentCount; ++s)
        for (int l = 0; l < BodyLayerCount; ++l) {
            sum += P.HeatCapacitance[s][l] * T[s][l];
            c += P.HeatCapacitance[s][l];
        }
    return sum / c;
}

} // namespace tavora::physics
