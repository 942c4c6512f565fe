/*
 * Trims an agent's website by plain text search, case-sensitively and without parsing it as a URL,
 * so a path after the host stays in the result.
 */
#include "pages/brain/brain_onboard_card_texts.h"

namespace brain_onboard_card {

QString shownWebsite(const QString& website)
{
    QString s = website;
    for (const QString& part : { QStringLiteral("https://"), QStringLiteral("http://"), QStringLiteral("www.") }) {
        const qsizetype at = s.indexOf(part);
        if (at >= 0)
            s.remove(at, part.size());
    }
    return s;
}

QString companyDomain(const QString& knowledgeDomain, const QString& website)
{
    if (!knowledgeDomain.isEmpty())
        return knowledgeDomain;
    QString s = website;
    for (const QString& scheme : { QStringLiteral("https://"), QStringLiteral("http://") }) {
        const qsizetype at = s.indexOf(scheme);
        if (at < 0)
            continue;
        s.remove(at, scheme.size());
        if (s.mid(at, 4) == QLatin1String("www."))
            s.remove(at, 4);
        break;
    }
    return s;
}

} // namespace brain_onboard_card
