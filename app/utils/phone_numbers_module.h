#pragma once

// The phone-number library's metadata, from its plug-in (utils/lazy_module.h):
// loaded with the first number that is split or checked, never at start-up.
// `utils/phone_numbers.h` is the way in; nothing else uses this.

#include <QByteArray>
#include <QtPlugin>

class PhoneNumbersModule {
public:
    virtual ~PhoneNumbersModule() = default;

    // Whether `callingCode` (+44, +800 ...) is assigned, to a country or to
    // a non-geographic service.
    virtual bool isKnownCallingCode(int callingCode) const = 0;

    // Whether `international` ("+" and digits) is a valid number: of the
    // country with the two-letter upper-case `regionCode`, or, without one,
    // of any country.
    virtual bool isValidNumber(const QByteArray& international, const QByteArray& regionCode) const = 0;

    // `international` ("+" and digits) in the library's international
    // layout ("+1 415-555-0100"); empty when it is no valid number.
    virtual QByteArray formatInternational(const QByteArray& international) const = 0;
};

#define KESTRUM_PHONE_NUMBERS_MODULE_IID "org.kestrum.PhoneNumbersModule/2"
Q_DECLARE_INTERFACE(PhoneNumbersModule, KESTRUM_PHONE_NUMBERS_MODULE_IID)
