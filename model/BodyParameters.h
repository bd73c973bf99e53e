// The physiological parameters of the 25-node body: six segments (Head, Trunk, Arm, Hand, Leg,
// Foot) of four layers (core, muscle, fat, skin) and the central blood, with the thirteen
// coefficients of the thermoregulatory controller and the skin's vapour resistance.
//
// One table for everything that shows or uses these values: the physiological data dialogs show
// DefaultBodyParameters(), the simulation core runs on it.
//
// Every [segment] index follows BodySegment (Head, Trunk, Arm, Hand, Leg, Foot); every [layer]
// index BodyLayer. The values are Stolwijk's in his segment order, which is this one: the surface
// areas (arm 0.2536 m², leg 0.5966 m²) and the work fractions (legs 0.6) leave no doubt. The
// physiological data dialogs title their columns Head, Trunk, Legs, Arms, Hands, Feet but show
// segment c in column c; the titles of columns 2 to 4 do not name the values beneath them.
#pragma once

#include "model/CoreExport.h"
#include "model/Records.h"

inline constexpr int BodyLayerCount = 4;
enum BodyLayer { LayerCore = 0, LayerMuscle, LayerFat, LayerSkin };

struct BodyParameters {
    // Node tables, [segment][layer].
    double HeatCapacitance[SegmentCount][BodyLayerCount];    // W·h/K
    double SetPoint[SegmentCount][BodyLayerCount];           // °C, receptor set points
    double InitialTemperature[SegmentCount][BodyLayerCount]; // °C, body temperature at the start
    double BasalMetabolism[SegmentCount][BodyLayerCount];    // W
    double BasalEvaporation[SegmentCount][BodyLayerCount];   // W; trunk core: respiration
    double Conductance[SegmentCount][BodyLayerCount];        // W/K to the next layer outward; skin 0
    double BasalBloodFlow[SegmentCount][BodyLayerCount];     // L/h
    // Segment tables, [segment].
    double SurfaceArea[SegmentCount]; // m²
    double SkinReceptorFraction[SegmentCount];
    double SkinSweatFraction[SegmentCount];
    double SkinDilatationFraction[SegmentCount];
    double SkinConstrictionFraction[SegmentCount];
    double ConvectiveCoefficient[SegmentCount]; // W/(m²·K), the nude segment in still air
    double WorkFraction[SegmentCount];          // share of the muscle work
    double ShiverFraction[SegmentCount];        // share of the shivering
    // Central blood.
    double BloodHeatCapacitance;    // W·h/K
    double BloodSetPoint;           // °C
    double BloodInitialTemperature; // °C
    // Controller: error signals in K, outputs W (sweating, shivering), L/h (dilatation) or
    // dimensionless (constriction).
    double CenterSweating;            // CSW, W/K
    double SkinSweating;              // SSW, W/K
    double CenterSkinSweating;        // PSW, W/K²
    double CenterDilatation;          // CDIL, L/(h·K)
    double SkinDilatation;            // SDIL, L/(h·K)
    double CenterSkinDilatation;      // PDIL, L/(h·K²)
    double CenterConstriction;        // CCON, 1/K
    double SkinConstriction;          // SCON, 1/K
    double CenterSkinConstriction;    // PCON, 1/K²
    double CenterShivering;           // CCHIL, W/K
    double SkinShivering;             // SCHIL, W/K
    double CenterSkinShivering;       // PCHIL, W/K²
    double SkinEvaporationResistance; // Pa·cm²/W, skin surface to the first air layer
};

TAVORA_CORE_EXPORT const BodyParameters& DefaultBodyParameters();
