#include "controller/templates/whatsapp_template_controller.h"

#include "service/api_path.h"
#include "service/api_service.h"
#include "utils/json.h"
#include "utils/shared_pref.h"

#include <QPointer>

QCoro::Task<> WhatsAppTemplateController::loadTemplates(bool force)
{
    if ((isLoaded.peek() && !force) || isLoading.peek())
        co_return;
    if (SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).isEmpty())
        co_return;
    QPointer<WhatsAppTemplateController> self(this);
    isLoading = true;
    const ApiResponse r = co_await ApiService().getRequest(ApiPath::whatsappTemplates(), true);
    if (!self)
        co_return;
    QList<boost::json::object> list;
    if (r.isOk()) {
        if (auto v = json::parse(r.body)) {
            // Either a plain list or the paged envelope.
            const json::Array* items = v->is_array() ? &v->get_array() : json::Reader(*v).array("results");
            if (items)
                for (const auto& item : *items)
                    if (item.is_object())
                        list << item.get_object();
        }
    }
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
