/*
 * Checks form texts against regular expressions that are built at the first call and then kept.
 * The message functions return nothing for an accepted text and the words to show for a refused
 * one, testing for an empty text before the pattern so that it gets its own message.
 */
#include "utils/text_patterns.h"

#include <QRegularExpression>

namespace patterns {

bool isValidEmailAddress(const QString& text)
{
    static const QRegularExpression re(QStringLiteral(
        R"(^(([^<>()\[\]\\.,;:\s@"]+(\.[^<>()\[\]\\.,;:\s@"]+)*)|(".+"))@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|(([a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,}))$)"));
    return re.match(text).hasMatch();
}

std::optional<QString> emailFieldMessage(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("Please enter your email");
    // The text is not trimmed here, so a blank before the address makes it invalid, whereas
    // `recordEmailMessage` accepts it.
    if (!isValidEmailAddress(text))
        return QStringLiteral("Please enter a valid email");
    return std::nullopt;
}

std::optional<QString> checkedText(
    const QString& text, const QRegularExpression& rule, const QString& whenEmpty, const QString& whenInvalid)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return whenEmpty;
    // `hasMatch` is also true for a match in the middle of the text, so `rule` must carry its own
    // ^ and $.
    if (!rule.match(t).hasMatch())
        return whenInvalid;
    return std::nullopt;
}

std::optional<QString> recordEmailMessage(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Please enter email");
    if (!isValidEmailAddress(t))
        return QStringLiteral("Please enter a valid email");
    return std::nullopt;
}

std::optional<QString> requiredEmailMessage(const QString& text)
{
    static const QRegularExpression re(QStringLiteral(R"(^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\.[a-zA-Z]{2,}$)"));
    return checkedText(text, re, QStringLiteral("Email is required"), QStringLiteral("Enter a valid email"));
}

std::optional<QString> oneAddressEmailMessage(const QString& text)
{
    static const QRegularExpression re(QStringLiteral(R"(^[^@\s]+@[^@\s]+\.[^@\s]+$)"));
    return checkedText(
        text, re, QStringLiteral("Please enter your email"), QStringLiteral("Please enter a valid email"));
}

bool isBareDomain(const QString& text)
{
    static const QRegularExpression re(QStringLiteral(R"(^([A-Za-z0-9-]+\.)+[A-Za-z]{2,}$)"));
    return re.match(text).hasMatch();
}

} // namespace patterns
