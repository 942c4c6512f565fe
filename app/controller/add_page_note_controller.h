#pragma once

// The note editor (/add-note-page): the note text, the records it is
// associated with in five kinds, and the save. The pickers of the page fill
// the id, name and option lists; the page's SAVE calls `saveNote` with the
// contact it was opened for. A saved note goes to the server; the page
// closes only when the server took it.

#include "core/text_editing_controller.h"
#include "core/controller.h"
#include "core/observable.h"
#include "service/contact_service.h"
#include "utils/json.h"

#include <QCoroTask>

class AddNoteController : public core::Controller {
    Q_OBJECT
public:
    TextEditingController noteTextController;
    core::Rx<bool> isSaving { false };

    core::RxList<qint64> contactIds;
    core::RxList<qint64> leadIds;
    core::RxList<qint64> dealIds;
    core::RxList<qint64> teamIds;
    core::RxList<qint64> partnerIds;

    core::RxList<QString> contactNames;
    core::RxList<QString> leadNames;
    core::RxList<QString> dealNames;
    core::RxList<QString> teamNames;
    core::RxList<QString> partnerNames;

    // The first page of each kind's candidates, cached by the pickers.
    core::RxList<json::Object> contactOptions;
    core::RxList<json::Object> leadOptions;
    core::RxList<json::Object> dealOptions;
    core::RxList<json::Object> teamOptions;
    core::RxList<json::Object> partnerOptions;

    // "Contact", "Lead", "Deal", "Team", "Partner" for the kinds with a
    // selection, joined by ", "; "Associated with" when none has one.
    QString associatedButtonLabel() const;
    int associationCount() const;
    bool isTextNotEmpty() const;

    // Sends the note (nothing for a blank one); on success closes the page,
    // on failure shows a failure toast and leaves the page open.
    QCoro::Task<> saveNote(qint64 contactId);

    // note (trimmed), contact_id, then the five association lists (always sent).
    json::Object buildPayload(qint64 contactId) const;
    NoteAssociations associations() const;
};

// Registers AddNoteController lazily when /add-note-page is entered.
class AddNoteBinding {
public:
    static void dependencies();
};
