#include "models/email/outreach_settings_model.h"
#include "models/record_rows.h"
#include "utils/json_fields.h"

std::optional<OutreachSettingsModel> OutreachSettingsModel::fromJson(const json::Object& o, QString* error)
{
    const json::Reader r(o, json::Rule::Strict);
    OutreachSettingsModel m;
    json::readFields(r,
        { { "id", m.id }, { "discovery_enabled", m.discoveryEnabled }, { "discovery_time", m.discoveryTime },
            { "outreach_enabled", m.outreachEnabled }, { "send_linkedin", m.sendLinkedin } });
    m.maxEmailsPerDay = r.figureInteger("max_emails_per_day").value_or(0);
    m.emailSendWindowStart = r.string("email_send_window_start");
    m.emailSendWindowEnd = r.string("email_send_window_end");
    const json::Reader filters = r.child("advanced_search_settings");
    if (filters.isObject())
        m.advancedSearchSettings = json::detached(json::Value(*filters.object())).get_object();
    return record_rows::checked(r, std::move(m), error);
}

std::optional<OutreachIntegrationsStatusModel> OutreachIntegrationsStatusModel::fromJson(
    const json::Object& o, QString* error)
{
    const json::Reader r(o, json::Rule::Strict);
    OutreachIntegrationsStatusModel m;
    r.child("gmail").boolean("connected");
    m.linkedinConnected = r.child("linkedin").boolean("connected");
    return record_rows::checked(r, std::move(m), error);
}
