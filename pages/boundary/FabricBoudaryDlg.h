// CFabricBoudaryDlg: the microclimate of each fabric layer that covers one body segment in one
// stage, one table column per layer: the contact flags, the heat and mass transfer coefficients
// and the pumping ratios (shown in percent). The panel never adds or removes layers.
#pragma once

#include <vector>

#include "model/SimulateData.h"
#include "widgets/MyDialog.h"

class CComboListCtrl;

class CFabricBoudaryDlg : public CMyDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 178;
    static constexpr int FirstLayerColumn = 2;
    enum Row {
        InnerContactRow = 0,
        OuterContactRow,
        HeatInnerRow,
        HeatOuterRow,
        MassInnerRow,
        MassOuterRow,
        EvaporationRow,
        MassPumpingRow,
        HeatPumpingRow,
        RowCount
    };

    explicit CFabricBoudaryDlg(QWidget* page);

    // Shows a copy of layers, one column each, titled "Fabric" and the fabric's position.
    void LoadLayers(const std::vector<LayerBoundaryType>& layers);
    // Reads every layer column back into the panel's copy of the layers.
    void StoreLayers();
    const std::vector<LayerBoundaryType>& Layers() const { return m_layers; }

    // No record to show: no layer columns, and the table is disabled until the next LoadLayers.
    void ShowNoRecord();

    CComboListCtrl* Table() const { return m_table; }

    // The texts of the contact rows.
    static QString FlagText(bool on);
    static bool ReadFlag(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DeleteLayerColumns();

    std::vector<LayerBoundaryType> m_layers;
    CComboListCtrl* m_table = nullptr;
};
