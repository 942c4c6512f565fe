#include "controller/templates/whatsapp_template_controller.h"

#include "models/paged_response.h"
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
        // Either a plain list or the paged envelope.
        if (auto page = paged::readObjects(r.body))
            list = std::move(page->results);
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
