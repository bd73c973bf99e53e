#include "app/StepStatus.h"

#include "model/SimulateData.h"

bool ScheduleComplete(const CSimulateData& data)
{
    return !data.Stages.empty();
}

bool EnvironmentComplete(const CSimulateData& data)
{
    if (data.Stages.empty())
        return false;
    for (const auto& stage : data.Stages)
        if (!stage->EnvironmentSet)
            return false;
    return true;
}

bool HumanModelComplete(const CSimulateData& data)
{
    return data.HumanModelId[0] != '\0';
}

bool GarmentsComplete(const CSimulateData& data)
{
    if (data.Garments.empty())
        return false;
    for (const auto& garment : data.Garments) {
        if (garment->FabricIndices.empty())
            return false;
        for (int index : garment->FabricIndices) {
            if (index < 0 || index >= static_cast<int>(data.Fabrics.size()))
                return false;
            if (data.Fabrics[index]->Fibers.empty())
                return false;
        }
    }
    return true;
}

bool SimulationDirectoryComplete(const CSimulateData& data)
{
    return data.SimDir[0] != '\0';
}

bool BoundaryDialogAvailable(const CSimulateData& data)
{
    return EnvironmentComplete(data) && HumanModelComplete(data) && GarmentsComplete(data);
}
