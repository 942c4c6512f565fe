#pragma once

// One campaign while it is set up in four steps (basic details, recipients,
// template, frequency), in that order: the choices of the steps, the zone
// the date-times are sent in, an existing campaign loaded for editing, the
// step gates and the one create or replace call. A fresh instance per setup
// page; the compact route hands in {"type"} or {"id", "type"}.

#include "core/controller.h"
#include "core/observable.h"
#include "models/campaign/campaign_model.h"
#include "models/contact/contact_list_response.h"
#include "models/template/template_model.h"
#include "service/campaign_service.h"
#include "service/template_service.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QVariant>

#include <optional>

class AddEditCampaignController : public core::Controller {
    Q_OBJECT
public:
    explicit AddEditCampaignController(QVariant arguments = {});
    ~AddEditCampaignController() override;

    // What the body says of a zone at one instant.
    struct ZoneInfo {
        QString value; // IANA identifier
        QString label; // "(GMT+5:30) Chennai, Kolkata, Mumbai, New Delhi"
        double offset = 0; // hours
        QString abbrev;
        QString altName; // the zone's English long name
    };
    static ZoneInfo zoneInfoFor(const QByteArray& ianaId, const QDateTime& at);
    // "(GMT" sign h ":" mm ") ".
    static QString gmtPrefix(int offsetSeconds);
    // The instant in `zone`: milliseconds, microseconds only when not zero,
    // the offset as sign and four digits ("2025-03-10T09:00:00.000+0530").
    static QString toTzIso(const QDateTime& at, const QByteArray& ianaId, int microseconds = 0);
    // The instant in UTC with "Z" ("2025-03-10T03:30:00.000Z").
    static QString toUtcIso(const QDateTime& at, int microseconds = 0);

    std::optional<qint64> editingCampaignId;
    core::Rx<QString> campaignType; // "email" or "whatsapp"
    core::Rx<QString> campaignName;
    core::Rx<QString> description;
    core::Rx<std::optional<QDateTime>> startDateTime;
    core::Rx<std::optional<QDateTime>> endDateTime;
    core::RxList<ContactList> contactLists;
    core::Rx<bool> isLoadingLists { false };
    core::Rx<std::optional<ContactList>> selectedList;
    core::RxList<Template> templates;
    core::Rx<bool> isLoadingTemplates { false };
    core::Rx<std::optional<Template>> selectedTemplate;
    core::Rx<QString> spanUnit { QStringLiteral("SECONDS") };
    core::Rx<int> spanStart { 1 };
    core::Rx<int> spanEnd { 2 };
    core::Rx<bool> isBasicDetailsDone { false };
    core::Rx<bool> isRecipientsDone { false };
    core::Rx<bool> isTemplateDone { false };
    core::Rx<bool> isFrequencyDone { false };
    core::Rx<bool> isSaving { false };
    core::Rx<bool> isLoadingCampaign { false };
    core::Rx<QString> timeZoneValue;
    core::Rx<QString> timeZoneLabel;
    core::Rx<double> timeZoneOffset { 0 };
    core::Rx<QString> timeZoneAbbrev;
    core::Rx<QString> timeZoneAltName;
    // A zone chosen in the compact sheet; it then stands for the detected one.
    core::Rx<QString> timeZoneId;

    QCoro::Task<> fetchTemplates();
    QCoro::Task<> fetchLists();
    void saveBasicDetails(const QString& name, const QString& desc, const std::optional<QDateTime>& start,
        const std::optional<QDateTime>& end);
    void saveRecipients(const ContactList& list);
    void saveTemplate(const Template& t);
    void saveFrequency(const QString& unit, int start, int end);
    bool canProceedToRecipients() const;
    bool canProceedToTemplate() const;
    bool canProceedToFrequency() const;
    // The body of the save, keys in the order the server is sent them;
    // nothing (and `error`) when a step's value is missing.
    std::optional<json::Object> saveBody(QString* error = nullptr) const;
    // True after a saved campaign.
    QCoro::Task<bool> saveCampaign();
    // Takes the zone of the system.
    void loadTimeZone();
    void applyZone(const QByteArray& ianaId);

protected:
    void onInit() override;

private:
    QCoro::Task<> loadCampaignForEdit();

    CampaignService m_campaigns;
    TemplateService m_templates;
    QVariant m_arguments;
};
