#include "utils/cell_text.h"
#include "utils/app_clock.h"
#include "utils/shown_text.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

QString capitalisedWords(const QString& code)
{
    // A cell shows a line of it: what a line can hold is made into words.
    QString s = shown_text::prefix(code, 1);
    s.replace(u'_', u' ').replace(u'-', u' ');
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList words = s.split(blanks, Qt::SkipEmptyParts);
    for (QString& w : words)
        w = w.left(1).toUpper() + w.mid(1).toLower();
    return words.join(u' ');
}

QString shortLocalDate(const QString& iso)
{
    if (iso.isEmpty())
        return QStringLiteral("—");
    const QDateTime at = QDateTime::fromString(iso, Qt::ISODateWithMs);
    return at.isValid() ? app_clock::local(at).toString(QStringLiteral("dd/MM/yyyy")) : iso;
}
