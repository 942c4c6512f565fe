/*
 * Looks for the service's domain in the trimmed link; an empty result means the link passes, a
 * string is the refusal to show.
 */
#include "utils/social_links.h"

#include "utils/env.h"

#include <QStringList>

namespace social_links {

std::optional<QString> message(Kind kind, const QString& text)
{
    const QString link = text.trimmed();
    if (link.isEmpty())
        return std::nullopt;
    QStringList domains;
    QString refusal;
    switch (kind) {
    case Kind::LinkedIn:
        domains = { env::value(env::kLinkedinWebDomain).trimmed() };
        refusal = QStringLiteral("Please enter a valid LinkedIn URL");
        break;
    case Kind::Facebook:
        domains = { QStringLiteral("facebook.com") };
        refusal = QStringLiteral("Please enter a valid Facebook URL");
        break;
    case Kind::Twitter:
        domains = { QStringLiteral("twitter.com"), QStringLiteral("x.com") };
        refusal = QStringLiteral("Please enter a valid Twitter/X URL");
        break;
    }
    // An empty domain is skipped because contains() finds an empty string in any text; with a
    // blank LinkedIn setting, every non-blank link is therefore refused.
    for (const QString& domain : std::as_const(domains))
        if (!domain.isEmpty() && link.contains(domain))
            return std::nullopt;
    return refusal;
}

std::optional<QString> messageUnlessStored(Kind kind, const QString& text, const QString& stored)
{
    // The comparison is exact, spaces included: a stored "abc" passes as "abc", while "abc " goes
    // on to the domain check.
    if (!stored.trimmed().isEmpty() && text == stored)
        return std::nullopt;
    return message(kind, text);
}

} // namespace social_links
