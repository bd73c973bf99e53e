// What the physiological data dialogs show of the body model: the fifteen node parameters and
// the thirteen controller coefficients, read from the table the simulation core runs on.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

inline constexpr int NodeTableKindCount = 15;

struct NodeTable {
    QStringList RowNames;          // "Core", "Muscle", "Fat", "Skin"; one empty name for six nodes
    std::vector<QStringList> Rows; // six cells a row, in the column order of NodeColumnTitles()
    QString Blood;                 // the blood node's value; "0" where the parameter has none
    bool BloodEditable = false;
};

// The parameter of each kind, 1 to 15, as the parameter dialog labels it.
QString NodeParameterLabel(int kind);
// Kinds 1 to 15; any other kind gives an empty table.
NodeTable DefaultNodeTable(int kind);
// The segment columns, in the order of the model's segments: Head, Trunk, Arm, Hand, Leg, Foot.
QStringList NodeColumnTitles();

struct ControllerCoefficient {
    QString Label;
    QString Default; // the text put into the box
};
// Seven for the left column, then six for the right one.
std::vector<ControllerCoefficient> ControllerCoefficients();
inline constexpr int LeftCoefficientCount = 7;
