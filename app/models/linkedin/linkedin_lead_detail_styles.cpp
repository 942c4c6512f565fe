/*
 * Picks the label, icon and colours for a lead's stage and status from fixed rules and a table.
 * The stage depends on which dates the lead carries, the status on its text. linkedinFormatStage
 * makes a readable name for a status the table lacks.
 */
#include "models/linkedin/linkedin_lead_detail_styles.h"

#include "utils/design_tokens.h"

#include <QStringList>

namespace {

// Treats a missing text and an empty one alike, so an empty date does not count as an event.
bool leadDetailHasText(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

} // namespace

LeadDetailStage leadDetailStage(const LinkedinLeadModel& lead)
{
    // The later event is tested first: a lead with both dates is Connected, not Invite Sent.
    if (leadDetailHasText(lead.connectedAt))
        return { QStringLiteral("Connected"), QStringLiteral("how_to_reg"), tokens::color(tokens::kSuccessGreen) };
    if (leadDetailHasText(lead.inviteSentAt))
        return { QStringLiteral("Invite Sent"), QStringLiteral("send"), tokens::color(tokens::kWarningOrange) };
    return { QStringLiteral("Invite Schedule"), QStringLiteral("schedule_send"), tokens::color(tokens::kBrandBlue) };
}

LeadDetailStatus leadDetailStatus(const std::optional<QString>& sdrStatus)
{
    struct Row {
        const char* key;
        const char* label;
        QRgb text;
        QRgb background;
    };
    // Keys must be written in lower case, since the status is lowered before the comparison.
    // Colours are kept as plain numbers and become QColor only for the row that matches.
    static const Row rows[] = {
        { "enriched", "Enriched", tokens::kSdrEnrichedText, tokens::kSdrEnrichedFill },
        { "warmed", "Warmed", tokens::kSdrWarmedText, tokens::kSdrWarmedFill },
        { "invite_sent", "Invite Sent", tokens::kSdrInviteSentText, tokens::kSdrInviteSentFill },
        { "connected", "Connected", tokens::kSdrConnectedText, tokens::kSdrConnectedFill },
        { "messaged_1", "Messaged", tokens::kSdrMessagedText, tokens::kSdrMessagedFill },
        { "replied", "Replied", tokens::kSdrRepliedText, tokens::kSdrRepliedFill },
        { "nurturing", "Nurturing", tokens::kSdrNurturingText, tokens::kSdrNurturingFill },
        { "cta_sent", "CTA Sent", tokens::kSdrWarmedText, tokens::kSdrWarmedFill },
        { "meeting_booked", "Meeting Booked", tokens::kSdrMeetingText, tokens::kSdrMeetingFill },
        { "dormant", "Dormant", tokens::kSdrDormantText, tokens::kSdrDormantFill },
        { "disqualified", "Disqualified", tokens::kSdrDisqualifiedText, tokens::kSdrDisqualifiedFill },
        { "deferred_daily_cap", "Deferred Daily Cap", tokens::kSdrDeferredText, tokens::kSdrDeferredFill },
    };
    const QString key = sdrStatus.value_or(QString()).toLower();
    for (const Row& r : rows)
        if (key == QLatin1String(r.key))
            return { QString::fromLatin1(r.label), QColor::fromRgba(r.text), QColor::fromRgba(r.background) };
    // Gets the status as it was written, not the lowered key, so capitals inside a word survive:
    // "on_HOLD" reads "On HOLD". A missing status becomes empty text and so "-".
    return { linkedinFormatStage(sdrStatus.value_or(QString())), tokens::color(tokens::kSdrOtherText),
        tokens::color(tokens::kSdrDormantFill) };
}

QString linkedinFormatStage(const QString& stage)
{
    if (stage.isEmpty())
        return QStringLiteral("-");
    QStringList words = QString(stage).replace(QLatin1Char('_'), QLatin1Char(' ')).split(QLatin1Char(' '));
    // Two underscores in a row leave an empty word between them. Skipping it keeps w[0] within
    // range, and the join then gives two spaces there.
    for (QString& w : words)
        if (!w.isEmpty())
            w[0] = w[0].toUpper();
    return words.join(QLatin1Char(' '));
}

namespace lead_detail_colours {
QColor running()
{
    return tokens::color(tokens::kLeadMeetingGreen);
}
QColor postedText()
{
    return tokens::color(tokens::kSdrMeetingText);
}
QColor postedFill()
{
    return tokens::color(tokens::kSdrMeetingFill);
}
QColor liveMonitor()
{
    return tokens::color(tokens::kLeadLiveMonitor);
}
QColor repeat()
{
    return tokens::color(tokens::kLeadRepeatGrey);
}
} // namespace lead_detail_colours
