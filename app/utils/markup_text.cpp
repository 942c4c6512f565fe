/*
 * Works on one copy through a fixed chain of replacements: line-ending tags, list items, remaining
 * tags, entities, then surplus blank lines.
 */
#include "utils/markup_text.h"

#include <QRegularExpression>

namespace markup_text {

QString plain(const QString& text)
{
    // A text with neither sign skips the chain, so its outer blanks stay untrimmed.
    if (!text.contains(u'<') && !text.contains(u'&'))
        return text;
    static const QRegularExpression lineBreak(
        QStringLiteral("<br\\s*/?>|</p\\s*>|</li\\s*>|</div\\s*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression item(QStringLiteral("<li(\\s[^<>]*)?>"), QRegularExpression::CaseInsensitiveOption);
    // An opening, closing or empty element tag; nothing else that starts with "<".
    static const QRegularExpression tag(QStringLiteral("</?[A-Za-z][A-Za-z0-9-]*(\\s[^<>]*)?/?>"));
    static const QRegularExpression manyBreaks(QStringLiteral("\n{3,}"));
    QString s = text;
    // Before the general tag pattern, which also matches "<br>" and "</p>" and would run the lines
    // together.
    s.replace(lineBreak, QStringLiteral("\n"));
    s.replace(item, QStringLiteral("\u2022 "));
    // Before the entities are decoded, so "&lt;b&gt;" ends as the visible text "<b>" instead of
    // vanishing as a tag.
    s.replace(tag, QString());
    s.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    s.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    // Last, so that "&amp;lt;" reads "&lt;", as written.
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    s.replace(manyBreaks, QStringLiteral("\n\n"));
    return s.trimmed();
}

} // namespace markup_text
