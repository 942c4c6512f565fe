#include "utils/phone_numbers.h"

#include <phonenumbers/phonenumberutil.h>

namespace phone {
namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

const PhoneNumberUtil& util()
{
    return *PhoneNumberUtil::GetInstance();
}

bool isAllDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

QString leadingCallingCode(const QString& digits)
{
    if (!isAllDigits(digits))
        return {};
    // Calling codes are one to three digits and prefix-free: the first that
    // is known is the one.
    for (int len = 1; len <= 3 && len <= digits.size(); ++len) {
        const QString candidate = digits.left(len);
        if (candidate.front() == u'0')
            return {};
        std::string region;
        util().GetRegionCodeForCountryCode(candidate.toInt(), &region);
        // Non-geographic codes (+800, +882 ...) have the region "001".
        if (region != "ZZ")
            return candidate;
    }
    return {};
}

std::optional<SplitNumber> splitInternational(const QString& text)
{
    QString compact;
    for (QChar c : text)
        if (!c.isSpace() && c != u'-' && c != u'.' && c != u'(' && c != u')')
            compact.append(c);
    if (!compact.startsWith(u'+'))
        return std::nullopt;
    const QString digits = compact.mid(1);
    const QString code = leadingCallingCode(digits);
    if (code.isEmpty() || code.size() == digits.size())
        return std::nullopt;
    return SplitNumber { code, digits.mid(code.size()) };
}

bool isValidNationalNumber(const QString& national, const QString& callingCode, const QString& regionCode)
{
    if (!isAllDigits(national))
        return false;
    bool ok = false;
    const int code = callingCode.toInt(&ok);
    if (!ok || code <= 0)
        return false;
    PhoneNumber number;
    if (util().Parse("+" + callingCode.toStdString() + national.toStdString(), "ZZ", &number)
        != PhoneNumberUtil::NO_PARSING_ERROR)
        return false;
    if (!regionCode.isEmpty())
        return util().IsValidNumberForRegion(number, regionCode.toUpper().toStdString());
    return util().IsValidNumber(number);
}

} // namespace phone
