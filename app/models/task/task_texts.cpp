/*
 * Turns the raw codes, notes and colours of tasks into what the screens show. The functions keep
 * nothing between calls except a label table and patterns built once, so they can be called in any
 * order. A code that is not known falls back to its own text or to a default icon, so a new server
 * value still shows something. HTML notes have two readers: one keeps paragraphs and bullets as
 * lines, the other just drops the tags.
 */
#include "models/task/task_texts.h"

#include "models/task/task_model.h"
#include "utils/methods.h"
#include "utils/text_table.h"

#include <QRegularExpression>
#include <QStringList>

namespace task_text {

// Changes the first letter of a word and leaves the rest alone: "in_progress" gives "In Progress",
// while "IN_PROGRESS" gives "IN PROGRESS".
QString humanise(const QString& code)
{
    if (code.isEmpty())
        return QStringLiteral("Unknown");
    QString spaced = code;
    spaced.replace(u'_', u' ').replace(u'-', u' ');
    QStringList words = spaced.split(u' ');
    // split() keeps empty parts, so "a__b" yields an empty word between the two. w[0] needs a
    // character, hence the test; join() then restores both blanks.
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
    // Hyphens stay as they are here, unlike in humanise().
    spaced.replace(u'_', u' ');
    return StringCasing(spaced);
}

QString reminderText(const QString& code)
{
    // The lower-cased copy is for the lookup alone; the fallback passes the code as it came. "1H"
    // finds "1 Hour Before".
    const QString c = code.toLower();
    return valueFor(c,
        { { u"none", QStringLiteral("No Reminder") }, { u"30m", QStringLiteral("30 Minutes Before") },
            { u"1h", QStringLiteral("1 Hour Before") }, { u"1d", QStringLiteral("1 Day Before") },
            { u"1w", QStringLiteral("1 Week Before") } },
        code);
}

const QList<std::pair<QString, QString>>& reminderLabels()
{
    // Built on the first call and kept until the program ends, so a caller may hold the reference.
    // Codes must be entered in lower case, because reminderDisplayLabel() compares them with a
    // lower-cased code. Several codes share a label, so a label does not lead back to a single
    // code.
    static const QList<std::pair<QString, QString>> table {
        // The desktop form's codes.
        { QStringLiteral("none"), QStringLiteral("No Reminder") },
        { QStringLiteral("on_time"), QStringLiteral("On Time") },
        { QStringLiteral("5_min_before"), QStringLiteral("5 Minutes Before") },
        { QStringLiteral("15_min_before"), QStringLiteral("15 Minutes Before") },
        { QStringLiteral("30_min_before"), QStringLiteral("30 Minutes Before") },
        { QStringLiteral("1_hour_before"), QStringLiteral("1 Hour Before") },
        { QStringLiteral("1_day_before"), QStringLiteral("1 Day Before") },
        // The compact form's codes.
        { QStringLiteral("30m"), QStringLiteral("30 Minutes Before") },
        { QStringLiteral("1h"), QStringLiteral("1 Hour Before") },
        { QStringLiteral("1d"), QStringLiteral("1 Day Before") },
        { QStringLiteral("1w"), QStringLiteral("1 Week Before") },
        // Spellings the server may hold from elsewhere.
        { QStringLiteral("on time"), QStringLiteral("On Time") },
        { QStringLiteral("5_min"), QStringLiteral("5 Minutes Before") },
        { QStringLiteral("5_minutes"), QStringLiteral("5 Minutes Before") },
        { QStringLiteral("15_min"), QStringLiteral("15 Minutes Before") },
        { QStringLiteral("15_minutes"), QStringLiteral("15 Minutes Before") },
        { QStringLiteral("30_min"), QStringLiteral("30 Minutes Before") },
        { QStringLiteral("30_minutes"), QStringLiteral("30 Minutes Before") },
        { QStringLiteral("1_hour"), QStringLiteral("1 Hour Before") },
        { QStringLiteral("1_day"), QStringLiteral("1 Day Before") },
    };
    return table;
}

QString reminderDisplayLabel(const QString& code)
{
    const QString c = code.trimmed().toLower();
    if (c.isEmpty())
        return QStringLiteral("No Reminder");
    for (const auto& [known, label] : reminderLabels())
        if (c == known)
            return label;
    // Starts from the code as given, not from the trimmed lower-case copy: "2_Days" is shown as "2
    // Days".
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
    // An empty end date leaves the "until" part out, and the text ends after the count.
    if (!task.repeat.endsOn.isEmpty())
        text += QStringLiteral(" until ") + formatDate(task.repeat.endsOn);
    return text;
}

QString taskTypeIcon(const QString& taskType)
{
    const QString t = taskType.toLower().replace(u'_', u'-');
    return valueFor(t,
        { { u"call", QStringLiteral("assets/svg/phone-line.svg") },
            { u"email", QStringLiteral("assets/svg/mail-line.svg") },
            { u"whatsapp", QStringLiteral("assets/svg/whatsapp-line.svg") } },
        QStringLiteral("assets/svg/survey-line.svg"));
}

// Works by successive replacement, so the order matters. A paragraph "A" followed by a list item
// "B" becomes "A", a line break and "• B"; the break after the last item goes with the final trim.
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
    // Has to come after the break, paragraph and list item patterns: it matches those tags too and
    // would remove them without leaving a line break or bullet.
    s.replace(anyTag, QString());
    // Entities are decoded once the tags are gone. Decoded earlier, an escaped "&lt;x&gt;" would
    // look like a tag and be deleted instead of shown.
    s.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    // Three or more breaks in a row shrink to two, which leaves at most one empty line between
    // blocks.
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
    // Six digits carry no alpha, so an opaque one is put in front: "#1A2B3C" becomes "ff1A2B3C".
    // Without it the alpha byte would be 0 and the colour fully transparent.
    if (hex.size() == 6 || hex.size() == 7)
        hex.prepend(QStringLiteral("ff"));
    bool ok = false;
    const quint64 n = hex.toULongLong(&ok, 16);
    if (!ok || hex.isEmpty())
        return std::nullopt;
    // fromRgba() keeps the alpha byte, which the QColor constructor taking a QRgb ignores.
    return QColor::fromRgba(QRgb(n & 0xFFFFFFFFu));
}

} // namespace task_text
