#include "models/card_data/card_data.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

std::optional<QString> cardFirstMatch(const QRegularExpression& re, const QString& text)
{
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(0);
}

QRegularExpression cardPattern(const QString& pattern, bool caseless)
{
    return QRegularExpression(
        pattern, caseless ? QRegularExpression::CaseInsensitiveOption : QRegularExpression::NoPatternOption);
}

const QRegularExpression& cardEmailPattern()
{
    static const QRegularExpression re = cardPattern(QStringLiteral(R"([A-Z0-9._%+-]+@[A-Z0-9.-]+\.[A-Z]{2,})"), true);
    return re;
}

json::Value cardJsonText(const std::optional<QString>& v)
{
    return v ? json::Value(json::fromQString(*v)) : json::Value(nullptr);
}

QString cardDigits(const QString& text)
{
    QString out;
    for (QChar c : text)
        if (c.isDigit())
            out += c;
    return out;
}

} // namespace

CardData CardData::fromText(const QString& text, const QString& linkedinHost)
{
    static const QRegularExpression phone
        = cardPattern(QStringLiteral(R"((\+?\d{1,4}[\s-]?)?(\(?\d{1,4}\)?[\s-]?)?[\d\s-]{7,15})"), true);
    static const QRegularExpression website
        = cardPattern(QStringLiteral(R"(((?:https?:\/\/)?(?:www\.)?[a-zA-Z0-9.-]+\.[a-zA-Z]{2,}(?:\/[^\s]*)?))"), true);
    const QRegularExpression linkedin
        = cardPattern(QRegularExpression::escape(linkedinHost) + QStringLiteral(R"(\/in\/[\w-]+|\/in\/[\w-]+)"), true);
    static const QRegularExpression nameLine(QStringLiteral(R"(^[A-Z][a-zA-Z]+\s+[A-Z][a-zA-Z-]+$)"));
    static const QRegularExpression designation
        = cardPattern(QStringLiteral("director|manager|engineer|designer|officer|cto|ceo|cfo|founder|lead"), true);
    static const QRegularExpression digit(QStringLiteral(R"(\d)"));
    static const QRegularExpression addressPatterns[] = {
        cardPattern(
            QStringLiteral(
                R"(\d{1,5}\s+[\w\s]+(?:Street|St|Avenue|Ave|Road|Rd|Boulevard|Blvd|Lane|Ln|Drive|Dr|Court|Ct)\b)"),
            true),
        cardPattern(QStringLiteral(R"(\b(?:Suite|Ste|Apt|Unit)\s*\d+)"), true),
        cardPattern(QStringLiteral(R"(\b[A-Z][a-z]+,\s*[A-Z]{2}\s*\d{5})"), true),
        cardPattern(QStringLiteral(R"(\d{5}(?:-\d{4})?)"), false),
    };

    CardData card;
    card.email = cardFirstMatch(cardEmailPattern(), text);
    card.phone = cardFirstMatch(phone, text);
    card.website = cardFirstMatch(website, text);
    card.linkedin = cardFirstMatch(linkedin, text);

    QStringList lines;
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r?\n")))) {
        const QString t = line.trimmed();
        if (!t.isEmpty())
            lines << t;
    }
    std::optional<QString> name;
    for (const QString& l : lines)
        if (nameLine.match(l).hasMatch()) {
            name = l;
            break;
        }
    std::optional<QString> job;
    for (const QString& l : lines)
        if (designation.match(l).hasMatch()) {
            job = l;
            break;
        }
    for (int i = 0; i < std::min<qsizetype>(6, lines.size()); ++i) {
        const QString& l = lines.at(i);
        const QString lower = l.toLower();
        if (digit.match(l).hasMatch() || lower.contains(u'@') || lower.contains(QLatin1String("www"))
            || lower.contains(QLatin1String("http")) || lower.contains(QLatin1String("linkedin")))
            continue;
        if ((job && l == *job) || (name && l == *name))
            continue;
        card.company = l;
        break;
    }
    for (const QString& l : lines) {
        bool found = false;
        for (const QRegularExpression& re : addressPatterns)
            if (re.match(l).hasMatch()) {
                found = true;
                break;
            }
        if (found) {
            card.address = l;
            break;
        }
    }
    if (name) {
        const QStringList words = name->split(QRegularExpression(QStringLiteral(R"(\s+)")), Qt::SkipEmptyParts);
        card.firstName = words.value(0);
        if (words.size() >= 2)
            card.lastName = words.mid(1).join(u' ');
    }
    card.fullName = name;
    card.title = job;
    card.fullData = text;
    return card;
}

json::Object CardData::toJson() const
{
    json::Object o { { "firstName", cardJsonText(firstName) }, { "lastName", cardJsonText(lastName) },
        { "fullName", cardJsonText(fullName) }, { "title", cardJsonText(title) }, { "company", cardJsonText(company) },
        { "phone", cardJsonText(phone) }, { "email", cardJsonText(email) }, { "website", cardJsonText(website) },
        { "address", cardJsonText(address) }, { "linkedin", cardJsonText(linkedin) },
        { "fullData", cardJsonText(fullData) } };
    return o;
}

QString CardData::toString() const
{
    return QString::fromUtf8(json::serialize(toJson()));
}

ContactUsFill ContactUsFill::fromCard(const CardData& card, const QString& dialCode)
{
    ContactUsFill f;
    const QStringList lines = card.fullData.value_or(QString()).split(u'\n');
    f.fullName = QString(card.firstName.value_or(QString()) + u' ' + card.lastName.value_or(QString())).trimmed();

    QString url = card.website.value_or(QString()).trimmed();
    for (const QString& l : lines)
        if (l.contains(QLatin1String("www."), Qt::CaseInsensitive)) {
            url = l.trimmed();
            break;
        }
    if (url.isEmpty()) {
        static const QRegularExpression domain = cardPattern(
            QStringLiteral(R"(\b(?!.*@)([a-z0-9\-]+\.(com|in|org|net|co|io|ai|biz|info|co\.in))\b)"), true);
        for (const QString& l : lines) {
            if (l.contains(u'@'))
                continue;
            const QRegularExpressionMatch m = domain.match(l.toLower());
            if (m.hasMatch()) {
                url = m.captured(0);
                break;
            }
        }
    }
    if (url.startsWith(QLatin1String("http://")))
        url.remove(0, 7);
    else if (url.startsWith(QLatin1String("https://")))
        url.remove(0, 8);
    static const QRegularExpression notUrl(QStringLiteral(R"([^\w\.\-])"));
    url.remove(notUrl);
    f.companyUrl = url.trimmed();

    f.email = card.email.value_or(QString()).trimmed();
    if (f.email.isEmpty())
        for (const QString& l : lines)
            if (const auto m = cardFirstMatch(cardEmailPattern(), l)) {
                f.email = *m;
                break;
            }

    QString digits = cardDigits(card.phone.value_or(QString()));
    if (digits.isEmpty()) {
        static const QRegularExpression phoneLine(QStringLiteral(R"((\+?\d[\d\s\-]{7,}\d))"));
        for (const QString& l : lines)
            if (const auto m = cardFirstMatch(phoneLine, l)) {
                digits = cardDigits(*m);
                break;
            }
    }
    QString code = dialCode.isEmpty() ? QStringLiteral("+91") : dialCode;
    code.remove(u'+');
    if (digits.startsWith(QLatin1String("00")))
        digits.remove(0, 2);
    if (!code.isEmpty() && digits.startsWith(code) && digits.size() - code.size() > 6)
        digits.remove(0, code.size());
    f.phone = digits;

    f.dialCode = dialCode.isEmpty() ? QStringLiteral("+91") : dialCode;
    static const QRegularExpression plusCode(QStringLiteral(R"(\+(\d{1,4}))"));
    if (const QRegularExpressionMatch m = plusCode.match(card.phone.value_or(QString())); m.hasMatch())
        f.dialCode = u'+' + m.captured(1);
    f.otherInformation = card.fullData.value_or(QString()).trimmed();
    return f;
}

QString ContactUsFill::fullPhone(const QString& dialCode, const QString& number)
{
    QString code = dialCode.trimmed();
    if (code.isEmpty())
        code = QStringLiteral("+91");
    QString n = number.trimmed();
    if (n.isEmpty())
        return QString();
    if (!code.startsWith(u'+'))
        code.prepend(u'+');
    n = cardDigits(n);
    const QString codeDigits = code.mid(1);
    if (!codeDigits.isEmpty() && n.startsWith(codeDigits))
        n.remove(0, codeDigits.size());
    return code + n;
}
