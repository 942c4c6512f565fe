/*
 * Turns an entry's action key into the title, tag colours and one-line sentence shown for it, all
 * driven by one constant table. The key is normalised first, so its spellings reach the same row;
 * a key without a row falls back to its own words and to grey. The row's sentence kind decides how
 * subject, actor and metadata are joined. For HTML the sentence is then escaped whole or, when it
 * is a custom log's message, passed through a tag filter.
 */
#include "utils/activity_log.h"

#include "utils/design_tokens.h"

#include <QRegularExpression>

#include <array>

namespace {

// How a row's sentence is put together; buildLogDescription has one case for each value, so a new
// kind needs a case there.
enum class Sentence {
    createdBy, // prefix + subject + " added by " + actor
    subjectCreated, // prefix + subject + " created by " + actor
    byActor, // prefix + actor
    fixed, // prefix only
    customLog,
    remarkAdded,
    remarkEdited,
};

struct LogAction {
    // Compared with the normalised key, so it has to be lower case with underscores; written
    // otherwise, the row would match nothing.
    const char* key;
    const char* title; // nullptr: the key in capitals
    QRgb color; // 0: the grey fallback
    Sentence sentence;
    // Ends in a blank when a name follows, since the sentence is joined without separators; empty
    // for the kinds that bring their own words.
    const char* prefix;
};

// Searched in this order; the first match wins.
constexpr std::array<LogAction, 21> kActions { {
    { "contact_created", "Created Contact", tokens::kLogGreen, Sentence::createdBy, "Created contact " },
    { "contact_updated", "Contact Updated", tokens::kPurple, Sentence::byActor, "Contact details updated by " },
    { "contact_company_assign", "Contact Company Assign", tokens::kDestructiveRed, Sentence::fixed,
        "contact company assign" },
    { "company_created", "Created Company", tokens::kLogGreen, Sentence::createdBy, "Created company " },
    { "company_updated", "Company Updated", tokens::kPurple, Sentence::byActor, "Company details updated by " },
    { "company_deleted", "Company Deleted", tokens::kDestructiveRed, Sentence::byActor, "Company deleted by " },
    { "company_contact_assign", "Contact Assigned", tokens::kDestructiveRed, Sentence::byActor,
        "Contact assigned to company by " },
    { "lead_created", "Lead Created", tokens::kLogGreen, Sentence::subjectCreated, "Lead " },
    { "lead_updated", "Lead Updated", tokens::kPurple, Sentence::byActor, "Lead details updated by " },
    { "lead_deleted", "Lead Deleted", tokens::kDestructiveRed, Sentence::byActor, "Lead deleted by " },
    { "lead_partner_assign", "Partner Assigned", tokens::kBrandBlue, Sentence::byActor,
        "Partner assigned to lead by " },
    { "lead_partner_unassign", "Partner Unassigned", tokens::kWarningOrange, Sentence::byActor,
        "Partner unassigned from lead by " },
    { "deal_created", "Deal Created", tokens::kLogGreen, Sentence::subjectCreated, "Deal " },
    { "deal_updated", "Deal Updated", tokens::kPurple, Sentence::byActor, "Deal details updated by " },
    { "deal_deleted", "Deal Deleted", tokens::kDestructiveRed, Sentence::byActor, "Deal deleted by " },
    { "deal_partner_assign", "Partner Assigned", tokens::kBrandBlue, Sentence::byActor,
        "Partner assigned to deal by " },
    { "deal_partner_unassign", "Partner Unassigned", tokens::kWarningOrange, Sentence::byActor,
        "Partner unassigned from deal by " },
    { "deal_stage_updated", nullptr, tokens::kDestructiveRed, Sentence::fixed, "deal stage updated" },
    { "custom_log", "Custom Log", tokens::kLogAmber, Sentence::customLog, "" },
    { "remark_added", nullptr, 0, Sentence::remarkAdded, "" },
    { "remark_edited", nullptr, 0, Sentence::remarkEdited, "" },
} };

// Each run of white space, then each single dash, becomes an underscore: " Lead Partner-Assign"
// gives "lead_partner_assign". Dashes are not collapsed with the blanks around them, so "lead -
// created" gives "lead___created" and finds no row.
QString normalizeAction(const QString& action)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString key = action.trimmed().toLower();
    key.replace(blanks, QStringLiteral("_"));
    key.replace(u'-', u'_');
    return key;
}

// Expects a key from normalizeAction, as the comparison is exact. The row lives in the constant
// table, so the pointer stays valid for the whole run; nullptr means an unknown action, which each
// caller has to handle.
const LogAction* findActivityLog(const QString& normalized)
{
    for (const auto& a : kActions)
        if (normalized == QLatin1String(a.key))
            return &a;
    return nullptr;
}

QString spaced(const QString& normalized)
{
    return QString(normalized).replace(u'_', u' ');
}

QString metadataText(const json::Object* metadata, std::string_view key)
{
    if (!metadata)
        return QString();
    const auto it = metadata->find(key);
    return it == metadata->end() ? QString() : json::displayText(it->value());
}

} // namespace

// A row without a title and an unknown key end the same way: "deal_stage_updated" has a row but no
// title and reads "DEAL STAGE UPDATED"; "note_added" has no row and reads "NOTE ADDED".
QString getLogTitleByAction(const QString& action)
{
    const QString key = normalizeAction(action);
    const LogAction* a = findActivityLog(key);
    if (a && a->title)
        return QString::fromLatin1(a->title);
    return spaced(key).toUpper();
}

LogTagColors getLogTagColors(const QString& action)
{
    const LogAction* a = findActivityLog(normalizeAction(action));
    // The remark rows carry colour 0 and so share the grey of unknown actions.
    if (!a || a->color == 0) {
        QColor bg = tokens::color(tokens::kBorderGrey);
        bg.setAlphaF(0.5f);
        return { bg, tokens::color(tokens::kSecondaryGrey) };
    }
    QColor bg = tokens::color(a->color);
    bg.setAlphaF(0.12f);
    return { bg, tokens::color(a->color) };
}

QString buildLogDescription(
    const QString& action, const QString& subject, const json::Object* metadata, const QString& actor)
{
    const QString key = normalizeAction(action);
    const LogAction* a = findActivityLog(key);
    if (!a)
        return spaced(key);
    const QString prefix = QString::fromLatin1(a->prefix);
    switch (a->sentence) {
    case Sentence::createdBy:
        return prefix + subject + QStringLiteral(" added by ") + actor;
    case Sentence::subjectCreated:
        return prefix + subject + QStringLiteral(" created by ") + actor;
    case Sentence::byActor:
        return prefix + actor;
    case Sentence::fixed:
        return prefix;
    case Sentence::customLog:
        // The key's presence decides, not its content: a message that is there is used whatever it
        // holds, and only a missing map or key falls back to "custom log".
        if (metadata && metadata->contains("custom_log_message"))
            return metadataText(metadata, "custom_log_message");
        return spaced(key);
    case Sentence::remarkAdded:
        return QStringLiteral("Remark '") + metadataText(metadata, "new_remark") + QStringLiteral("' added by ")
            + actor;
    case Sentence::remarkEdited:
        return QStringLiteral("Remark updated from '") + metadataText(metadata, "previous_contact_remark")
            + QStringLiteral("' to '") + metadataText(metadata, "new_remark") + QStringLiteral("' by ") + actor;
    }
    return spaced(key);
}

// Walks the tags from left to right, copying the text before each match and then a rebuilt tag.
// Kept tags are written anew from their name, so no attribute carries over except a link's checked
// address.
QString sanitizeLogHtml(const QString& html)
{
    // Captures the slash, the name and the rest of the tag. A letter must follow the bracket or
    // slash directly, so the "<" in "a < b" starts no tag and is escaped as text.
    static const QRegularExpression tag(QStringLiteral("<(/?)([A-Za-z][A-Za-z0-9]*)([^<>]*)>"));
    static const QRegularExpression href(QStringLiteral("\\bhref\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'>]+))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QStringList plainTags { QStringLiteral("strong"), QStringLiteral("em"), QStringLiteral("u"),
        QStringLiteral("ol"), QStringLiteral("li"), QStringLiteral("br") };
    // Text between tags is kept as written: it was written as HTML, so its
    // entities stay; a stray "<" or ">" is escaped.
    const auto text = [](QStringView piece) {
        QString out;
        for (QChar c : piece)
            out += c == u'<' ? QStringLiteral("&lt;") : c == u'>' ? QStringLiteral("&gt;") : QString(c);
        return out;
    };
    QString out;
    qsizetype at = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        out += text(QStringView(html).mid(at, m.capturedStart() - at));
        at = m.capturedEnd();
        const bool closing = !m.captured(1).isEmpty();
        const QString name = m.captured(2).toLower();
        if (plainTags.contains(name)) {
            out += name == u"br" ? QStringLiteral("<br>") : u'<' + m.captured(1) + name + u'>';
        } else if (name == u"a") {
            if (closing) {
                out += QStringLiteral("</a>");
                continue;
            }
            const auto h = href.match(m.captured(3));
            // Only one of the three captures can hold text, so joining them yields the address
            // whichever way it was quoted.
            QString link = h.hasMatch() ? h.captured(1) + h.captured(2) + h.captured(3) : QString();
            const QString lower = link.trimmed().toLower();
            // The scheme is tested on a trimmed, lower-case copy, so "Mailto:" passes and the
            // address keeps its own case. Another scheme, a relative address or no href leaves a
            // link without a target.
            if (lower.startsWith(u"http://") || lower.startsWith(u"https://") || lower.startsWith(u"mailto:"))
                out += QStringLiteral("<a href=\"") + link.trimmed().toHtmlEscaped() + QStringLiteral("\">");
            else
                out += QStringLiteral("<a>");
        }
        // Any other tag is dropped with its attributes; its text stays.
    }
    // The rest after the last tag; with no tag at all this is the whole input.
    out += text(QStringView(html).mid(at));
    return out;
}

// Has to hold in exactly the case where buildLogDescription returns the custom message, because
// buildLogDescriptionHtml picks the tag filter over escaping by this answer.
bool logSentenceIsWritten(const QString& action, const json::Object* metadata)
{
    const LogAction* a = findActivityLog(normalizeAction(action));
    return a && a->sentence == Sentence::customLog && metadata && metadata->contains("custom_log_message");
}

QString buildLogDescriptionHtml(
    const QString& action, const QString& subject, const json::Object* metadata, const QString& actor)
{
    const QString sentence = buildLogDescription(action, subject, metadata, actor);
    if (logSentenceIsWritten(action, metadata))
        return sanitizeLogHtml(sentence);
    return sentence.toHtmlEscaped();
}

// Tests the key itself: note_added has no row in the table, so a search there would not find it.
QString writtenLogText(const QString& action, const json::Object* metadata)
{
    const QString key = normalizeAction(action);
    if (key == u"note_added")
        return metadataText(metadata, "note").trimmed();
    if (key == u"custom_log")
        return metadataText(metadata, "custom_log_message").trimmed();
    return QString();
}
