/*
 * Fills "{{...}}" placeholders in two separate ways. For real messages, patterns from
 * `templateVariablePattern` are run one after another through `replaceTemplateVariableLiterally`,
 * each step reading the result of the one before. For previews, `fillTemplateSamples` makes a
 * single pass and looks each word up in the sample table. Both copy the text between matches
 * unchanged and return the input itself when nothing was replaced.
 */
#include "utils/template_variables.h"

#include "utils/app_clock.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

// Every match replaced by `value` as written (QString::replace would read
// "\1" in it as a back-reference).
QString replaceTemplateVariableLiterally(const QString& text, const QRegularExpression& pattern, const QString& value)
{
    QString out;
    qsizetype from = 0;
    auto it = pattern.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // For "Hi {{name}}!" and the value "Ann" the match spans 3 to 11: "Hi " is copied, "Ann"
        // added, `from` becomes 11, and the "!" follows after the loop.
        out += QStringView(text).mid(from, m.capturedStart() - from);
        out += value;
        from = m.capturedEnd();
    }
    // A match holds at least its braces, so its end is above 0; `from` still at 0 means there was
    // no match.
    if (from == 0)
        return text;
    out += QStringView(text).mid(from);
    return out;
}

QRegularExpression templateVariablePattern(const char* names)
{
    // The parentheses keep the alternatives of `names` inside the braces. Without them
    // "name|full_name" would also match a bare full_name in running text.
    return QRegularExpression(QStringLiteral("\\{\\{\\s*(%1)\\s*\\}\\}").arg(QLatin1String(names)),
        QRegularExpression::CaseInsensitiveOption);
}

} // namespace

QString applyTemplateVariablesOn(
    const QDate& today, const QString& text, const QString& email, const QString& name, const QString& phone)
{
    static const QRegularExpression names = templateVariablePattern("name|full_name|customer_name");
    static const QRegularExpression senders = templateVariablePattern("sender_company_name|senders_company");
    static const QRegularExpression receivers = templateVariablePattern("receiver_company_name|receivers_company");
    static const QRegularExpression date = templateVariablePattern("date");
    static const QRegularExpression mail = templateVariablePattern("email");
    static const QRegularExpression telephone = templateVariablePattern("phone");
    const QString day
        = QLocale(QLocale::English, QLocale::UnitedStates).toString(today, QStringLiteral("MMMM d, yyyy"));
    // The order shows when a value itself holds a placeholder: a `name` of "{{email}}" ends up as
    // the address, because the mail step comes later, while "{{name}}" inside `email` stays as it
    // is. Moving a step changes such results.
    QString out = replaceTemplateVariableLiterally(text, names, name);
    out = replaceTemplateVariableLiterally(out, senders, QString());
    out = replaceTemplateVariableLiterally(out, receivers, QString());
    out = replaceTemplateVariableLiterally(out, date, day);
    out = replaceTemplateVariableLiterally(out, mail, email);
    return replaceTemplateVariableLiterally(out, telephone, phone);
}

QString applyTemplateVariables(const QString& text, const QString& email, const QString& name, const QString& phone)
{
    return applyTemplateVariablesOn(app_clock::today(), text, email, name, phone);
}

QString replaceTemplateContactName(const QString& text, const QString& name)
{
    static const QRegularExpression names = templateVariablePattern("name|customer_name");
    // Unlike `applyTemplateVariablesOn`, this leaves full_name in place and strips the blanks
    // around the name.
    return replaceTemplateVariableLiterally(text, names, name.trimmed());
}

const QMap<QString, QString>& templateSampleValues()
{
    static const QMap<QString, QString> samples {
        { QStringLiteral("name"), QStringLiteral("Priya Sharma") },
        { QStringLiteral("senders_company"), QStringLiteral("Northwind Traders") },
        { QStringLiteral("sender_company"), QStringLiteral("Northwind Traders") },
        { QStringLiteral("sender_company_name"), QStringLiteral("Northwind Traders") },
        { QStringLiteral("receivers_company"), QStringLiteral("Contoso Ltd") },
        { QStringLiteral("receiver_company"), QStringLiteral("Contoso Ltd") },
        { QStringLiteral("date"), QStringLiteral("May 22, 2026") },
        { QStringLiteral("email"), QStringLiteral("priya.sharma@example.com") },
        { QStringLiteral("phone"), QStringLiteral("+44 20 7946 0958") },
    };
    return samples;
}

QString fillTemplateSamples(const QString& html)
{
    static const QRegularExpression placeholder(QStringLiteral("\\{\\{(\\w+)\\}\\}"));
    const QMap<QString, QString>& samples = templateSampleValues();
    QString out;
    qsizetype from = 0;
    auto it = placeholder.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const auto found = samples.constFind(m.captured(1));
        // `from` is not moved here, so the unknown placeholder is copied along with the text
        // before the next known one. In "{{x}} {{name}}" the step for name copies "{{x}} " first.
        // The lookup is exact, so "{{Name}}" is unknown too.
        if (found == samples.cend())
            continue;
        out += QStringView(html).mid(from, m.capturedStart() - from);
        out += found->toHtmlEscaped();
        from = m.capturedEnd();
    }
    if (from == 0)
        return html;
    out += QStringView(html).mid(from);
    return out;
}
