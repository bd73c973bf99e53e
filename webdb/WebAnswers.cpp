#include "webdb/WebAnswers.h"

#include <QByteArray>
#include <charconv>
#include <cmath>

namespace webdb {

QStringList SplitFields(const QString& text, const QString& separators)
{
    QStringList fields;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (separators.contains(text[i])) {
            fields.append(text.mid(start, i - start));
            start = i + 1;
        }
    }
    return fields;
}

HumanAnswer ReadHumanAnswer(const QString& answer)
{
    HumanAnswer out;
    out.Text = answer.trimmed();
    if (out.Text.isEmpty()) {
        out.kind = HumanAnswer::Empty;
        return out;
    }
    if (out.Text.size() < 10) {
        out.kind = HumanAnswer::NotFound;
        return out;
    }
    out.kind = HumanAnswer::Found;
    const QStringList fields = SplitFields(out.Text, QStringLiteral(","));
    QString* targets[HumanRecordFieldCount] = {&out.Record.ModelId, &out.Record.GenderFlag, &out.Record.Age,
                                               &out.Record.Nation,  &out.Record.SizeClass,  &out.Record.Size,
                                               &out.Record.Breast,  &out.Record.Waist,      &out.Record.Hip,
                                               &out.Record.Field10, &out.Record.Field11};
    // Fields beyond the eleventh are not part of the record.
    for (qsizetype i = 0; i < fields.size() && i < HumanRecordFieldCount; ++i)
        *targets[i] = fields[i].trimmed();
    return out;
}

GarmentListKind ReadGarmentImageList(const QString& answer, GarmentImageTable& table)
{
    if (answer.size() <= 8)
        return GarmentListKind::NoGarment;
    GarmentImageTable fresh;
    QString current, productId;
    int records = 0;
    for (const QChar c : answer) {
        if (c == QLatin1Char(',')) {
            productId = current;
            current.clear();
        } else if (c == QLatin1Char(';')) {
            // Records past the tables' size are read over to the end of the text, not kept.
            if (records < MaxGarmentImages) {
                fresh.GarmentProductIds[records] = productId;
                fresh.GarmentNumbers[records] = current;
                ++records;
            }
            productId.clear();
            current.clear();
        } else {
            current.append(c);
        }
    }
    fresh.GarmentImageCount = records;
    table = fresh;
    return records > 0 ? GarmentListKind::Records : GarmentListKind::NoRecord;
}

bool ReadCoverRatios(const QString& answer, CoverRatios& ratios)
{
    const qsizetype end = answer.indexOf(QLatin1Char(';'));
    const QByteArray text = end < 0 ? QByteArray() : answer.left(end).toLocal8Bit();
    // As "%f,%f,%f,%f,%f,%f" reads, but with a decimal point whatever the locale: blanks before a
    // number are skipped, each comma must follow its number directly.
    const char* p = text.constData();
    const char* stop = p + text.size();
    CoverRatios read{};
    for (int k = 0; k < 6; ++k) {
        if (k > 0) {
            if (p == stop || *p != ',')
                return false;
            ++p;
        }
        while (p != stop && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f'))
            ++p;
        if (p != stop && *p == '+' && p + 1 != stop && *(p + 1) != '-')
            ++p;
        double value = 0;
        auto [next, ec] = std::from_chars(p, stop, value, std::chars_format::general);
        if (ec != std::errc() || !std::isfinite(value))
            return false;
        read[k] = value;
        p = next;
    }
    ratios = read;
    return true;
}

} // namespace webdb
