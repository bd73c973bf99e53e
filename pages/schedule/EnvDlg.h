// CEnvDlg: page 2, the climate around the body in each stage of the schedule: air temperature,
// relative humidity, wind velocity, air pressure and weather, one row per stage.
#pragma once

#include "pages/host/HostedPage.h"

class CComboListCtrl;

class CEnvDlg : public CHostedPage {
    Q_OBJECT
public:
    static constexpr int TemplateId = 131;
    CEnvDlg(CAppState& state, CPageHost& host, QWidget* parent = nullptr);

    // Rebuilds the environment list from the stages of the case; a stage without a stored
    // environment shows the defaults.
    void FillEnvironmentList();

    // Checks that the numeric cells are filled, stores every row into its stage, brings the
    // pages up to date and returns to the navigation panel.
    void Finish();

    CComboListCtrl* EnvironmentList() const { return m_grid; }

private:
    CComboListCtrl* m_grid = nullptr;
};
