// The profile's Allocation tab: the partners the contact is allocated to.

#include "pages/contacts/profile/contact_profile_columns.h"

#include "common_widgets/desktop/dt_avatar.h"
#include "controller/contact_detail_controller.h"
#include "controller/contact_profile_writes.h"
#include "models/contact/contact_details.h"
#include "pages/contacts/profile/contact_edit_drawers_desktop.h"
#include "pages/contacts/profile/profile_column_parts.h"
#include "pages/contacts/profile/profile_widgets.h"
#include "utils/link_launcher.h"
#include "utils/toast.h"

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace profile {

// Works on a snapshot: the contact id is copied into each button's callback, since d is a
// reference that need not outlive this call. Nothing here edits the cards after a change; that is
// left to onRefresh, which the drawer and each Unassign button receive.
QWidget* buildAllocationBody(
    ContactDetailController* controller, const ContactDetails& d, QWidget* context, ProfileRefresh onRefresh)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("allocationBody"));
    auto* v = column(content, 12, 20);
    // The QPointer turns null once the context widget is destroyed, so a late click does nothing.
    QPointer<QWidget> ctx(context);
    const qint64 id = d.id;
    v->addWidget(sectionHeader(QStringLiteral("groups"), QStringLiteral("Partner Allocation"),
        smallButton(QStringLiteral("allocateButton"), QStringLiteral("+ Allocate"), [ctx, id, onRefresh] {
            if (ctx)
                showAllocateContactToPartnersDrawer(id, ctx, onRefresh);
        })));
    const QList<json::Object> entries = partnerEntries(d);
    if (entries.isEmpty())
        v->addWidget(
            emptyHint(QStringLiteral("group_off"), QStringLiteral("This contact is not allocated to any partner.")));
    QPointer<ContactDetailController> ctrl(controller);
    for (const json::Object& e : entries) {
        auto* card = new QWidget;
        auto* cv = column(card, 8);
        cv->addWidget(partnerEntry(e));
        // The fallback depends on the key being absent, not on its value: an entry with both keys
        // uses "partner_id".
        const json::Value* pid = e.if_contains("partner_id");
        if (!pid)
            pid = e.if_contains("partner");
        // Only an integer id gets an Unassign button: 42 does, the string "42" leaves the card
        // read-only.
        if (pid && pid->is_int64()) {
            const qint64 partnerId = pid->as_int64();
            auto* remove = smallButton(
                QStringLiteral("unassignButton"), QStringLiteral("Unassign"), [ctrl, ctx, id, partnerId, onRefresh] {
                    if (!ctrl || !ctx)
                        return;
                    // With ctx as context the callback is dropped if that widget dies first. The
                    // bool result is ignored, so a failed call refreshes too.
                    QCoro::connect(ctrl->unassignPartnerFromContact(id, partnerId), ctx.data(),
                        [onRefresh](bool) { onRefresh(); });
                });
            cv->addWidget(remove, 0, Qt::AlignRight);
        }
        v->addWidget(sidebarCard(card, 14));
    }
    v->addStretch(1);
    return scrolling(content);
}

} // namespace profile
