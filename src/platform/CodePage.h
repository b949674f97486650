#pragma once
// Windows code pages as RTF files name them (\ansicpg, \cpg, \fcharset),
// read through the C library's iconv tables. Single-byte pages decode a byte
// at a time; the double-byte pages (932, 936, 949, 950) take a lead byte and
// the byte after it as one character.

#include <QByteArray>
#include <QString>

#include <array>

class CodePage {
public:
    // The page for a code page number; pages we don't know read as 1252.
    static const CodePage &get(int number);
    // The code page of a font's \fcharset, or 0 when the charset names none
    // (default and symbol fonts follow the document).
    static int forCharset(int charset);

    int number() const { return m_number; }
    bool isLeadByte(unsigned char b) const { return m_lead[b]; }
    // The character of a byte that is not a lead byte (U+FFFD if unmapped).
    char16_t single(unsigned char b) const { return m_single[b]; }
    // The character of a lead byte and its trail byte (U+FFFD if unmapped).
    QString pair(unsigned char lead, unsigned char trail) const;

private:
    CodePage(int number, const char *iconvName);

    int m_number;
    QByteArray m_iconvName;  // empty for pages read through our own 1252 table
    std::array<char16_t, 256> m_single {};
    std::array<bool, 256> m_lead {};
};
