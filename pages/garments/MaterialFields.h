// Reading the number fields of the material dialogs: the leading-number rule of the platform's
// data exchange for 32-bit values, and the physical range of each value with a message that
// names the field.
#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// The values a physical quantity may take. An open end excludes its limit (a porosity lies
// above 0 and below 1); an infinite limit is no limit.
struct PhysicalRange {
    double Minimum;
    double Maximum;
    bool MinimumIncluded = true;
    bool MaximumIncluded = true;

    bool Contains(double value) const;
    // "Porosity must be greater than 0 and less than 1."
    QString Message(const QString& label) const;
};

namespace PhysicalRanges {
PhysicalRange AtLeast(double minimum);
PhysicalRange Above(double minimum);
PhysicalRange Between(double minimum, double maximum);
PhysicalRange Inside(double minimum, double maximum); // both ends excluded
} // namespace PhysicalRanges

// The field's value when its text begins, after blanks, with a decimal number (the rest of the
// text does not count: "28 abc" is 28). Otherwise the data-exchange message "请输入一个数字。" is
// shown, the field gets the focus and false comes back, value untouched.
bool ReadLeadingFloat(QWidget* page, QLineEdit* field, float& value);

// True when value lies in range; otherwise a warning that names the field by its label (the
// blanks and the colon at its end left out), the focus on the field and false.
bool CheckRange(QWidget* page, QLineEdit* field, const QString& label, double value,
                const PhysicalRange& range);
