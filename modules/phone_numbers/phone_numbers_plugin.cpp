// The phone-number plug-in: libphonenumber (with protobuf and Abseil) is
// loaded with it, when the first number is split or checked.

#include "utils/phone_numbers_module.h"

#include <QObject>

#include <phonenumbers/phonenumberutil.h>

#include <string>

// Answers questions about calling codes and phone numbers through the library's one shared
// PhoneNumberUtil. It keeps no state of its own, and a number that does not parse gives false or
// an empty result, not an error.
class PhoneNumbersPlugin : public QObject, public PhoneNumbersModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KESTRUM_PHONE_NUMBERS_MODULE_IID)
    Q_INTERFACES(PhoneNumbersModule)

public:
    bool isKnownCallingCode(int callingCode) const override
    {
        std::string region;
        // A code the library does not know gives "ZZ"; 41 gives "CH".
        util().GetRegionCodeForCountryCode(callingCode, &region);
        // Non-geographic codes (+800, +882 ...) have the region "001".
        return region != "ZZ";
    }

    bool isValidNumber(const QByteArray& international, const QByteArray& regionCode) const override
    {
        i18n::phonenumbers::PhoneNumber number;
        // With "ZZ" there is no default country, so the number must bring its calling code:
        // "+41446681800" parses, "0446681800" does not.
        if (util().Parse(international.toStdString(), "ZZ", &number)
            != i18n::phonenumbers::PhoneNumberUtil::NO_PARSING_ERROR)
            return false;
        // A valid Swiss number still fails for region "US".
        if (!regionCode.isEmpty())
            return util().IsValidNumberForRegion(number, regionCode.toStdString());
        return util().IsValidNumber(number);
    }

    QByteArray formatInternational(const QByteArray& international) const override
    {
        i18n::phonenumbers::PhoneNumber number;
        // Parsing alone lets through numbers that no numbering plan has, hence the second check.
        if (util().Parse(international.toStdString(), "ZZ", &number)
                != i18n::phonenumbers::PhoneNumberUtil::NO_PARSING_ERROR
            || !util().IsValidNumber(number))
            return {};
        std::string out;
        util().Format(number, i18n::phonenumbers::PhoneNumberUtil::INTERNATIONAL, &out);
        return QByteArray::fromStdString(out);
    }

private:
    static const i18n::phonenumbers::PhoneNumberUtil& util()
    {
        // The library owns this instance; callers must not delete it.
        return *i18n::phonenumbers::PhoneNumberUtil::GetInstance();
    }
};

#include "phone_numbers_plugin.moc"
