#pragma once

// The checks that read app/'s code tell its code from its comments and its
// string literals through this.

#include <QString>

namespace source_split {

// The source as two texts of its length (newlines kept, so offsets give
// line numbers): the code with comments and literals blanked, and the
// contents of the string literals with everything else blanked.
struct Split {
    QString code;
    QString strings;
};

inline Split split(const QString& text)
{
    Split out { text, text };
    enum class In { code, line, block, str, chr, raw } in = In::code;
    QString rawEnd;
    const auto blank = [](QString& s, qsizetype at) {
        if (s.at(at) != u'\n')
            s[at] = u' ';
    };
    const auto codeChar = [&](qsizetype at) { blank(out.strings, at); };
    const auto stringChar = [&](qsizetype at) { blank(out.code, at); };
    const auto commentChar = [&](qsizetype at) {
        blank(out.code, at);
        blank(out.strings, at);
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
        switch (in) {
        case In::code:
            if (c == u'/' && next == u'/') {
                in = In::line;
                commentChar(i);
            } else if (c == u'/' && next == u'*') {
                in = In::block;
                commentChar(i);
            } else if (c == u'R' && next == u'"' && !(i > 0 && text.at(i - 1).isLetterOrNumber())) {
                const qsizetype open = text.indexOf(u'(', i + 2);
                rawEnd = u')' + text.mid(i + 2, open - i - 2) + u'"';
                for (qsizetype k = i; k <= open; ++k)
                    commentChar(k);
                in = In::raw;
                i = open;
            } else if (c == u'"') {
                in = In::str;
                commentChar(i);
            } else if (c == u'\'' && !(i > 0 && text.at(i - 1).isDigit() && next.isLetterOrNumber())) {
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
                if (i + 1 < text.size())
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
            if (text.mid(i, rawEnd.size()) == rawEnd) {
                for (qsizetype k = 0; k < rawEnd.size(); ++k)
                    commentChar(i + k);
                i += rawEnd.size() - 1;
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
