/*
 * Gives empty values a visible dash, or leaves them out of a joined line so no separator stands
 * beside a missing part.
 */
#include "utils/empty_text.h"

QString orDash(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("—") : text;
}

QString orDashIfBlank(const QString& text)
{
    return text.trimmed().isEmpty() ? QStringLiteral("—") : text;
}

QString joinNonEmpty(const QStringList& texts, QStringView separator)
{
    QStringList kept;
    for (const QString& t : texts)
        if (!t.isEmpty())
            kept << t;
    return kept.join(separator);
}
