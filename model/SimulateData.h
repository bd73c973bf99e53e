// CSimulateData: the whole simulation case and the operations of the simulation core.
//
// The pages read and write the members directly. The core creates the default fibres and the
// boundary records, saves and loads projects and runs the simulation. No exception leaves an
// operation: failures come back as return values.
#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <vector>

#include "model/CoreExport.h"
#include "model/Records.h"

// Progress of a run: (current step, total steps, status text as ANSI char*). Returns 0.
using ProgressFunction = int (*)(int current, int total, void* text);

// Codes returned by LoadProjectFile. 0 is success.
enum ProjectLoadResult : int {
    ProjectLoaded = 0,
    ProjectCannotOpen = 1,       // missing or unreadable file
    ProjectNotProjectFile = 2,   // not a file of this kind
    ProjectNewerVersion = 3,     // written by a newer program
    ProjectDamaged = 4,          // truncated, checksum or syntax error
    ProjectInconsistent = 5,     // references or counts that do not fit together
    ProjectNotAvailable = 6,     // this build cannot read project files
};

class TAVORA_CORE_EXPORT CSimulateData {
public:
    CSimulateData();
    ~CSimulateData();
    CSimulateData(const CSimulateData&) = delete;
    CSimulateData& operator=(const CSimulateData&) = delete;

    // Puts the five default fibres Cotton, Nylon, Polypropylene, Polyester and Wool at positions
    // 0 to 4 of Fibers; fibres already there are replaced, user fibres after them are kept.
    void DefaultFiber();

    // Creates or updates the boundary record of one body segment (0 to 5) for a stage, at the
    // stage's position in Stages (the end of the list for a stage not appended yet), from the
    // stage's activity and environment. An existing record keeps its Layers.
    bool SetBoudanrySegmentCondition(StageType* stage, int segment);

    // The garment of that name in Garments, or null.
    GarmentType* GetGarment(const char* name);

    // Runs the case into SimDir. Returns 0 when the run completed, 1 when it was cancelled, 2 when
    // the case cannot run, 3 when the results could not be written (see SimulationRun.h).
    int HumanSimulation(ProgressFunction progress);
    // The same; the run stops soon after *cancel turns true.
    int HumanSimulation(ProgressFunction progress, const std::atomic<bool>* cancel);

    int LoadProjectFile(const char* path);
    bool SaveProjectFile(const char* path);
    bool LoadXML(const char* path);
    bool SaveXML(const char* path);

    // Replaces the whole content of this case by that of another, which is left empty.
    void TakeContentFrom(CSimulateData& other);

    std::vector<std::unique_ptr<FiberType>> Fibers;
    std::vector<std::unique_ptr<PCMType>> PCMs;
    std::vector<std::unique_ptr<FabricType>> Fabrics;
    std::vector<std::unique_ptr<GarmentType>> WornGarments;
    std::vector<std::unique_ptr<GarmentType>> Garments;
    std::vector<std::unique_ptr<GarmentCoverType>> GarmentCovers;
    std::vector<std::unique_ptr<StageType>> Stages;
    double TimeStep = 0;                  // s
    double SaveFrequency = 0;             // s
    double FabricGridCount = 0;           // grid points across a fabric's thickness
    double FiberGridCount = 0;            // grid points along a fibre's radius
    double InitialTemperature = 0;        // K
    double InitialHumidity = 0;           // fraction
    double InitialPressure = 0;           // Pa
    double InitialWaterFraction = 0;
    double InitialVirusConcentration = 0; // g/cm²
    char ChosenProductIds[100][200] = {};
    int32_t ChosenProductCount = 0;
    int32_t HumanGender = 0;              // 0 male, 1 female
    char HumanNation[242] = {};
    char HumanModelId[50] = {};
    char HumanSizeClass[50] = {};
    char HumanSize[50] = {};
    std::array<std::vector<SegmentBoundaryType>, SegmentCount> SegmentBoundaries;
    char SimDir[260] = {};
};
