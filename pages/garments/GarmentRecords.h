// The fabric and garment records that the garment design dialog makes, apart from its widgets.
#pragma once

#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "model/Records.h"

class CSimulateData;

// The eight property fields of a fabric as the user gives them (thickness in millimetres).
struct FabricProperties {
    double TortuosityGas = 0;
    double ThicknessMm = 0;
    double CapillaryAngle = 0; // degrees
    double TortuosityLiquid = 0;
    double MaxCapillaryRadius = 0; // cm
    double Emissivity = 0;
    double Porosity = 0;     // fraction
    double ContactAngle = 0; // degrees
};

// One fibre of a blend: a fibre of the case and its share in percent.
struct BlendPart {
    FiberType* Fiber = nullptr;
    double Share = 0;
};

// A blend is accepted when its shares sum to 100 within this many percent.
inline constexpr double BlendSumTolerance = 0.0001;
bool BlendSumsTo100(const std::vector<BlendPart>& blend);

// Blend fibres go by name to fixed positions of the case's fibre list: the positions of the
// default fibres (Cotton 0, Nylon 1, Polypropylene 2, Polyester 3, Wool 4). Null for another name
// or a list that does not reach that far.
FiberType* BlendFiber(CSimulateData& data, const QString& name);

// A new fabric named name: the properties (thickness ÷ 10 into centimetres), the blend, the PCM
// (or none) and the fixed values of a fabric made in the dialog.
std::unique_ptr<FabricType> MakeFabric(const QString& name, const FabricProperties& properties,
                                       const std::vector<BlendPart>& blend, PCMType* pcm);
FabricProperties PropertiesOf(const FabricType& fabric);

// The four self-heating values, °C and W.
struct SelfHeating {
    float HeatingControlTemperature = 0;
    float HeatingPower = 0;
    float CoolingControlTemperature = 0;
    float CoolingPower = 0;
};

// A new garment named name whose layers Shell, InnerLayer, Lining carry the fabrics named by
// layerFabrics ("" = no fabric). FabricIndices lists, in layer order, the position in fabrics of
// each named fabric; Heating is made only when heating is given.
std::unique_ptr<GarmentType> MakeGarment(const QString& name,
                                         const std::vector<std::unique_ptr<FabricType>>& fabrics,
                                         const std::array<QString, 3>& layerFabrics,
                                         const std::optional<SelfHeating>& heating);
