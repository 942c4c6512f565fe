#pragma once

// The two sheets of the WhatsApp template step: the picker of the
// business's WhatsApp templates ("Select Template", 60 % of the window) and
// the preview of the chosen text ("Template Preview"). Template bodies are
// stored as the editor's HTML; both sheets show, and the picker returns,
// the plain text a message carries, with the contact's name filled in.

#include "controller/whatsapp/whatsapp_entry_controller.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class WhatsAppTemplateBottomSheet {
public:
    // The chosen template's text (possibly empty); none when the sheet was
    // closed or "Next" was pressed with nothing chosen.
    static QCoro::Task<std::optional<QString>> show(QString contactName);
    // A template body as the picker shows and returns it.
    static QString messageText(const QString& storedBody, const QString& contactName);
};

class WhatsAppTemplatePreviewBottomSheet {
public:
    // true for "Next", false for "Back" or the close icon, none when dismissed.
    static QCoro::Task<std::optional<bool>> show(QString text);
};

namespace whatsapp_entry_ui {

// The entry flow's layers: an undismissable loading layer, the picker and the preview.
WhatsAppEntryController::Steps steps();

} // namespace whatsapp_entry_ui
