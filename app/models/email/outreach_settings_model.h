#pragma once

// The e-mail agent's automation settings record and its integrations status.
// Read under json::Rule::Strict: a text or flag of another kind reads as
// missing and the record stays; the daily limit is a figure, and one of
// another kind (a 10.0 where an integer stands) fails the record rather than
// show a false 0, as does a settings block of the wrong shape.

#include "utils/json.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

struct OutreachSettingsModel {
    qint64 id = 0;
    bool discoveryEnabled = false;
    QString discoveryTime; // "HH:mm"
    bool outreachEnabled = false;
    bool sendLinkedin = false;
    qint64 maxEmailsPerDay = 0;
    QString emailSendWindowStart; // "HH:mm"
    QString emailSendWindowEnd; // "HH:mm"
    json::Object advancedSearchSettings; // the search filters as stored

    static std::optional<OutreachSettingsModel> fromJson(const json::Object& o, QString* error = nullptr);
};

struct OutreachIntegrationsStatusModel {
    bool linkedinConnected = false;

    static std::optional<OutreachIntegrationsStatusModel> fromJson(const json::Object& o, QString* error = nullptr);
};
