#pragma once

// The way into a WhatsApp chat from a record: a started conversation opens
// "/whatsapp-chat" at once; otherwise the business's WhatsApp templates are
// loaded behind a loading layer the user cannot dismiss, and the picker and
// the preview take turns until a template is confirmed (the chat opens with
// it), an empty one is chosen (the chat opens without one) or the picker is
// closed (nothing opens). One flow at a time.
//
// The layers are the screens' own: the caller hands them in as `Steps`.

#include "core/controller.h"
#include "core/observable.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class WhatsAppEntryController : public core::Controller {
    Q_OBJECT
public:
    struct Steps {
        // Shows the loading layer and returns what hides it.
        std::function<std::function<void()>()> showLoading;
        // The picker for a contact name: the chosen text, or none.
        std::function<QCoro::Task<std::optional<QString>>(QString contactName)> pickTemplate;
        // The preview of a text: true when confirmed.
        std::function<QCoro::Task<std::optional<bool>>(QString text)> previewTemplate;
    };

    core::Rx<bool> isBusy { false };

    QCoro::Task<> WhatsAppInitialise(qint64 contactId, QString contactName, QString phone, Steps steps);

    // Whether the contact's conversation has started: the held contact
    // detail of that id says so, else the home list's row of that id.
    static bool conversationStarted(qint64 contactId);
};
