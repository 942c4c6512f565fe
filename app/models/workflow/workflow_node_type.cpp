/*
 * Resolves a node type key to its display text, icon and colours without keeping any changing
 * state. Labels and icons come from one constant table through an exact lookup, while the accent
 * colour and the statistics look are decided by chains of comparisons, so a new type has to be
 * entered in several places to be shown consistently. Each route ends in a fallback for keys it
 * does not know.
 */
#include "models/workflow/workflow_node_type.h"

#include "utils/design_tokens.h"

#include <array>

namespace {

struct NodeType {
    const char* key;
    const char* label;
    const char* icon;
};

// Keys must be lower case, because the lookup lowers only its input, and labels must stay within
// Latin-1, as which they are read. The size is written out: an extra row needs a larger number,
// while a number too large would leave rows of null pointers at the end.
constexpr std::array<NodeType, 17> kTypes { {
    { "trigger", "Trigger", "bolt" },
    { "condition", "Condition", "account_tree" },
    { "delay", "Delay", "schedule" },
    { "action", "Action", "settings" },
    { "email", "Email", "mail_outline" },
    { "whatsapp", "WhatsApp", "chat_bubble_outline" },
    { "send_invitation", "Send Invitation", "send" },
    { "webhook", "Webhook", "webhook" },
    { "end", "End", "flag" },
    { "email_validator", "Email Validator", "mark_email_read" },
    { "linkedin_message", "LinkedIn Message", "message" },
    { "linkedin_invite", "LinkedIn Invite", "person_add_alt" },
    { "add_linkedin_lead", "Add LinkedIn Lead", "person_add_alt_1" },
    { "human_pause", "Human Pause", "pause_circle_outline" },
    { "people_finder", "People Finder", "manage_search" },
    { "email_outreach", "Email Outreach", "forward_to_inbox" },
    { "linkedin_people_finder", "LinkedIn People Finder", "group" },
} };

// Scans the table from the top, so "EMAIL" finds the "email" row. The pointer leads into static
// data and stays valid; an empty or unknown key gives null, which both callers check.
const NodeType* findNodeType(const QString& nodeType)
{
    const QByteArray key = nodeType.toLower().toUtf8();
    for (const NodeType& t : kTypes)
        if (key == t.key)
            return &t;
    return nullptr;
}

} // namespace

QString WorkflowNodeType::resolveLabel(const QString& nodeType)
{
    if (nodeType.isEmpty())
        return QStringLiteral("\u2014");
    if (const NodeType* t = findNodeType(nodeType))
        return QString::fromLatin1(t->label);
    // Only the first character changes: "sms_gateway" becomes "Sms_gateway".
    return nodeType.left(1).toUpper() + nodeType.mid(1);
}

QString WorkflowNodeType::resolveIcon(const QString& nodeType)
{
    const NodeType* t = findNodeType(nodeType);
    return QString::fromLatin1(t ? t->icon : "bolt");
}

QColor WorkflowNodeType::resolveColor(const QString& nodeType)
{
    const QString k = nodeType.toLower();
    if (k == QLatin1String("trigger"))
        return tokens::color(tokens::kPurple);
    if (k == QLatin1String("condition") || k == QLatin1String("email_validator") || k == QLatin1String("people_finder")
        || k == QLatin1String("linkedin_people_finder"))
        return tokens::color(tokens::kWarningOrange);
    if (k == QLatin1String("delay") || k == QLatin1String("human_pause"))
        return tokens::color(tokens::kSecondaryGrey);
    if (k == QLatin1String("action") || k == QLatin1String("webhook") || k == QLatin1String("add_linkedin_lead"))
        return tokens::color(tokens::kSuccessGreen);
    if (k == QLatin1String("end"))
        return tokens::color(tokens::kDestructiveRed);
    // Blue is also the colour of known types that no rule above names, such as "email", "whatsapp"
    // and "linkedin_invite".
    return tokens::color(tokens::kBrandBlue);
}

// The order of the rules decides when several match: an action type holding both "linkedin" and
// "email" gets the e-mail look. A node of type "action" with the action type "send_email" is shown
// as Email, since that rule reads both texts.
WorkflowNodeType::StatLook WorkflowNodeType::statLook(const QString& nodeType, const QString& actionType)
{
    const QString type = nodeType.toLower();
    const QString action = actionType.toLower();
    if (type.contains(u"trigger"))
        return { QStringLiteral("Trigger"), tokens::kOpenToWorkBadgeFill, tokens::kAccentAmber,
            QStringLiteral("bolt") };
    if (action.contains(u"email") || type.contains(u"email"))
        return { QStringLiteral("Email"), tokens::kSelectedRow, tokens::kBrandBlue, QStringLiteral("mail_outline") };
    if (action.contains(u"whatsapp") || action.contains(u"wapp"))
        return { QStringLiteral("WhatsApp"), tokens::kChipGreenFill, tokens::kWhatsappGreen,
            QStringLiteral("chat_bubble_outline") };
    if (action.contains(u"linkedin") || action.contains(u"li_"))
        return { QStringLiteral("LinkedIn"), tokens::kSelectedRow, tokens::kLinkedinBlue,
            QStringLiteral("work_outline") };
    if (type.contains(u"condition"))
        return { QStringLiteral("Condition"), tokens::kSurfaceMuted, tokens::kSecondaryGrey, QStringLiteral("hub") };
    if (type.contains(u"delay"))
        return { QStringLiteral("Delay"), tokens::kDelayNodeFill, tokens::kAccentAmber, QStringLiteral("schedule") };
    if (type.contains(u"end"))
        return { QStringLiteral("End"), tokens::kBrainBubbleGrey, tokens::kTextBody, QStringLiteral("stop") };
    // The label takes the type in its original case, not the lowered copy used for matching.
    return { nodeType.isEmpty() ? QStringLiteral("Node") : nodeType, tokens::kSurfaceMuted, tokens::kSecondaryGrey,
        QStringLiteral("play_circle_outline") };
}
