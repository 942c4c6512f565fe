#include "controller/add_page_note_controller.h"

#include "core/navigator.h"
#include "core/service_locator.h"
#include "service/contact_service.h"
#include "utils/log.h"
#include "utils/toast.h"

#include <QPointer>
#include <QStringList>

QString AddNoteController::associatedButtonLabel() const
{
    QStringList kinds;
    if (!contactIds.isEmpty())
        kinds << QStringLiteral("Contact");
    if (!leadIds.isEmpty())
        kinds << QStringLiteral("Lead");
    if (!dealIds.isEmpty())
        kinds << QStringLiteral("Deal");
    if (!teamIds.isEmpty())
        kinds << QStringLiteral("Team");
    if (!partnerIds.isEmpty())
        kinds << QStringLiteral("Partner");
    return kinds.isEmpty() ? QStringLiteral("Associated with") : kinds.join(QStringLiteral(", "));
}

int AddNoteController::associationCount() const
{
    return int(contactIds.size() + leadIds.size() + dealIds.size() + teamIds.size() + partnerIds.size());
}

bool AddNoteController::isTextNotEmpty() const
{
    return !noteTextController.text().trimmed().isEmpty();
}

NoteAssociations AddNoteController::associations() const
{
    return { contactIds.peek(), leadIds.peek(), dealIds.peek(), teamIds.peek(), partnerIds.peek() };
}

json::Object AddNoteController::buildPayload(qint64 contactId) const
{
    return ContactService::notePayload(contactId, noteTextController.text().trimmed(), associations());
}

QCoro::Task<> AddNoteController::saveNote(qint64 contactId)
{
    if (!isTextNotEmpty() || isSaving.peek())
        co_return;
    QPointer<AddNoteController> self(this);
    isSaving = true;
    // The note itself is the user's text: only its shape is logged.
    qCDebug(lcApp).noquote() << "NOTE PAYLOAD =>"
                             << "contact" << contactId << "associations" << associationCount();

    const ApiResponse r
        = co_await ContactService().addNote(contactId, noteTextController.text().trimmed(), associations());
    if (!self)
        co_return;
    isSaving = false;
    if (r.hasTransportError()) {
        customSnackBar(r.transportError, ToastType::failed);
        co_return;
    }
    if (!r.isOk()) {
        QString message = QStringLiteral("Failed to save note");
        if (const auto reply = json::parseObject(r.body)) {
            const json::Reader reader(*reply, json::Rule::Convert);
            message = reader.string("detail", reader.string("message", message));
        }
        customSnackBar(message, ToastType::failed);
        co_return;
    }
    core::Navigator::instance().back();
}

void AddNoteBinding::dependencies()
{
    core::ServiceLocator::instance().lazyPut<AddNoteController>();
}
