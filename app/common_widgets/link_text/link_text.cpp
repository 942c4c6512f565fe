/*
 * Turns an optional value into either a clickable link or a grey placeholder, decided once in the
 * constructor. The trimmed value is what isLink tests, so colour, cursor and click connection all
 * follow from it. A click reaches launch, which picks the LinkLauncher call by effectiveType.
 */
#include "common_widgets/link_text/link_text.h"

#include "utils/design_tokens.h"

namespace {
constexpr double kDefaultFontSize = 13;
}

// A value of spaces alone trims to nothing and so gets the placeholder.
LinkText::LinkText(const std::optional<QString>& value, LinkTextOptions options, QWidget* parent)
    : AppText(QString(), parent)
    , m_value(value.value_or(QString()).trimmed())
    , m_options(std::move(options))
{
    TextStyle style = m_options.style.value_or(TextStyle { kDefaultFontSize, 400 });
    setMaxLines(m_options.maxLines);
    setOverflow(TextOverflow::ellipsis);
    setAlignment(m_options.textAlign.value_or(Qt::AlignLeft));
    if (isLink()) {
        // Colour and weight from the options do not survive for a link: a weight of 400 becomes
        // 600.
        setTextStyle(style.withColor(tokens::color(tokens::kBrandBlue)).withWeight(600));
        setUnderline(true);
        setText(m_value);
        setCursor(Qt::PointingHandCursor);
        connect(this, &AppText::clicked, this, &LinkText::launch);
    } else {
        setTextStyle(style.withColor(tokens::color(tokens::kSecondaryGrey)));
        setText(m_options.emptyText);
    }
}

LinkType LinkText::effectiveType() const
{
    return m_options.type.value_or(LinkLauncher::detectType(m_value));
}

void LinkText::launch()
{
    if (!isLink())
        return;
    switch (effectiveType()) {
    case LinkType::email:
        LinkLauncher::email(m_value, this);
        break;
    case LinkType::phone:
        LinkLauncher::phone(m_value, this);
        break;
    case LinkType::website:
        LinkLauncher::website(m_value, this);
        break;
    case LinkType::linkedin:
        LinkLauncher::linkedin(m_value, this);
        break;
    }
}
