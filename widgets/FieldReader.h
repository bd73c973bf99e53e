// Reading numbers out of edit boxes the way the platform's dialog data exchange does, with its
// messages: a field that does not hold a number gets "请输入一个数字。" (whole numbers:
// "请输入一个整数。"), a number outside its range "请输入一个在 %1 和 %2 之间的数字。", shown through the
// Messages seam with the program's name as caption and the exclamation icon; the field then gets
// the focus with its text selected.
//
// A reader stops at the first field that fails: later reads do nothing and return false, so a
// page reads all its fields in order and checks Ok() once, like this:
//
//   FieldReader reader(this);
//   reader.Read(m_timeStepEdit, m_timeStep);
//   reader.Read(m_saveFrequencyEdit, m_saveFrequency);
//   if (!reader.Ok())
//       return;  // the message was shown, the field has the focus
//
// Fields are filled with ShowField: doubles with 15 significant digits ("%.15g", so every value
// that was typed reads back unchanged), integers in decimal.
#pragma once

#include <QString>
#include <optional>

class QLineEdit;
class QWidget;

class FieldReader {
public:
    // The messages are owned by page.
    explicit FieldReader(QWidget* page);

    // Each returns true and sets value when the field holds a number (blanks allowed around
    // it); otherwise it shows the message, focuses the field, leaves value alone and returns
    // false. A reader that failed before returns false at once.
    bool Read(QLineEdit* field, double& value);
    bool Read(QLineEdit* field, double& value, double minimum, double maximum);
    bool Read(QLineEdit* field, int& value);

    bool Ok() const { return m_ok; }

    static QString NotANumberText();   // "请输入一个数字。"
    static QString NotAnIntegerText(); // "请输入一个整数。"
    static QString RangeText(double minimum, double maximum);

private:
    bool Fail(QLineEdit* field, const QString& message);

    QWidget* m_page;
    bool m_ok = true;
};

// The whole text, blanks at both ends aside, as one finite number; nothing otherwise ("", "12abc",
// "1,5", "1e999").
std::optional<double> ParseDoubleField(const QString& text);
// The same for a whole number within the range of int ("5", "-12"; not "5.0", "99999999999").
std::optional<int> ParseIntField(const QString& text);

void ShowField(QLineEdit* field, double value);
void ShowField(QLineEdit* field, int value);
