#include "controller/templates/whatsapp_template_controller.h"

#include "core/service_locator.h"
#include "service/whatsapp_service.h"
#include "utils/shared_pref.h"
#include "utils/template_variables.h"

#include <QPointer>

QCoro::Task<> WhatsAppTemplateController::loadTemplates(bool force)
{
    if ((isLoaded.peek() && !force) || isLoading.peek())
        co_return;
    if (SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).isEmpty())
        co_return;
    QPointer<WhatsAppTemplateController> self(this);
    isLoading = true;
    const Result<QList<WhatsAppTemplate>> answer = co_await WhatsAppService::fetchTemplates();
    if (!self)
        co_return;
    error = answer.error;
    const QList<WhatsAppTemplate> list = answer.value.value_or(QList<WhatsAppTemplate>());
    if (!list.isEmpty()) {
        templates.assign(list);
        isLoaded = true;
    } else {
        templates.clear();
        if (force)
            isLoaded = false;
    }
    isLoading = false;
}

QString WhatsAppTemplateController::replaceContactName(const QString& text, const QString& name)
{
    return replaceTemplateContactName(text, name);
}
