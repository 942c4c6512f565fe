#pragma once

// The country catalogue of the application asset (generated at build time
// from iso-codes and libphonenumber): English name, ISO 3166-1 alpha-2 code
// and the international dialling code as digits without "+". Read once, at
// the first use; an unreadable asset gives an empty catalogue and one warning.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct CountryRecord {
    QString name;
    QString code; // two capital letters
    QString dialCode; // digits, no "+"

    bool operator==(const CountryRecord&) const = default;
};

class CountryCatalogue {
public:
    // Every record, in the catalogue's own order.
    static const QList<CountryRecord>& all();
    // Sorted by name with plain code-unit comparison.
    static QList<CountryRecord> sortedByName();
    static std::optional<CountryRecord> byCode(const QString& alpha2);
    static std::optional<CountryRecord> byName(const QString& name);
    // The first record, in catalogue order, whose dialling code is exactly `digits`.
    static std::optional<CountryRecord> byDialCode(const QString& digits);

    // The two regional-indicator symbols of the code: the country's flag
    // where an emoji font draws it.
    static QString flag(const QString& alpha2);
    // The names of the country-name asset (assets/files/countries.json).
    static QStringList countryNames();
};
