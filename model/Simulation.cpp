// The simulation run is not available in this build yet: it reports failure without a progress call.
#include "model/SimulateData.h"

int CSimulateData::HumanSimulation(ProgressFunction /*progress*/) { return -1; }
