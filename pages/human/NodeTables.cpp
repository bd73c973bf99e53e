#include "pages/human/NodeTables.h"

#include "model/BodyParameters.h"
#include "widgets/NumberText.h"

namespace {

using LayerTable = double[SegmentCount][BodyLayerCount];
using SegmentRow = double[SegmentCount];

struct Kind {
    const char* Label;
    const LayerTable* Layers;   // four-row parameters
    const SegmentRow* Segments; // six-node parameters
};

const Kind* Kinds()
{
    const BodyParameters& p = DefaultBodyParameters();
    static const Kind kinds[NodeTableKindCount] = {
        {"Heat capacitance(25): ", &p.HeatCapacitance, nullptr},
        {"Set point for receptors(25):", &p.SetPoint, nullptr},
        {"Body temperature(25):", &p.InitialTemperature, nullptr},
        {"Basic metabolic heat production(24):", &p.BasalMetabolism, nullptr},
        {"Basic evaporative loss(24):", &p.BasalEvaporation, nullptr},
        {"Thermal conductance(24):", &p.Conductance, nullptr},
        {"Basic effective blood flow(24):", &p.BasalBloodFlow, nullptr},
        {"Surface area of segment(6):", nullptr, &p.SurfaceArea},
        {"Skin receptors fraction(6):", nullptr, &p.SkinReceptorFraction},
        {"Skin sweating command fration(6):", nullptr, &p.SkinSweatFraction},
        {"Sin vasodilatation command fraction(6):", nullptr, &p.SkinDilatationFraction},
        {"Skin vasoconstriction command fraction(6):", nullptr, &p.SkinConstrictionFraction},
        {"Convective heat transfer coefficient(6):", nullptr, &p.ConvectiveCoefficient},
        {"Muscle work fraction(6):", nullptr, &p.WorkFraction},
        {"Muscle shivering occuring fraction(6): ", nullptr, &p.ShiverFraction},
    };
    return kinds;
}

bool ValidKind(int kind)
{
    return kind >= 1 && kind <= NodeTableKindCount;
}

} // namespace

QString NodeParameterLabel(int kind)
{
    return ValidKind(kind) ? QString::fromLatin1(Kinds()[kind - 1].Label) : QString();
}

QStringList NodeColumnTitles()
{
    return {QStringLiteral("Head "), QStringLiteral("Trunk"), QStringLiteral("Arms"),
            QStringLiteral("Hands"), QStringLiteral("Legs"),  QStringLiteral("Feet")};
}

NodeTable DefaultNodeTable(int kind)
{
    NodeTable table;
    if (!ValidKind(kind))
        return table;
    const Kind& k = Kinds()[kind - 1];
    const BodyParameters& p = DefaultBodyParameters();
    table.Blood = QStringLiteral("0");
    if (kind == 1) {
        table.Blood = FormatNumber(p.BloodHeatCapacitance);
        table.BloodEditable = true;
    } else if (kind == 2 || kind == 3) {
        table.Blood = FormatNumber(kind == 2 ? p.BloodSetPoint : p.BloodInitialTemperature);
        table.BloodEditable = true;
    }
    if (k.Layers) {
        table.RowNames = {QStringLiteral("Core"), QStringLiteral("Muscle"), QStringLiteral("Fat"),
                          QStringLiteral("Skin")};
        for (int layer = 0; layer < BodyLayerCount; ++layer) {
            QStringList row;
            for (int segment = 0; segment < SegmentCount; ++segment)
                row << FormatNumber((*k.Layers)[segment][layer]);
            table.Rows.push_back(row);
        }
    } else {
        table.RowNames = {QString()};
        QStringList row;
        for (int segment = 0; segment < SegmentCount; ++segment)
            row << FormatNumber((*k.Segments)[segment]);
        table.Rows.push_back(row);
    }
    return table;
}

std::vector<ControllerCoefficient> ControllerCoefficients()
{
    const BodyParameters& p = DefaultBodyParameters();
    auto c = [](const char* label, double value) {
        return ControllerCoefficient{QString::fromLatin1(label), FormatNumber(value)};
    };
    return {
        c("Center sweating (w/degree):", p.CenterSweating),
        c("Center and skin sweating (w/degree):", p.CenterSkinSweating),
        c("Skin vasodilation(1/h.degree):", p.SkinDilatation),
        c("Center and skin vasodilation(1/h.degree):", p.CenterSkinDilatation),
        c("Center and skin vasoconstriction(1/degree.2):", p.CenterSkinConstriction),
        c("Center and skin shivering(1/degree.2):", p.CenterSkinShivering),
        c("Skin evaporation resistance(Pa.cm.2/w):", p.SkinEvaporationResistance),
        c("Skin sweating (w/degree):", p.SkinSweating),
        c("Center vasodilatation (1/h.degree):", p.CenterDilatation),
        c("Center vasoconstriction (1/degree):", p.CenterConstriction),
        c("Skin vasoconstriction (1/degree):", p.SkinConstriction),
        c("Skin shivering (w/degree): ", p.SkinShivering),
        c("Center shivering (w/degree):", p.CenterShivering),
    };
}
