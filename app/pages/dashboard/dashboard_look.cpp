/*
 * Turns raw dashboard values (an hour, a user name, a funnel stage, a contact source, a task
 * priority) into the text and colour shown for them. Stages and sources share one case-insensitive
 * search over static tables, and a value no table holds falls back to grey, or to its own text for
 * a label. No state is kept beyond those constant tables, so the functions may be called in any
 * order.
 */
#include "pages/dashboard/dashboard_look.h"

#include "utils/design_tokens.h"
#include "utils/text_table.h"

#include <QList>
#include <QStringList>

#include <utility>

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
    // A name of nothing but spaces counts as missing and falls through to the next choice. The
    // account name comes back trimmed; the stored name is trimmed only for the test.
    if (accountName && !accountName->trimmed().isEmpty())
        return accountName->trimmed();
    if (!storedName.trimmed().isEmpty())
        return storedName;
    return QStringLiteral("Master");
}

namespace {

// The entry of `table` whose name is `text` in any case. Compared in place,
// never lowered into a copy: the funnel asks on every paint, and a name from
// the server may be megabytes long (a comparison stops at the first letter
// that differs).
template <class T> const T* byName(const QList<std::pair<QString, T>>& table, const QString& text)
{
    // The first match wins. The returned pointer leads into the table itself, so the table must
    // outlive its use, as the static lists here do.
    for (const auto& [name, value] : table)
        if (name.compare(text, Qt::CaseInsensitive) == 0)
            return &value;
    return nullptr;
}

} // namespace

QColor stageColor(const QString& stageGroup)
{
    static const QList<std::pair<QString, tokens::Colour>> colours {
        { QStringLiteral("new deal"), tokens::kBrandBlue },
        { QStringLiteral("new deals"), tokens::kBrandBlue },
        { QStringLiteral("qualified"), tokens::kFlatBlue },
        { QStringLiteral("proposal"), tokens::kSeriesIndigoLight },
        { QStringLiteral("negotiation"), tokens::kFlatGold },
        { QStringLiteral("closed deals"), tokens::kFlatMint },
    };
    const tokens::Colour* colour = byName(colours, stageGroup);
    return tokens::color(colour ? *colour : tokens::kSecondaryGrey);
}

namespace {

struct SourceLook {
    const char* label;
    tokens::Colour colour;
};

const QList<std::pair<QString, SourceLook>>& sourceLooks()
{
    // Two keys may share one look, as "manual" and "manually" do. The labels are read with
    // fromLatin1, so they must stay within Latin-1.
    static const QList<std::pair<QString, SourceLook>> looks {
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
    // "GMAIL" finds the "gmail" entry and reads "Gmail"; an unlisted source keeps its own
    // spelling.
    const SourceLook* look = byName(sourceLooks(), source);
    return look ? QString::fromLatin1(look->label) : source;
}

QColor sourceColor(const QString& source)
{
    const SourceLook* look = byName(sourceLooks(), source);
    return tokens::color(look ? look->colour : tokens::kSecondaryGrey);
}

QColor fallbackPriorityColor(const QString& priority)
{
    // The keys below are lower case, so "HIGH" has to be lowered first to meet u"high".
    const QString p = priority.toLower();
    return valueFor(p,
        { { u"high", tokens::color(tokens::kFlatRed) }, { u"medium", tokens::color(tokens::kFlatGold) },
            { u"low", tokens::color(tokens::kFlatGreen) } },
        tokens::color(tokens::kSecondaryGrey));
}

} // namespace dashboard_look
