#pragma once

// A country record of the main API's country list.

#include "utils/json.h"

#include <QString>

#include <optional>

struct CountryModel {
    qint64 id = 0;
    QString name;
    std::optional<QString> code;
    std::optional<QString> dialcode;
    QString isoalpha2;
    QString isoalpha3;
    std::optional<QString> isoalpha4;
    std::optional<QString> region;
    std::optional<QString> subRegion;
    std::optional<QString> icon;
    bool enabled = false;

    // Strict: a missing required member (id, name, isoalpha2, isoalpha3) or
    // any member of another type gives nothing, with the reason in `error`.
    static std::optional<CountryModel> fromJson(const json::Object& object, QString* error = nullptr);
    // All eleven keys in order, absent members as null.
    json::Object toJson() const;

    bool operator==(const CountryModel&) const = default;
};
