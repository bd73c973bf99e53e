// CEnvironmentBoundaryDlg: the environment at one body segment in one stage: air temperature,
// thermal radiation source, relative humidity, liquid volumetric fraction and wind velocity.
#pragma once

#include "pages/boundary/BoundaryFieldPanel.h"

class CEnvironmentBoundaryDlg : public CBoundaryFieldPanel {
    Q_OBJECT
public:
    static constexpr int TemplateId = 177;
    enum Fields { AirTemperature = 0, Radiation, Humidity, LiquidFraction, WindVelocity };

    // Starts with the defaults.
    CEnvironmentBoundaryDlg(const CSimulateData& data, QWidget* page);

    // Air temperature, relative humidity and wind velocity of the first stage (kept when there is
    // none), no radiation source and a liquid fraction of 2e-20.
    void Default() override;
};
