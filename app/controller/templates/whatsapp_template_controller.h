#pragma once

// The business's WhatsApp templates, cached for the whole run: the splash
// warms the cache, the WhatsApp entry flow and the chat's template action
// reload it (forced), the picker's "Retry" asks again unless it is loaded.

#include "core/controller.h"
#include "core/observable.h"
#include "models/whatsapp/whatsapp_message.h"

#include <QCoroTask>

class WhatsAppTemplateController : public core::Controller {
    Q_OBJECT
public:
    core::RxList<WhatsAppTemplate> templates;
    core::Rx<bool> isLoading { false };
    // Why the last load failed; empty once one answered.
    core::Rx<QString> error;
    core::Rx<bool> isLoaded { false }; // the cache holds a successful, non-empty load

    // Does nothing while a load runs, or when loaded and not forced. A
    // non-empty answer replaces the cache; an empty one empties it, and a
    // forced one also marks it not loaded. Nothing is asked while nobody is
    // signed in.
    QCoro::Task<> loadTemplates(bool force = false);

    // Only the name placeholders ({{name}}, {{customer_name}}; any case,
    // blanks inside the braces) by the trimmed name.
    static QString replaceContactName(const QString& text, const QString& name);
};
