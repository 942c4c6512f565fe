#include "models/task/task_texts.h"

#include "models/task/task_model.h"
#include "utils/methods.h"

#include <QRegularExpression>
#include <QStringList>

namespace task_text {

QString humanise(const QString& code)
{
    if (code.isEmpty())
        return QStringLiteral("Unknown");
    QString spaced = code;
    spaced.replace(u'_', u' ').replace(u'-', u' ');
    QStringList words = spaced.split(u' ');
    for (QString& w : words)
        if (!w.isEmpty())
            w[0] = w[0].toUpper();
    return words.join(u' ');
}

QString formatLabel(const QString& value)
{
    if (value.isEmpty())
        return QStringLiteral("-");
    QString spaced = value;
    spaced.replace(u'_', u' ');
    return StringCasing(spaced);
}

QString reminderText(const QString& code)
{
    const QString c = code.toLower();
    if (c == u"none")
        return QStringLiteral("No Reminder");
    if (c == u"30m")
        return QStringLiteral("30 Minutes Before");
    if (c == u"1h")
        return QStringLiteral("1 Hour Before");
    if (c == u"1d")
        return QStringLiteral("1 Day Before");
    if (c == u"1w")
        return QStringLiteral("1 Week Before");
    return code;
}

QString reminderDisplayLabel(const QString& code)
{
    const QString c = code.toLower();
    if (c.isEmpty() || c == u"none")
        return QStringLiteral("No Reminder");
    if (c == u"on_time" || c == u"on time")
        return QStringLiteral("On Time");
    struct Entry {
        const char16_t* a;
        const char16_t* b;
        const char* text;
    };
    static const Entry entries[] = {
        { u"5_min", u"5_minutes", "5 Minutes Before" },
        { u"15_min", u"15_minutes", "15 Minutes Before" },
        { u"30_min", u"30_minutes", "30 Minutes Before" },
        { u"1_hour", u"1_hour", "1 Hour Before" },
        { u"1_day", u"1_day", "1 Day Before" },
    };
    for (const Entry& e : entries)
        if (c == QStringView(e.a) || c == QStringView(e.b))
            return QString::fromLatin1(e.text);
    QString shown = code;
    return shown.replace(u'_', u' ');
}

QString repeatText(const Task& task)
{
    if (!task.repeat.isRepeat)
        return QStringLiteral("No Repeat");
    QString text
        = task.repeat.repeatFrequency.isEmpty() ? QStringLiteral("Daily") : StringCasing(task.repeat.repeatFrequency);
    text += QStringLiteral(" (%1 times)").arg(task.repeat.noOfTimes);
    if (!task.repeat.endsOn.isEmpty())
        text += QStringLiteral(" until ") + formatDate(task.repeat.endsOn);
    return text;
}

QString taskTypeIcon(const QString& taskType)
{
    const QString t = taskType.toLower().replace(u'_', u'-');
    if (t == u"call")
        return QStringLiteral("assets/svg/phone-line.svg");
    if (t == u"email")
        return QStringLiteral("assets/svg/mail-line.svg");
    if (t == u"whatsapp")
        return QStringLiteral("assets/svg/whatsapp-line.svg");
    return QStringLiteral("assets/svg/survey-line.svg");
}

QString stripHtmlToPlain(const QString& html)
{
    if (html.isEmpty())
        return html;
    static const QRegularExpression br(QStringLiteral("<br\\s*/?>"));
    static const QRegularExpression pOpen(QStringLiteral("<p[^>]*>"));
    static const QRegularExpression pClose(QStringLiteral("</p>"));
    static const QRegularExpression liOpen(QStringLiteral("<li[^>]*>"));
    static const QRegularExpression liClose(QStringLiteral("</li>"));
    static const QRegularExpression anyTag(QStringLiteral("<[^>]+>"));
    static const QRegularExpression manyBreaks(QStringLiteral("\n{3,}"));
    QString s = html;
    s.replace(br, QStringLiteral("\n"));
    s.replace(pOpen, QString());
    s.replace(pClose, QStringLiteral("\n"));
    s.replace(liOpen, QStringLiteral("\u2022 "));
    s.replace(liClose, QStringLiteral("\n"));
    s.replace(anyTag, QString());
    s.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    s.replace(manyBreaks, QStringLiteral("\n\n"));
    return s.trimmed();
}

QString notesPlainText(const QString& notes)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString s = notes;
    s.replace(tag, QString());
    s.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    return s.trimmed();
}

std::optional<QColor> colorFromHex(const QString& text)
{
    QString hex = text;
    const qsizetype hash = hex.indexOf(u'#');
    if (hash >= 0)
        hex.remove(hash, 1);
    if (hex.size() == 6 || hex.size() == 7)
        hex.prepend(QStringLiteral("ff"));
    bool ok = false;
    const quint64 n = hex.toULongLong(&ok, 16);
    if (!ok || hex.isEmpty())
        return std::nullopt;
    return QColor::fromRgba(QRgb(n & 0xFFFFFFFFu));
}

} // namespace task_text
