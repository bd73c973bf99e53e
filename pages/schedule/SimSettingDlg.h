// CSimSettingDlg: the numerical settings of a run, the initial state of the garment and the
// simulation files directory. "Finish" copies them into the case, converting units; a
// directory marks step "6.Simulation" complete.
#pragma once

#include <QString>

#include "pages/host/HostedPage.h"

class QLineEdit;

class CSimSettingDlg : public CHostedPage {
    Q_OBJECT
public:
    static constexpr int TemplateId = 173;
    static constexpr double KelvinOffset = 273.16; // °C to K as the core counts it, not 273.15

    // The page's own values. They are never read back from the case: after a project was loaded
    // the page still shows its own, and "Finish" stores them.
    struct Values {
        double TimeStep = 0.01; // s
        int SaveFrequency = 1;  // s
        int FabricGridCount = 5;
        int FiberGridCount = 8;
        double InitialTemperature = 20; // °C
        double InitialHumidity = 65;    // percent
        double InitialWaterFraction = 0.001;
        double InitialPressure = 101325;          // Pa
        double InitialVirusConcentration = 1e-10; // g/cm²
        QString Directory;                        // the simulation files directory
    };

    CSimSettingDlg(CAppState& state, CPageHost& host, QWidget* parent = nullptr);

    // Takes the fields over (stopping at the first that does not hold a number), stores the
    // values into the case and returns to the navigation panel.
    void Finish();
    // Lets the user choose the simulation files directory.
    void Browse();

    const Values& PageValues() const { return m_values; }

private:
    enum Field {
        FieldTimeStep,
        FieldSaveFrequency,
        FieldFabricGrid,
        FieldFiberGrid,
        FieldTemperature,
        FieldHumidity,
        FieldWaterFraction,
        FieldPressure,
        FieldVirus,
        FieldDirectory,
        FieldCount
    };

    // All fields from the page values, and back; TakeFields is false when a field was refused.
    void ShowValues();
    bool TakeFields();

    Values m_values;
    QLineEdit* m_fields[FieldCount] = {};
};
