#pragma once

// The e-mail agent's automation settings (/hiring-outreach-settings/): the
// account's one record (the first of the list), the integrations status,
// partial updates, the replacement of the search filters and the run-now
// trigger; and the two conversions between the server's "HH:mm" and the
// "h:mm AM" text the screens show.
//
// Every call carries the bearer token; only 200 counts as success. Bodies
// are read as UTF-8 whatever the answer's content type declares. Nothing is
// thrown: a failure is one debug line and the failure value. No state
// beyond its ApiService.

#include "models/email/outreach_settings_model.h"
#include "service/api_service.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class OutreachSettingsService {
public:
    QCoro::Task<std::optional<OutreachSettingsModel>> fetchSettings() const;
    QCoro::Task<std::optional<OutreachIntegrationsStatusModel>> fetchIntegrationsStatus() const;
    // PATCH of `changes`; true on 200 only.
    QCoro::Task<bool> patchSettings(qint64 id, boost::json::object changes) const;
    // PUT {"advanced_search_settings": filters}; true on 200 only.
    QCoro::Task<bool> putAdvancedSearchSettings(qint64 id, boost::json::object filters) const;
    // The queued task's id, or none.
    QCoro::Task<std::optional<QString>> runNow(qint64 id) const;

    // "21:30" -> "9:30 PM"; text without a colon comes back unchanged.
    static QString apiTimeToDisplay(const QString& text);
    // "9:30 PM" (or "21:30") -> "21:30"; text without a colon comes back unchanged.
    static QString displayTimeToApi(const QString& text);

private:
    ApiService m_api;
};
