// CBoundaryFieldPanel: the common part of the environment and human body panels of the boundary
// page: five labelled edit boxes, each bound to a double, and a "Default" button. The page moves
// the values between a boundary record and the panel; the panel shows them with 15 significant
// digits and reads them with the number messages of every other page.
#pragma once

#include <QString>
#include <array>

#include "model/SimulateData.h"
#include "widgets/MyDialog.h"

class QLineEdit;
class QPushButton;

class CBoundaryFieldPanel : public CMyDialog {
    Q_OBJECT
public:
    static constexpr int FieldCount = 5;
    // Where the page puts every panel, in page pixels.
    static constexpr int PanelLeft = 150, PanelTop = 20, PanelSize = 500;

    double Value(int field) const { return m_values[field]; }
    void SetValue(int field, double value) { m_values[field] = value; }
    QLineEdit* Field(int field) const { return m_fields[field]; }
    QPushButton* DefaultButton() const { return m_defaultButton; }

    // Members into the fields; the fields are enabled again.
    void ShowValues();
    // Fields into the members, in field order. A field that holds no number gets the message and
    // the focus; it and the fields after it keep their members. False when a field failed.
    bool ReadValues();
    // No record to show: the fields are empty and disabled until the next ShowValues.
    void ShowNoRecord();

    // The values of the case's first stage and the fixed defaults, then shown. A panel shows
    // them from its creation; the record gets them only when the page next stores the panel.
    virtual void Default() = 0;

    // The record's values into the members and the fields, and the members into the record.
    virtual void LoadFrom(const SegmentBoundaryType& record);
    virtual void StoreInto(SegmentBoundaryType& record) const;

protected:
    struct FieldLayout {
        const char* label;
        const char* objectName;
        // The record member of the field; null for one that the panel moves itself.
        double SegmentBoundaryType::*member;
    };
    // The panel's five fields; frames[i] (empty for none) is the group box that fields from
    // frameStarts[i] to the next start sit in.
    CBoundaryFieldPanel(int templateId, const CSimulateData& data, QWidget* page,
                        const std::array<FieldLayout, FieldCount>& fields,
                        const std::array<QString, 2>& frames, const std::array<int, 2>& frameStarts);

    // Null while the schedule is empty.
    const StageType* FirstStage() const;

private:
    const CSimulateData& m_data;
    std::array<double SegmentBoundaryType::*, FieldCount> m_members{};
    std::array<double, FieldCount> m_values{};
    std::array<QLineEdit*, FieldCount> m_fields{};
    QPushButton* m_defaultButton = nullptr;
};
