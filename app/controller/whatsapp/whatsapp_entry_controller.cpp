/*
 * Opens the chat route for a contact, at once when its conversation has started and otherwise
 * after rounds of picking and previewing a template. The busy flag goes up before the first wait
 * and comes down on each way out that the controller lives to see, so a call made meanwhile
 * returns without effect. The caller's step functions draw the layers and may be left empty; after
 * each wait the lifetime guard is checked before a member is touched.
 */
#include "controller/whatsapp/whatsapp_entry_controller.h"

#include "controller/contact_detail_controller.h"
#include "controller/home_contacts.h"
#include "controller/templates/whatsapp_template_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"

#include <QPointer>
#include <QVariantMap>

namespace {

void openWhatsAppChat(const QString& phone, const QString& name, qint64 id, const QString& templateText = {})
{
    QVariantMap args { { QStringLiteral("phoneNumber"), phone }, { QStringLiteral("contactName"), name },
        { QStringLiteral("contactId"), id } };
    // The key is left out for an empty text, so the route's arguments carry templateText only when
    // there is one to fill in.
    if (!templateText.isEmpty())
        args.insert(QStringLiteral("templateText"), templateText);
    core::Navigator::instance().to(QStringLiteral("/whatsapp-chat"), args);
}

} // namespace

bool WhatsAppEntryController::conversationStarted(qint64 contactId)
{
    // The held detail can only answer yes. When it shows another contact, or this one as not
    // started, the home rows decide.
    if (auto* detail = core::find<ContactDetailController>())
        if (const auto& shown = detail->contactDetails.peek(); shown && shown->id == contactId)
            if (shown->isConversationStarted && shown->isConversationStarted->whatsapp)
                return true;
    // Only one that exists: a look must not make the home controller load.
    auto* home = HomeContacts::findMade();
    if (!home)
        return false;
    for (const ContactData& row : home->all.state.rows.peek())
        if (row.id == contactId)
            return row.isConversationStarted && row.isConversationStarted->whatsapp;
    return false;
}

QCoro::Task<> WhatsAppEntryController::WhatsAppInitialise(
    qint64 contactId, QString contactName, QString phone, Steps steps)
{
    if (isBusy.peek() || phone.trimmed().isEmpty())
        co_return;
    auto guard = lifetime().guard();
    isBusy = true;
    if (conversationStarted(contactId)) {
        openWhatsAppChat(phone, contactName, contactId);
        isBusy = false;
        co_return;
    }
    WhatsAppTemplateController* templates = core::findOrPut<WhatsAppTemplateController>();
    QPointer<WhatsAppTemplateController> held(templates);
    {
        std::function<void()> hide = steps.showLoading ? steps.showLoading() : std::function<void()>();
        if (templates)
            co_await templates->loadTemplates(true);
        // Runs before the guard check: the layer has to go even when the controller was destroyed
        // during the load.
        if (hide)
            hide();
    }
    if (!guard)
        co_return;
    while (true) {
        QString pickerName = contactName;
        if (pickerName.trimmed().isEmpty()) {
            pickerName.clear();
            if (auto* detail = core::find<ContactDetailController>())
                if (const auto& shown = detail->contactDetails.peek())
                    pickerName = shown->name;
        }
        std::optional<QString> chosen;
        if (steps.pickTemplate)
            chosen = co_await steps.pickTemplate(pickerName);
        if (!guard)
            co_return;
        // No value means the picker was closed, an empty text means a chat without a template, and
        // other text goes on to the preview.
        if (!chosen)
            break;
        if (chosen->isEmpty()) {
            openWhatsAppChat(phone, contactName, contactId);
            break;
        }
        std::optional<bool> confirmed;
        if (steps.previewTemplate)
            confirmed = co_await steps.previewTemplate(*chosen);
        if (!guard)
            co_return;
        if (confirmed && *confirmed) {
            openWhatsAppChat(phone, contactName, contactId, *chosen);
            break;
        }
        // Without a preview step nothing can be confirmed, and the loop would ask the picker again
        // without end. With one, a refused preview leads back to the picker.
        if (!steps.previewTemplate)
            break;
    }
    isBusy = false;
}
