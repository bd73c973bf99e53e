// The records of a simulation case. Plain structs: members in the order the case is described in,
// fixed-width ANSI text fields, units in the comments. A value-initialised record ({}) is zeroed.
//
// Units: the stage's environment is in everyday units (°C, percent, m/s, Pa); the fabric, fibre,
// PCM and boundary-layer values are in the core's centimetre-gram-second-calorie system.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

inline constexpr int SegmentCount = 6; // Head, Trunk, Arm, Hand, Leg, Foot
enum BodySegment { SegmentHead = 0, SegmentTrunk, SegmentArm, SegmentHand, SegmentLeg, SegmentFoot };

inline constexpr int RegainPointCount = 16;

struct FiberType {
    char Name[50];
    double Diameter;         // cm
    double Density;          // g/cm³
    double Conductivity;     // cal/(s·cm·K)
    double VaporDiffusivity; // cm²/s, water vapour inside the fibre
    double ContactAngle;     // degrees, liquid water on the fibre
    double Emissivity;
    double SpecificHeat;                     // cal/(g·K), dry fibre
    double RegainHumidity[RegainPointCount]; // relative humidity, fraction
    double Regain[RegainPointCount];         // equilibrium regain, fraction of dry fibre mass
};

struct PCMType {
    char Name[56];
    double Radius;                  // cm, micro-sphere radius
    double Density;                 // g/cm³
    double ConductivityLiquid;      // cal/(s·cm·K)
    double ConductivitySolid;       // cal/(s·cm·K)
    double LatentHeat;              // cal/g
    double MeltingPoint;            // degrees
    double HeatTransferCoefficient; // cal/(s·cm²·K), capsule to its surroundings
};

struct FabricType {
    char Name[50];
    double FabricValue1;
    double FabricValue2;
    double TortuosityGas;
    double Thickness;      // cm
    double CapillaryAngle; // degrees
    double TortuosityLiquid;
    double MaxCapillaryRadius; // cm
    double Emissivity;
    double Porosity;                 // fraction
    double ContactAngle;             // degrees, liquid water
    std::vector<FiberType*> Fibers;  // the blend; non-owning, into CSimulateData::Fibers
    std::vector<double> FiberRatios; // percent, parallel to Fibers, summing to 100
    int32_t FabricWord1;
    int32_t FabricWord2;
    PCMType* PCM; // non-owning, into CSimulateData::PCMs; none when null
    uint8_t FabricFlag;
};

struct HeatingType {
    uint8_t Reserved[8];
    double HeatingControlTemperature; // degrees: heats below it
    double CoolingControlTemperature; // degrees: cools above it
    double HeatingPower;              // W
    double CoolingPower;              // W
};

// Air and water-vapour constants in the core's units, written by the garment design dialog.
struct AirPropertyType {
    double Constants[11];
};

// Liquid-water constants, written by the garment design dialog.
struct WaterPropertyType {
    double Constants[7];
    uint8_t Flag;
};

struct GarmentType {
    char Name[52];
    std::vector<int32_t> FabricIndices; // positions in CSimulateData::Fabrics, inner to outer
    int32_t GarmentWord1;
    // The worn-garment records that the garment page builds share these with the garments they
    // combine, hence shared ownership.
    std::shared_ptr<HeatingType> Heating; // none when null
    std::shared_ptr<AirPropertyType> Air;
    std::shared_ptr<WaterPropertyType> Water;
    int32_t GarmentWord2;
    uint8_t GarmentFlag1;
    uint8_t GarmentFlag2;
    bool HeatingOn;
    char LayerFabric[3][50]; // Shell, InnerLayer, Lining; empty = no fabric
};

struct GarmentCoverType {
    double CoverRatio[SegmentCount];       // fraction of each segment covered
    char SegmentGarment[SegmentCount][50]; // garment name worn on each segment; empty = none
    char ShellFabric[50];
    char InnerFabric[50];
    char LiningFabric[50];
    char GarmentNo[50]; // garment number in the web database
    int32_t ImageIndex; // position of the picture in the garment page's picture list
};

struct LayerBoundaryType {
    int32_t FabricIndex; // position in CSimulateData::Fabrics
    bool InnerContact;
    bool OuterContact;
    double HeatTransferInner; // cal/(s·cm²·K)
    double HeatTransferOuter; // cal/(s·cm²·K)
    double MassTransferInner; // cm/s
    double MassTransferOuter; // cm/s
    double EvaporationCoefficient;
    float MassPumpingRatio; // fraction
    float HeatPumpingRatio; // fraction
};

struct SegmentBoundaryType {
    int32_t BodyMetabolicRate;             // W/m², whole number
    double ConvectiveUncovered;            // cal/(s·cm²·K)
    double ConvectiveCovered;              // cal/(s·cm²·K)
    double RadiantUncovered;               // cal/(s·cm²·K), linearised
    double RadiantCovered;                 // cal/(s·cm²·K), linearised
    double BoundaryAirTemperature;         // °C
    double BoundaryRadiation;              // thermal radiation source, W/m²
    double BoundaryHumidity;               // percent
    double BoundaryLiquidFraction;         // liquid volumetric fraction
    double BoundaryWindVelocity;           // m/s
    std::vector<LayerBoundaryType> Layers; // one per fabric layer worn on the segment
};

struct StageType {
    double AirTemperature; // °C
    double StageValue1;
    double RelativeHumidity; // percent
    double StageValue2;
    double WindVelocity; // m/s
    double StageValue3;
    double StageValue4;
    double StageValue5;
    double AirPressure; // Pa
    double StageValue6;
    double StageValue7;
    double StageValue8;
    std::array<std::vector<double>, SegmentCount> SegmentMicroclimate; // N + 1 values for N layers
    // Position in WornGarments of the garment worn on each segment; -1 = bare. A new stage is
    // bare until the garment page dresses it.
    std::array<int32_t, SegmentCount> SegmentWornGarment{-1, -1, -1, -1, -1, -1};
    double MetabolicRate; // W/m²
    double Duration;      // minutes
    char StageName[50];
    char Weather[50];
    bool EnvironmentSet;
};
