#include "pages/campaigns/compact/campaign_compact_format.h"

#include "models/campaign/campaign_model.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/locale_format.h"
#include "utils/methods.h"
#include "utils/text_table.h"

#include <QStringList>

namespace {

QString campaignCapitalisedParts(const QString& text)
{
    QStringList parts = text.split(u'_');
    for (QString& p : parts)
        p = p.left(1).toUpper() + p.mid(1).toLower();
    return parts.join(u' ');
}

} // namespace

namespace campaign_compact {

QString formatStatus(const QString& status)
{
    const QString s = status.trimmed();
    if (s.isEmpty())
        return QStringLiteral("N/A");
    const QString upper = s.toUpper();
    return valueFor(upper,
        { { u"IN_PROGRESS", QStringLiteral("In Progress") }, { u"COMPLETED", QStringLiteral("Completed") },
            { u"PENDING", QStringLiteral("Pending") } },
        campaignCapitalisedParts(s));
}

tokens::Colour campaignStatusColor(const QString& status)
{
    const QString upper = status.trimmed().toUpper();
    if (upper == u"IN_PROGRESS" || upper == u"COMPLETED")
        return tokens::kBrandBlue;
    if (upper == u"PENDING")
        return tokens::kMaterialOrange;
    return tokens::kSecondaryGrey;
}

QString formatCampaignType(const QString& type)
{
    return campaignCapitalisedParts(type);
}

QString formatTimeSpan(const Campaign& c)
{
    if (!c.timeSpanStartRange || !c.timeSpanEndRange)
        return QStringLiteral("N/A");
    return QString::number(*c.timeSpanStartRange) + u'-' + QString::number(*c.timeSpanEndRange) + u' '
        + (c.timeSpanType ? c.timeSpanType->toLower() : QStringLiteral("mins"));
}

QString formatDate(const std::optional<QString>& date, const QString& missing)
{
    if (!date || date->isEmpty())
        return missing;
    return ::formatDate(*date);
}

QString formatCreatedOn(const std::optional<QString>& date)
{
    const auto parsed = date ? locale_format::parseIso8601(date->trimmed()) : std::nullopt;
    if (!parsed)
        return QStringLiteral("N/A");
    return locale_format::format(app_clock::local(*parsed), u"MMM d, yyyy, HH:mm");
}

tokens::Colour recipientStatusColor(const std::optional<QString>& status)
{
    const QString upper = status.value_or(QString()).toUpper();
    return valueFor(upper,
        { { u"DELIVERED", tokens::kMaterialGreen }, { u"FAILED", tokens::kMaterialRed },
            { u"PENDING", tokens::kMaterialOrange }, { u"SENT", tokens::kBrandBlue } },
        tokens::kSecondaryGrey);
}

Channel channelOf(const QString& type)
{
    if (type.contains(QLatin1String("WHATSAPP")))
        return { QStringLiteral("WhatsApp"), QStringLiteral("chat"), tokens::kWhatsappGreen };
    return { type.contains(QLatin1String("EMAIL")) ? QStringLiteral("Email") : QStringLiteral("Message"),
        QStringLiteral("mail"), tokens::kEmailActionRed };
}

QString setupType(const QString& campaignType)
{
    return campaignType.contains(QLatin1String("WHATSAPP")) ? QStringLiteral("whatsapp") : QStringLiteral("email");
}

} // namespace campaign_compact
