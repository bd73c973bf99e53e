// The coupled body and clothing of a case, stage by stage.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/physics/Body.h"
#include "core/physics/Clothing.h"
#include "core/physics/Comfort.h"
#include "core/results/ResultsWriter.h"
#include "model/SimulationRun.h"

namespace tavora::physics {

// Everything of one segment in one stage, in SI units.
struct SegmentSetup {
    double CoverRatio = 0;
    std::vector<LayerSpec> Layers;
    double AirTemperature = 20, AirVapour = 0, RelativeHumidity = 50;        // °C, kg/m³, percent
    double ConvectiveUncovered = 0, RadiantUncovered = 0, MassUncovered = 0; // W/(m²·K), m/s
    ColumnSurroundings Covered;
    double AbsorbedUncovered = 0; // W/m² of bare skin
    double Metabolic = 0;         // W/m²
    const HeatingType* Heating = nullptr;
    double HeatingFlux = 0, CoolingFlux = 0; // W/m² of covered skin
};

struct StageSetup {
    std::array<SegmentSetup, SegmentCount> Segments;
    double DurationSeconds = 0;
    double TotalMetabolism = 0;                                  // W
    double InspiredTemperature = 20, InspiredVapourPressure = 0; // °C, Pa
    PmvInput Comfort;
};

// Running totals over the run (J and kg). Those that take a column's tally come in pairs that
// lie side by side as the column's terms do (ColumnStepTally), so that the compiler can add each
// pair with one vector operation; the order changes no value.
struct alignas(16) RunTally {
    double Production = 0, Respiration = 0;
    double DryLoss = 0, EvaporatedOut = 0;      // the column's DryLoss, VapourOut
    double BoundWater = 0, SorptionExcess = 0;  // Absorbed, SorptionExcess
    double Heater = 0, Absorbed = 0;            // Heater, AbsorbedRadiation
    double ClothingSensible = 0, PcmLatent = 0; // SensibleStored, PcmLatentStored
    double RainTaken = 0, Dripped = 0;          // RainTaken, LiquidDripped (and the sweat that drips)
    double FabricLiquid = 0;                    // liquid water in the fabrics: the change of what they hold
    double BodyStored = 0, LatentLoss = 0, VapourLatent = 0, VapourStored = 0, SweatProduced = 0;
    // Contaminant (kg): put on with the clothing, dripped with liquid, taken off with clothing.
    double ContaminantInitial = 0, ContaminantDripped = 0, ContaminantTakenOff = 0;
};

class Engine {
public:
    explicit Engine(const BodyParameters& parameters) : Man(parameters) {}

    // Everything a step changes, so that a trial step can be taken back: the body, the unknowns
    // of every clothing column, the water on the skin, the read-outs of the last step and the
    // run's totals. A member that a step changes belongs here.
    struct Snapshot {
        explicit Snapshot(const BodyParameters& parameters) : Man(parameters) {}
        Body Man;
        std::array<ClothingColumn::State, SegmentCount> Columns;
        double LiquidCovered[SegmentCount] = {}, LiquidUncovered[SegmentCount] = {};
        double Evaporative[SegmentCount] = {}, Dry[SegmentCount] = {}, MaxEvaporation[SegmentCount] = {};
        RunTally Totals;
    };
    void Save(Snapshot* to) const;
    void Restore(const Snapshot& from);
    // The largest difference between the present state and another of the same stage, in units of
    // the tolerances: temperatures of the body and the clothing in K, the clothing's relative
    // humidity and liquid as a fraction, the water on the skin (covered and bare) by the
    // temperature its latent heat would make where it evaporates. A tolerance of 0 leaves its
    // quantity out.
    double Difference(const Snapshot& other, double temperatureTolerance, double humidityTolerance) const;

    // Reads the case; false with a message naming what is missing.
    bool Setup(const CSimulateData& data, std::string* problem);
    void BeginStage(std::size_t stage);
    void Step(double dt);
    SimulationSample Sample(double time) const;
    std::vector<results::ClothingPoint> ClothingPoints() const;

    const std::vector<StageSetup>& Stages() const { return StageList; }
    const RunTally& Tally() const { return Totals; }
    double SkinLiquid() const;   // kg
    double FabricLiquid() const; // kg, liquid water held in all clothing
    // kg of contaminant held in all clothing, or only in the cells on the skin side.
    double ContaminantHeld(bool skinSide) const;
    const Body& Person() const { return Man; }
    int FabricPoints() const { return GridPoints; }       // grid points across each fabric layer
    int FiberRadialPoints() const { return FiberPoints; } // grid points along each fibre's radius
    const ClothingColumn& Column(int segment) const { return Columns[segment]; }
    double TimeStep = 0.01, SaveInterval = 60;
    // Step control: 0 and 0 for fixed steps of TimeStep (K; relative humidity as a fraction).
    double TemperatureTolerance = 0, HumidityTolerance = 0;
    bool ControlsStep() const { return TemperatureTolerance > 0 || HumidityTolerance > 0; }

private:
    bool BuildStage(const CSimulateData& data, std::size_t index, StageSetup* setup, std::string* problem);
    // Factorises and solves, side by side, the vapour systems (one right-hand side) or the heat
    // systems (two) of every covered column.
    enum class ColumnSystem { Vapour, Heat };
    void SolveColumns(const bool* covered, ColumnSystem which);
    // Sweat beyond what the skin can hold (capacity, kg) drips off and is counted.
    void Drip(double* liquid, double capacity);

    Body Man;
    std::vector<StageSetup> StageList;
    std::size_t Current = 0;
    std::array<ClothingColumn, SegmentCount> Columns;
    std::array<std::vector<int>, SegmentCount> ColumnFabrics; // what each column was built from
    std::array<std::vector<double>, SegmentCount> ColumnGaps;
    std::array<double, SegmentCount> ColumnCover{}; // cover ratio the column is worn at
    double CoveredArea(int segment) const;          // m²
    // What a step of the present stage takes from each segment's setup and the clothing it wears,
    // worked out once when the stage begins: the covered share (0 without clothing) and the bare
    // one (1 − the covered), the bare skin's area (m²), its dry conductance to the surroundings (W/K), the
    // heat it takes from them at 0 °C skin and what it absorbs (W), the covered area (m²), the bare skin's
    // resistance to vapour leaving its surface for the air (s/m), the air's vapour density
    // (kg/m³) and the sweat film the bare and the covered skin hold (kg). Each quantity over the segments
    // side by side, so that a step can take two segments at a time (Lanes.h). With them the body's one: the
    // skin's evaporative resistance times the latent heat (Pa·m²·s/kg; 0 for none).
    struct StagePresent {
        double Cover[SegmentCount], BareShare[SegmentCount], BareArea[SegmentCount];
        double BareConductance[SegmentCount];
        double BareSource[SegmentCount], BareAbsorbed[SegmentCount], CoveredArea[SegmentCount];
        double BareMassResistance[SegmentCount], AirVapour[SegmentCount];
        double BareFilm[SegmentCount], CoveredFilm[SegmentCount];
    };
    double SkinLatentResistance = 0;
    StagePresent Present{};
    double LiquidCovered[SegmentCount] = {}, LiquidUncovered[SegmentCount] = {}; // kg
    int GridPoints = 5, FiberPoints = 8;
    double InitialTemperature = 25, InitialHumidity = 0.5;
    double InitialLiquid = 0, InitialContaminant = 0; // volume fraction; kg/m² of garment
    // Last step, for the read-out.
    double Evaporative[SegmentCount] = {}, Dry[SegmentCount] = {}, MaxEvaporation[SegmentCount] = {};
    RunTally Totals;
};

} // namespace tavora::physics
