#include "pages/dashboard/dashboard_look.h"

#include "utils/design_tokens.h"

#include <QHash>
#include <QStringList>

namespace dashboard_look {

QString greeting(int hour)
{
    if (hour < 12)
        return QStringLiteral("🌤️ Good Morning");
    if (hour < 17)
        return QStringLiteral("😊 Good Afternoon");
    return QStringLiteral("🌙 Good Evening");
}

QString displayName(const std::optional<QString>& accountName, const QString& storedName)
{
    if (accountName && !accountName->trimmed().isEmpty())
        return accountName->trimmed();
    if (!storedName.trimmed().isEmpty())
        return storedName;
    return QStringLiteral("Master");
}

QColor stageColor(const QString& stageGroup)
{
    static const QHash<QString, tokens::Colour> colours {
        { QStringLiteral("new deal"), tokens::kBrandBlue },
        { QStringLiteral("new deals"), tokens::kBrandBlue },
        { QStringLiteral("qualified"), tokens::kFlatBlue },
        { QStringLiteral("proposal"), tokens::kSeriesIndigoLight },
        { QStringLiteral("negotiation"), tokens::kFlatGold },
        { QStringLiteral("closed deals"), tokens::kFlatMint },
    };
    return tokens::color(colours.value(stageGroup.toLower(), tokens::kSecondaryGrey));
}

namespace {

struct SourceLook {
    const char* label;
    tokens::Colour colour;
};

const QHash<QString, SourceLook>& sourceLooks()
{
    static const QHash<QString, SourceLook> looks {
        { QStringLiteral("bulk upload"), { "Bulk Upload", tokens::kPurple } },
        { QStringLiteral("manual"), { "Manual", tokens::kFlatGold } },
        { QStringLiteral("manually"), { "Manual", tokens::kFlatGold } },
        { QStringLiteral("form"), { "Form", tokens::kFlatMint } },
        { QStringLiteral("mobile"), { "Mobile", tokens::kSeriesTealLight } },
        { QStringLiteral("gmail"), { "Gmail", tokens::kFlatRed } },
        { QStringLiteral("others"), { "Others", tokens::kAccentBlue } },
    };
    return looks;
}

} // namespace

QString sourceLabel(const QString& source)
{
    const auto it = sourceLooks().constFind(source.toLower());
    return it == sourceLooks().cend() ? source : QString::fromLatin1(it->label);
}

QColor sourceColor(const QString& source)
{
    const auto it = sourceLooks().constFind(source.toLower());
    return tokens::color(it == sourceLooks().cend() ? tokens::kSecondaryGrey : it->colour);
}

QColor fallbackPriorityColor(const QString& priority)
{
    const QString p = priority.toLower();
    if (p == QLatin1String("high"))
        return tokens::color(tokens::kFlatRed);
    if (p == QLatin1String("medium"))
        return tokens::color(tokens::kFlatGold);
    if (p == QLatin1String("low"))
        return tokens::color(tokens::kFlatGreen);
    return tokens::color(tokens::kSecondaryGrey);
}

} // namespace dashboard_look
