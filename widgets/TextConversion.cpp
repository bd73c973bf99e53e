#include "widgets/TextConversion.h"

#include <QByteArray>

void WideToAnsi(char* dest, std::size_t size, const QString& text)
{
    if (!dest || size == 0)
        return;
    QByteArray bytes = text.toLocal8Bit();
    if (static_cast<std::size_t>(bytes.size()) >= size) {
        // Drop whole characters from the end until the rest fits: works for any 8-bit encoding,
        // including multi-byte ones, since each prefix is converted anew.
        int length = text.size();
        while (length > 0 && static_cast<std::size_t>(bytes.size()) >= size) {
            --length;
            if (length > 0 && text.at(length).isLowSurrogate() && text.at(length - 1).isHighSurrogate())
                --length;
            bytes = text.left(length).toLocal8Bit();
        }
    }
    std::memcpy(dest, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    dest[bytes.size()] = '\0';
}

QString AnsiToWide(const char* text, std::size_t size)
{
    if (!text)
        return {};
    std::size_t length = 0;
    while (length < size && text[length] != '\0')
        ++length;
    return QString::fromLocal8Bit(text, static_cast<qsizetype>(length));
}
