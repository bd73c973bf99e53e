// Which steps of a case are complete, read from the case alone.
#pragma once

class CSimulateData;

// Step 1: at least one stage.
bool ScheduleComplete(const CSimulateData& data);
// Step 2: at least one stage, and every stage has its environment.
bool EnvironmentComplete(const CSimulateData& data);
// Step 3: a human model is chosen.
bool HumanModelComplete(const CSimulateData& data);
// Step 4: at least one garment; every garment has a fabric layer, and every fabric it uses
// has at least one fibre.
bool GarmentsComplete(const CSimulateData& data);
// Step 6: the simulation files directory is set.
bool SimulationDirectoryComplete(const CSimulateData& data);
// The boundary dialog may open when steps 1 to 4 are complete.
bool BoundaryDialogAvailable(const CSimulateData& data);
