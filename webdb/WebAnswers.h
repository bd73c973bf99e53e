// Reading the web database's three text answers: the human record, the garment image list and
// the cover ratios.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace webdb {

// Splits text at every character that is one of separators. Each separator ends a field (which
// may be empty); text after the last separator is not a field.
QStringList SplitFields(const QString& text, const QString& separators);

// The fields of a human record answer, each with white space removed at both ends.
struct HumanRecord {
    QString ModelId;
    QString GenderFlag; // "False" for male; any other text female
    QString Age;
    QString Nation;
    QString SizeClass;
    QString Size;
    QString Breast;
    QString Waist;
    QString Hip;
    QString Field10; // not used by the program
    QString Field11; // not used by the program

    bool IsMale() const { return GenderFlag == QLatin1String("False"); }
};

inline constexpr int HumanRecordFieldCount = 11;

struct HumanAnswer {
    enum Kind {
        Found,    // Record holds the fields
        Empty,    // nothing but white space: a wrong answer
        NotFound, // 1 to 9 characters: no model found; Text is the answer to show
    } kind = Empty;
    QString Text; // the answer with white space removed at both ends
    HumanRecord Record;
};

HumanAnswer ReadHumanAnswer(const QString& answer);

inline constexpr int MaxGarmentImages = 20;

// One garment picture of a garment list.
struct GarmentImageRecord {
    QString ProductId;
    QString GarmentNumber;
};

// The garment picture tables of the application: entry k of both lists belongs to record k.
struct GarmentImageTable {
    QString GarmentProductIds[MaxGarmentImages];
    QString GarmentNumbers[MaxGarmentImages];
    int GarmentImageCount = 0;

    GarmentImageRecord At(int k) const { return {GarmentProductIds[k], GarmentNumbers[k]}; }
};

enum class GarmentListKind {
    Records,   // the table holds GarmentImageCount >= 1 records
    NoGarment, // 8 characters or fewer: the database knows no garment for this human model
    NoRecord,  // longer, but no record ended by ";": the table was emptied (GarmentImageCount 0)
};

// Reads the answer into table. The table is left as it was for NoGarment; otherwise it is
// replaced by the records of the answer (at most MaxGarmentImages of them).
GarmentListKind ReadGarmentImageList(const QString& answer, GarmentImageTable& table);

// Six fractions in the order of the answer: Head, Trunk, Legs, Arms, Hands, Feet.
using CoverRatios = std::array<double, 6>;

// Reads the six numbers before the first ";" ("%f,%f,%f,%f,%f,%f"); false when fewer than six
// were read, and ratios is then left as it was.
bool ReadCoverRatios(const QString& answer, CoverRatios& ratios);

} // namespace webdb
