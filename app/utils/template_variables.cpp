#include "utils/template_variables.h"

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
        out += QStringView(text).mid(from, m.capturedStart() - from);
        out += value;
        from = m.capturedEnd();
    }
    if (from == 0)
        return text;
    out += QStringView(text).mid(from);
    return out;
}

QRegularExpression templateVariablePattern(const char* names)
{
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
    QString out = replaceTemplateVariableLiterally(text, names, name);
    out = replaceTemplateVariableLiterally(out, senders, QString());
    out = replaceTemplateVariableLiterally(out, receivers, QString());
    out = replaceTemplateVariableLiterally(out, date, day);
    out = replaceTemplateVariableLiterally(out, mail, email);
    return replaceTemplateVariableLiterally(out, telephone, phone);
}

QString applyTemplateVariables(const QString& text, const QString& email, const QString& name, const QString& phone)
{
    return applyTemplateVariablesOn(QDate::currentDate(), text, email, name, phone);
}

QString replaceTemplateContactName(const QString& text, const QString& name)
{
    static const QRegularExpression names = templateVariablePattern("name|customer_name");
    return replaceTemplateVariableLiterally(text, names, name.trimmed());
}
