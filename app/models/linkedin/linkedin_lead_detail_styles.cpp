#include "models/linkedin/linkedin_lead_detail_styles.h"

#include <QStringList>

namespace {

bool leadDetailHasText(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

} // namespace

LeadDetailStage leadDetailStage(const LinkedinLeadModel& lead)
{
    if (leadDetailHasText(lead.connectedAt))
        return { QStringLiteral("Connected"), QStringLiteral("how_to_reg"), QColor::fromRgba(0xFF009056) };
    if (leadDetailHasText(lead.inviteSentAt))
        return { QStringLiteral("Invite Sent"), QStringLiteral("send"), QColor::fromRgba(0xFFE65100) };
    return { QStringLiteral("Invite Schedule"), QStringLiteral("schedule_send"), QColor::fromRgba(0xFF2196F3) };
}

LeadDetailStatus leadDetailStatus(const std::optional<QString>& sdrStatus)
{
    struct Row {
        const char* key;
        const char* label;
        QRgb text;
        QRgb background;
    };
    static const Row rows[] = {
        { "enriched", "Enriched", 0xFF1D4ED8, 0xFFDBEAFE },
        { "warmed", "Warmed", 0xFF92400E, 0xFFFEF3C7 },
        { "invite_sent", "Invite Sent", 0xFF9A3412, 0xFFFFEDD5 },
        { "connected", "Connected", 0xFF0F766E, 0xFFCCFBF1 },
        { "messaged_1", "Messaged", 0xFF3730A3, 0xFFE0E7FF },
        { "replied", "Replied", 0xFF166534, 0xFFDCFCE7 },
        { "nurturing", "Nurturing", 0xFF6B21A8, 0xFFF3E8FF },
        { "cta_sent", "CTA Sent", 0xFF92400E, 0xFFFEF3C7 },
        { "meeting_booked", "Meeting Booked", 0xFF047857, 0xFFD1FAE5 },
        { "dormant", "Dormant", 0xFF4B5563, 0xFFE5E7EB },
        { "disqualified", "Disqualified", 0xFFB91C1C, 0xFFFEE2E2 },
        { "deferred_daily_cap", "Deferred Daily Cap", 0xFFC2410C, 0xFFFFF7ED },
    };
    const QString key = sdrStatus.value_or(QString()).toLower();
    for (const Row& r : rows)
        if (key == QLatin1String(r.key))
            return { QString::fromLatin1(r.label), QColor::fromRgba(r.text), QColor::fromRgba(r.background) };
    return { linkedinFormatStage(sdrStatus.value_or(QString())), QColor::fromRgba(0xFF374151),
        QColor::fromRgba(0xFFE5E7EB) };
}

QString linkedinFormatStage(const QString& stage)
{
    if (stage.isEmpty())
        return QStringLiteral("-");
    QStringList words = QString(stage).replace(QLatin1Char('_'), QLatin1Char(' ')).split(QLatin1Char(' '));
    for (QString& w : words)
        if (!w.isEmpty())
            w[0] = w[0].toUpper();
    return words.join(QLatin1Char(' '));
}

namespace lead_detail_colours {
QColor running()
{
    return QColor::fromRgba(0xFF1B5E20);
}
QColor postedText()
{
    return QColor::fromRgba(0xFF047857);
}
QColor postedFill()
{
    return QColor::fromRgba(0xFFD1FAE5);
}
QColor liveMonitor()
{
    return QColor::fromRgba(0xFF0277BD);
}
QColor repeat()
{
    return QColor::fromRgba(0xAA677489);
}
} // namespace lead_detail_colours
