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
#include "service/service_result.h"

#include <QCoroTask>

// The five kinds of record a note can be associated with.
enum class NoteKind { contacts, leads, deals, teams, partners };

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

    // One page of a kind's candidates for its picker (pages from 1, 20 a
    // page, the search trimmed): the rows, none on any status but 200. The
    // first unfiltered page replaces the kept rows, any other adds to them.
    QCoro::Task<Result<QList<json::Object>>> loadOptions(NoteKind kind, qint64 page, QString search);
    // The kind's selection becomes `ids`, each named from the kept rows (a
    // row no longer kept keeps the name it had), one name per id.
    void confirm(NoteKind kind, const QList<qint64>& ids);
    // Drops the i-th selected record of the kind, its id and its name.
    void removeAt(NoteKind kind, qsizetype index);

    core::RxList<qint64>& idsOf(NoteKind kind);
    core::RxList<QString>& namesOf(NoteKind kind);
    core::RxList<json::Object>& optionsOf(NoteKind kind);
    // The picker's label of a row and the chip's name of a selected row.
    static QString rowLabel(NoteKind kind, const json::Object& row);
    static QString selectedName(NoteKind kind, const json::Object& row);
    static QString optionsUrl(NoteKind kind, qint64 page, const QString& search);
    NoteAssociations associations() const;
};

// Registers AddNoteController lazily when /add-note-page is entered.
class AddNoteBinding {
public:
    static void dependencies();
};
