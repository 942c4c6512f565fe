// The profile's right column: the record, engagement, allocation, company and deals.

#include "pages/shared/profile/contact_profile_columns.h"

#include "common_widgets/desktop_base/dt_avatar.h"
#include "common_widgets/layout/box_layouts.h"
#include "controller/contact_detail_controller.h"
#include "controller/contact_profile_writes.h"
#include "models/contact/contact_details.h"
#include "pages/shared/profile/contact_edit_drawers_desktop.h"
#include "pages/shared/profile/profile_column_parts.h"
#include "common_widgets/profile/profile_widgets.h"
#include "utils/methods.h"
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

namespace {

// Builds a column of five cards, each a section header followed by rows or, where a list can be
// empty, a hint. Everything shown is read from one ContactDetails while the build function runs,
// and the rows do not follow later changes. The header buttons open drawers and hand them the
// refresh callback. Those handlers run long after the build, so they hold guarded pointers and
// copies, never the details reference.
QWidget* metaRow(const QString& iconName, tokens::Colour accent, const QString& caption, const QString& value,
    const QString& by = {})
{
    auto* w = new QWidget;
    auto* h = box::row(w, QMargins(0, 0, 0, 0), 10);
    QWidget* tile = profile::tile(iconName, 28, 16, accent, profile::tint(accent, 0.12), 7);
    h->addWidget(tile, 0, Qt::AlignTop);
    auto* texts = new QWidget;
    auto* tv = column(texts, 1);
    tv->addWidget(profile::label(caption, 10, 400, tokens::kTextCaptionSlate));
    // An empty value shows as a dash so the row keeps its two lines.
    QLabel* val = profile::label(value.isEmpty() ? QStringLiteral("—") : value, 11, 600);
    profile::wrapWhenLong(val, 180);
    tv->addWidget(val);
    // The third line exists only when there is a name: a blank one would otherwise leave a bare
    // "by ".
    if (!by.trimmed().isEmpty())
        tv->addWidget(profile::label(QStringLiteral("by ") + by.trimmed(), 10, 400, tokens::kDisabledText));
    h->addWidget(texts, 1);
    return w;
}

} // namespace

// Returns the column without a parent, so the caller must place it in a layout or own it. The
// details are needed only during the call, while the controller and context may go away before a
// button is clicked.
QWidget* buildRightSidebar(
    ContactDetailController* controller, const ContactDetails& d, QWidget* context, ProfileRefresh onRefresh)
{
    // The lambdas below capture this guard, which turns null once the controller is deleted,
    // instead of the raw pointer.
    QPointer<ContactDetailController> ctrl(controller);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("rightSidebar"));
    auto* v = column(content);
    QPointer<QWidget> ctx(context);

    auto* record = new QWidget;
    auto* rv = column(record, 10);
    rv->addWidget(sectionHeader(QStringLiteral("fingerprint"), QStringLiteral("Record")));
    if (!d.source.trimmed().isEmpty())
        rv->addWidget(profile::sourcePill(d.source));
    // createdBy and updatedBy can each be absent; an empty name then makes metaRow leave out the
    // "by" line.
    rv->addWidget(metaRow(QStringLiteral("add_circle"), tokens::kPositiveGreen, QStringLiteral("Created"),
        formatDateTimeReadable(d.createdOn), d.createdBy ? d.createdBy->name : QString()));
    rv->addWidget(metaRow(QStringLiteral("history"), tokens::kBrandBlue, QStringLiteral("Updated"),
        formatDateTimeReadable(d.updatedAt), d.updatedBy ? d.updatedBy->name : QString()));
    v->addWidget(profile::sidebarCard(record, 14));

    auto* engagement = new QWidget;
    auto* ev = column(engagement, 10);
    ev->addWidget(sectionHeader(QStringLiteral("timeline"), QStringLiteral("Engagement")));
    // An absent conversation record counts as not started, so this row is shown either way, unlike
    // the call rows below it.
    const bool started = d.isConversationStarted && d.isConversationStarted->whatsapp;
    ev->addWidget(metaRow(QStringLiteral("chat_bubble"), tokens::kWhatsappGreen, QStringLiteral("WhatsApp"),
        started ? QStringLiteral("Started") : QStringLiteral("Not started")));
    if (!d.callStatus.trimmed().isEmpty())
        ev->addWidget(metaRow(QStringLiteral("phone"), tokens::kPositiveGreen, QStringLiteral("Call status"),
            profile::humanize(d.callStatus)));
    // NOT_STARTED is treated like no remark. The test ignores case and outer spaces, so "
    // not_started " is hidden too, while any other remark gets a row.
    if (!d.callRemark.trimmed().isEmpty() && d.callRemark.trimmed().toUpper() != QLatin1String("NOT_STARTED"))
        ev->addWidget(metaRow(QStringLiteral("flag"), tokens::kAccentAmber, QStringLiteral("Call remark"),
            profile::humanize(d.callRemark)));
    if (!d.lastContacted.trimmed().isEmpty())
        ev->addWidget(metaRow(QStringLiteral("schedule"), tokens::kAccentIndigo, QStringLiteral("Last contacted"),
            formatDateDdMmmYyyy(d.lastContacted.trimmed())));
    v->addWidget(profile::sidebarCard(engagement, 14));

    const QList<json::Object> partners = partnerEntries(d);
    auto* allocated = new QWidget;
    auto* av = column(allocated, 10);
    // Copied out so that the button handlers need no access to d, which is a reference and may be
    // gone when they run.
    const qint64 id = d.id;
    // Both guards are tested at the click: with either the context or the controller gone, the
    // button does nothing.
    auto* addPartner
        = smallButton(QStringLiteral("addPartnerButton"), QStringLiteral("+ Add"), [ctrl, id, ctx, onRefresh] {
              if (ctx && ctrl)
                  showAllocateContactToPartnersDrawer(ctrl, id, ctx, onRefresh);
          });
    // The count appears only when there is something to count: three partners give "Allocated to
    // (3)", none gives plain "Allocated to".
    av->addWidget(sectionHeader(QStringLiteral("groups"),
        partners.isEmpty() ? QStringLiteral("Allocated to") : QStringLiteral("Allocated to (%1)").arg(partners.size()),
        addPartner));
    if (partners.isEmpty())
        av->addWidget(
            profile::emptyHint(QStringLiteral("group_off"), QStringLiteral("Not allocated to any partner yet.")));
    for (const json::Object& e : partners)
        av->addWidget(partnerEntry(e));
    v->addWidget(profile::sidebarCard(allocated, 14));

    auto* company = new QWidget;
    auto* cv = column(company, 10);
    // A copy of the optional, which the Edit handler captures by value and passes on when clicked.
    const std::optional<AssociatedCompanyInfo> linked = d.associatedCompanyInfo;
    // One button or the other is made, never both. Dereferencing linked inside the Edit handler is
    // valid because that lambda is created only when a company is present. These drawers take no
    // controller, so only the context is checked.
    auto* companyButton = linked
        ? smallButton(QStringLiteral("editCompanyButton"), QStringLiteral("Edit"),
            [id, linked, ctx, onRefresh] {
                if (ctx)
                    showAssociatedCompanyEditDrawer(id, *linked, ctx, onRefresh);
            })
        : smallButton(QStringLiteral("addCompanyButton"), QStringLiteral("+ Add"), [id, ctx, onRefresh] {
              if (ctx)
                  showAssociatedCompanyAddDrawer(id, ctx, onRefresh);
          });
    cv->addWidget(sectionHeader(QStringLiteral("apartment"), QStringLiteral("Company"), companyButton));
    // The industry serves as the small caption and the company name as the value. Without an
    // industry the caption falls back to "Company".
    if (linked)
        cv->addWidget(metaRow(QStringLiteral("business"), tokens::kLinkedinBlue,
            linked->industry.isEmpty() ? QStringLiteral("Company") : linked->industry, linked->companyName));
    else
        cv->addWidget(profile::emptyHint(QStringLiteral("domain_disabled"), QStringLiteral("No company linked.")));
    v->addWidget(profile::sidebarCard(company, 14));

    auto* deals = new QWidget;
    auto* dv = column(deals, 10);
    auto* addDeal = smallButton(QStringLiteral("addDealButton"), QStringLiteral("+ Add"), [ctrl, id, ctx, onRefresh] {
        if (ctx && ctrl)
            showAssociateDealDrawer(ctrl, id, ctx, onRefresh);
    });
    // Counted the same way as the partners: two deals give "Deals (2)".
    dv->addWidget(sectionHeader(QStringLiteral("handshake"),
        d.associatedDeals.isEmpty() ? QStringLiteral("Deals")
                                    : QStringLiteral("Deals (%1)").arg(d.associatedDeals.size()),
        addDeal));
    if (d.associatedDeals.isEmpty())
        dv->addWidget(profile::emptyHint(QStringLiteral("handshake"), QStringLiteral("No deals associated.")));
    // The stage is the caption above the deal's name, and a deal without a name shows metaRow's
    // dash.
    for (const AssociatedDeal& deal : d.associatedDeals)
        dv->addWidget(
            metaRow(QStringLiteral("paid"), tokens::kAccentViolet, profile::humanize(deal.dealStage), deal.dealName));
    v->addWidget(profile::sidebarCard(deals, 14));
    return content;
}

} // namespace profile
