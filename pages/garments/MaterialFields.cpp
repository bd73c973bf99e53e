#include "pages/garments/MaterialFields.h"

#include <QLineEdit>
#include <cmath>
#include <limits>

#include "widgets/FieldReader.h"
#include "widgets/Messages.h"
#include "widgets/NumberText.h"

bool PhysicalRange::Contains(double value) const
{
    if (!std::isfinite(value))
        return false;
    const bool aboveMinimum = MinimumIncluded ? value >= Minimum : value > Minimum;
    const bool belowMaximum = MaximumIncluded ? value <= Maximum : value < Maximum;
    return aboveMinimum && belowMaximum;
}

QString PhysicalRange::Message(const QString& label) const
{
    const bool bounded = std::isfinite(Maximum);
    if (bounded && MinimumIncluded && MaximumIncluded)
        return QStringLiteral("%1 must be between %2 and %3.")
            .arg(label, FormatNumber(Minimum), FormatNumber(Maximum));
    QString text =
        QStringLiteral("%1 must be %2 %3")
            .arg(label, MinimumIncluded ? QStringLiteral("at least") : QStringLiteral("greater than"),
                 FormatNumber(Minimum));
    if (bounded)
        text += QStringLiteral(" and %1 %2")
                    .arg(MaximumIncluded ? QStringLiteral("at most") : QStringLiteral("less than"),
                         FormatNumber(Maximum));
    return text + QLatin1Char('.');
}

namespace PhysicalRanges {

constexpr double Unlimited = std::numeric_limits<double>::infinity();

PhysicalRange AtLeast(double minimum)
{
    return {minimum, Unlimited, true, true};
}
PhysicalRange Above(double minimum)
{
    return {minimum, Unlimited, false, true};
}
PhysicalRange Between(double minimum, double maximum)
{
    return {minimum, maximum, true, true};
}
PhysicalRange Inside(double minimum, double maximum)
{
    return {minimum, maximum, false, false};
}

} // namespace PhysicalRanges

bool ReadLeadingFloat(QWidget* page, QLineEdit* field, float& value)
{
    const QString text = field->text();
    if (LeadingNumberLength(text) == 0) {
        // A text that does not even begin with a number is no number to the whole-field reader
        // either: it shows the platform's message and focuses the field.
        double unused = 0;
        FieldReader(page).Read(field, unused);
        return false;
    }
    value = float(LeadingNumber(text));
    return true;
}

bool CheckRange(QWidget* page, QLineEdit* field, const QString& label, double value,
                const PhysicalRange& range)
{
    if (range.Contains(value))
        return true;
    QString name = label.trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    Messages::Warning(page, range.Message(name.trimmed()));
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    return false;
}
