#pragma once

// The checks that read app/'s code tell its code from its comments and its
// string literals through this.

#include <QString>

#include <algorithm>
#include <string>
#include <string_view>

namespace source_split {

// The source as two texts of its length (newlines kept, so offsets give
// line numbers): the code with comments and literals blanked, and the
// contents of the string literals with everything else blanked.
struct Split {
    QString code;
    QString strings;
};

// Reads the characters through plain pointers: the checks split every file
// of app/ in an unoptimised build, where QString::at() and operator[] are
// calls each (and the latter a detach check), which took most of their time.
inline Split split(const QString& text)
{
    Split out { text, text };
    enum class In { code, line, block, str, chr, raw } in = In::code;
    const qsizetype size = text.size();
    const char16_t* t = reinterpret_cast<const char16_t*>(text.utf16());
    char16_t* code = reinterpret_cast<char16_t*>(out.code.data());
    char16_t* strings = reinterpret_cast<char16_t*>(out.strings.data());
    std::u16string rawEnd;
    const auto blank = [](char16_t* s, qsizetype at) {
        if (s[at] != u'\n')
            s[at] = u' ';
    };
    const auto codeChar = [&](qsizetype at) { blank(strings, at); };
    const auto stringChar = [&](qsizetype at) { blank(code, at); };
    const auto commentChar = [&](qsizetype at) {
        blank(code, at);
        blank(strings, at);
    };
    const auto letterOrNumber = [](char16_t c) { return QChar(c).isLetterOrNumber(); };
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = t[i];
        const char16_t next = i + 1 < size ? t[i + 1] : u'\0';
        switch (in) {
        case In::code:
            if (c == u'/' && next == u'/') {
                in = In::line;
                commentChar(i);
            } else if (c == u'/' && next == u'*') {
                in = In::block;
                commentChar(i);
            } else if (c == u'R' && next == u'"' && !(i > 0 && letterOrNumber(t[i - 1]))) {
                const qsizetype open = text.indexOf(u'(', i + 2);
                rawEnd = u")" + std::u16string(t + i + 2, t + (open < 0 ? size : open)) + u"\"";
                for (qsizetype k = i; k <= open; ++k)
                    commentChar(k);
                in = In::raw;
                i = open;
            } else if (c == u'"') {
                in = In::str;
                commentChar(i);
            } else if (c == u'\'' && !(i > 0 && QChar(t[i - 1]).isDigit() && letterOrNumber(next))) {
                in = In::chr; // u'x' too, but not a digit separator (1'000)
                commentChar(i);
            } else {
                codeChar(i);
            }
            break;
        case In::line:
            if (c == u'\n')
                in = In::code;
            else
                commentChar(i);
            break;
        case In::block:
            commentChar(i);
            if (c == u'*' && next == u'/') {
                commentChar(++i);
                in = In::code;
            }
            break;
        case In::str:
        case In::chr:
            if (c == u'\\') {
                // An escape stays in the string text (a \" must not end it).
                stringChar(i);
                if (i + 1 < size)
                    stringChar(++i);
            } else if ((in == In::str && c == u'"') || (in == In::chr && c == u'\'')) {
                commentChar(i);
                in = In::code;
            } else if (in == In::chr) {
                commentChar(i);
            } else {
                stringChar(i);
            }
            break;
        case In::raw:
            if (std::u16string_view(t + i, std::size_t(std::min<qsizetype>(qsizetype(rawEnd.size()), size - i)))
                == rawEnd) {
                for (qsizetype k = 0; k < qsizetype(rawEnd.size()); ++k)
                    commentChar(i + k);
                i += qsizetype(rawEnd.size()) - 1;
                in = In::code;
            } else {
                stringChar(i);
            }
            break;
        }
    }
    return out;
}

} // namespace source_split
