/*
 * Splits, checks and lays out numbers by cleaning the text here and asking the plug-in's metadata
 * for the rest. Splitting finds the calling code first and takes what remains as the national
 * part; display builds on that split. Each function that needs the plug-in fetches it per call and
 * has an answer for its absence.
 */
#include "utils/phone_numbers.h"

#include "utils/lazy_module.h"
#include "utils/phone_numbers_module.h"

namespace phone {
namespace {

// The library comes with the first number; without its plug-in no code is
// known and no number is valid (callers then keep numbers as they are).
const PhoneNumbersModule* phoneNumbersModule()
{
    return lazy_module::get<PhoneNumbersModule>(lazy_module::kPhoneNumbers);
}

// ASCII digits only: digits of other scripts are refused, and so is an empty text.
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
    const PhoneNumbersModule* numbers = phoneNumbersModule();
    if (!numbers)
        return {};
    // Calling codes are one to three digits and prefix-free: the first that
    // is known is the one.
    for (int len = 1; len <= 3 && len <= digits.size(); ++len) {
        const QString candidate = digits.left(len);
        // Without this, "04" would convert to 4 and be looked up as another code.
        if (candidate.front() == u'0')
            return {};
        if (numbers->isKnownCallingCode(candidate.toInt()))
            return candidate;
    }
    return {};
}

std::optional<SplitNumber> splitInternational(const QString& text)
{
    QString compact;
    // Only layout characters are dropped. Others stay and make the digit test in
    // leadingCallingCode fail, so "+44x20" is not split.
    for (QChar c : text)
        if (!c.isSpace() && c != u'-' && c != u'.' && c != u'(' && c != u')')
            compact.append(c);
    if (!compact.startsWith(u'+'))
        return std::nullopt;
    const QString digits = compact.mid(1);
    const QString code = leadingCallingCode(digits);
    // A bare code such as "+44" has no national part and counts as no number. "+1 415-555-0100"
    // gives "1" and "4155550100".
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
    const PhoneNumbersModule* numbers = phoneNumbersModule();
    if (!numbers)
        return false;
    // The module expects the region in upper case; an empty region passes through and leaves the
    // country open, though the calling code is still part of the number checked.
    return numbers->isValidNumber('+' + callingCode.toUtf8() + national.toUtf8(), regionCode.toUpper().toUtf8());
}

std::optional<QString> nationalOfPastedNumber(const QString& before, const QString& after, const QString& dialCode)
{
    // Growth of less than two characters is typing or a deletion.
    if (dialCode.isEmpty() || after.size() - before.size() < 2)
        return std::nullopt;
    // With dial code "1", "14155550100" leaves ten digits and gives "4155550100"; a pasted
    // "4155550100" does not start with the code and is left alone.
    if (!after.startsWith(dialCode) || after.size() - dialCode.size() != 10)
        return std::nullopt;
    return after.mid(dialCode.size());
}

QString displayed(const QString& stored)
{
    const QString text = stored.trimmed();
    const std::optional<SplitNumber> split = splitInternational(text);
    if (!split)
        return text;
    const PhoneNumbersModule* numbers = phoneNumbersModule();
    if (!numbers)
        return text;
    const QByteArray shown = numbers->formatInternational('+' + split->callingCode.toUtf8() + split->national.toUtf8());
    // An empty layout means the number is not valid, so the stored text is shown.
    return shown.isEmpty() ? text : QString::fromUtf8(shown);
}

} // namespace phone
