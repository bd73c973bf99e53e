// Text conversion between the pages (QString) and the case's fixed-width single-byte fields,
// which hold text in the system's 8-bit locale encoding (UTF-8 on Linux).
#pragma once

#include <QString>
#include <cstddef>
#include <cstring>

// Converts text into dest, a field of size bytes, and always terminates it. Text that does not
// fit is cut at size - 1 bytes without splitting a character.
void WideToAnsi(char* dest, std::size_t size, const QString& text);

template <std::size_t N> void WideToAnsi(char (&dest)[N], const QString& text)
{
    WideToAnsi(dest, N, text);
}

// Reads at most size bytes, up to the first zero, so an unterminated field cannot overrun.
QString AnsiToWide(const char* text, std::size_t size);

template <std::size_t N> QString AnsiToWide(const char (&text)[N])
{
    return AnsiToWide(text, N);
}
