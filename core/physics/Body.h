// The 25-node body: six segments of core, muscle, fat and skin around the central blood, with the
// thermoregulatory controller (sweating, vasodilatation, vasoconstriction, shivering).
//
// Heat in W, temperatures in °C, capacitances in J/K, blood flows in L/h. One step is implicit
// (backward Euler) in all 25 temperatures with the effectors of the controller held at their values
// from the start of the step; the skin nodes take linear boundary terms from the surroundings and
// the clothing, so the coupling to the clothing is implicit too.
#pragma once

#include "core/physics/Lanes.h"
#include "model/BodyParameters.h"

namespace tavora::physics {

// What the surroundings do to the skin node of each segment during a step:
// heat into the node = Source − Conductance · T_skin − Evaporation. Each quantity over the
// segments side by side, which the chains load two at a time.
struct SkinBoundary {
    double Conductance[SegmentCount]; // W/K
    double Source[SegmentCount];      // W
    double Evaporation[SegmentCount]; // W, latent heat leaving the skin
};

struct ControllerSignals {
    double HeadCoreError = 0;    // K
    double Warms = 0, Colds = 0; // receptor-weighted skin warm and cold signals, K
    double Sweat = 0;            // W
    double Dilatation = 0;       // L/h
    double Constriction = 0;     // dimensionless
    double Shivering = 0;        // W
};

class Body {
public:
    explicit Body(const BodyParameters& parameters);
    Body(const Body&) = default;
    // Takes the other body's state; both must have been made from the same parameters.
    Body& operator=(const Body& other);

    void Reset();

    // Sets the effectors from the present temperatures. totalMetabolism is the whole body's heat
    // production from activity, W; what lies above the basal production goes to the muscles by
    // their work fractions.
    void UpdateControl(double totalMetabolism);

    // Water the skin of a segment gives off before any limit (basal diffusion and sweat), W.
    double EvaporationDemand(int segment) const { return EvaporationDemandW[segment]; }

    // Advances by dt seconds. Fills the energy terms of the step.
    void Step(double dt, const SkinBoundary& boundary);

    double BasalProduction() const { return BasalTotal; }
    double SkinTemperature(int segment) const { return T[segment][LayerSkin]; }
    double MeanSkinTemperature() const; // area-weighted
    double MeanBodyTemperature() const; // capacitance-weighted
    double TotalCapacitance() const;    // J/K

    const BodyParameters& P;
    double T[SegmentCount][BodyLayerCount];
    double BloodTemperature;
    ControllerSignals Signals;
    // Effectors of the present step.
    double BloodFlow[SegmentCount][BodyLayerCount]; // L/h
    double Heat[SegmentCount][BodyLayerCount];      // W, production
    double EvaporationDemandW[SegmentCount];
    double Respiration = 0; // W, taken from the trunk core
    // The inspired air, which sets what the breath carries away.
    double InspiredTemperature = 20, InspiredVapourPressure = 1170; // °C, Pa
    // Energy of the last step, J.
    double StepProduction = 0, StepRespiration = 0, StepSkinLoss = 0, StepStored = 0;
    double ShiveringW = 0;

private:
    // What the chains take from the parameters alone, for the pairs of segments (2k, 2k + 1) that
    // Step solves side by side, the two segments' values in the lanes: the nodes' capacitances
    // (J/K) and their links to the next node outward (W/K, and negated as the matrix has them);
    // for the step length CapacityStep (0: none yet) the capacitances over the step (J/K / dt)
    // and, of the core and the fat, the whole row of the matrix: the controller changes only the
    // muscle's and the skin's blood flows, so the other two nodes keep the basal flows Reset gave
    // them and their ties to the blood (W/K). They follow from the parameters, so a copy of the
    // body's state leaves them alone.
    static constexpr int PairCount = SegmentCount / 2;
    Lanes Capacity[PairCount][BodyLayerCount], Outward[PairCount][BodyLayerCount];
    Lanes OutwardNegated[PairCount][BodyLayerCount];
    Lanes CapacityPerStep[PairCount][BodyLayerCount];
    Lanes BloodTie[PairCount][BodyLayerCount], Diagonal[PairCount][BodyLayerCount]; // core, fat
    Lanes CoreUpper[PairCount], CoreBlood[PairCount];     // the core rows eliminated
    Lanes MuscleUpper[PairCount], MuscleBlood[PairCount]; // their products with the muscle's link
    double BloodCapacity = 0, BloodPerStep = 0, CapacityStep = 0;
    // The controller's coefficients in pairs, sweating beside dilatation and constriction beside
    // shivering: of the head core's error (the cold commands' negated, as they enter), of the
    // skin's signal and of the two together.
    Lanes WarmCenter, WarmSkin, WarmCombined, ColdCenterNegated, ColdSkin, ColdCombined;
    void PrepareStep(double dt);
    double BasalTotal;
    double Area = 0; // m²
};

} // namespace tavora::physics
