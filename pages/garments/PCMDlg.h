// CPCMDlg: "PCM Definition", the name and seven values of a phase change material. Opened by the
// garment design dialog in new mode (a PCM to be made) or in edit mode (a PCM of the case). The
// values live here as 32-bit floats and are shown with six significant digits, so a record holds
// them as shown. There is no "Cancel": the close box and Escape cancel.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <memory>
#include <vector>

class QLineEdit;
struct PCMType;

class CPCMDlg : public QDialog {
    Q_OBJECT
public:
    // In the order of the record's fields.
    enum Value {
        Radius,                  // cm, micro-sphere
        Density,                 // g/cm³
        ConductivityLiquid,      // cal/(s·cm·K)
        ConductivitySolid,       // cal/(s·cm·K)
        LatentHeat,              // cal/g
        MeltingPoint,            // °C
        HeatTransferCoefficient, // cal/(s·cm²·K)
        ValueCount
    };
    using Values = std::array<float, ValueCount>;
    static Values Defaults();
    static QString DefaultName(); // "PCM1"

    // pcms: the case's PCMs, whose names a new PCM must not take. New mode, default values.
    explicit CPCMDlg(const std::vector<std::unique_ptr<PCMType>>& pcms, QWidget* parent = nullptr);

    // Edit mode for pcm: its name and values (narrowed to 32 bits) fill the dialog.
    void Edit(const PCMType& pcm);
    bool EditMode() const { return m_edited != nullptr; }

    // After "OK": the name, blanks at both ends removed, and the values.
    QString Name() const { return m_name; }
    const Values& GetValues() const { return m_values; }
    // Stores the name and the values (widened to 64 bits) into pcm.
    void StoreInto(PCMType& pcm) const;

    // "Default": the default values and, when the name is empty, "PCM1"; the fields show them.
    void SetDefaults();
    // "OK": takes the fields over and closes when they hold a valid PCM; otherwise shows why and
    // stays open with the user's input.
    void Ok();

private:
    void ShowValues();
    bool TakeFields();
    bool NameIsTaken(const QString& name) const;

    const std::vector<std::unique_ptr<PCMType>>& m_pcms;
    const PCMType* m_edited = nullptr;
    QString m_name;
    Values m_values;
    QLineEdit* m_nameField = nullptr;
    std::array<QLineEdit*, ValueCount> m_fields{};
};
