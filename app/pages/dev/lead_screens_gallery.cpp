/*
 * Builds a page of buttons beside the application's root view, each opening a lead screen, a lead
 * sheet or the add-leads tab. The tab is laid over the root view by hand, while the screens go
 * through the navigator, so most entries first remove a shown tab. Callbacks given to the tab
 * write what they receive to a record shared by the whole process and to a label on the page.
 * Sheets and the edit form first need a lead, which is loaded when the list is empty.
 */
#include "pages/dev/lead_screens_gallery.h"

#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/styled_box/styled_box.h"
#include "controller/add_leads_callback.h"
#include "controller/leads_controller.h"
#include "core/lifetime.h"
#include "pages/leads/compact/lead_edit_sheets.h"
#include "controller/vendaro_v2/vendaro_v2_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/shared/add_leads/tabs/add_leads_tab.h"
#include "utils/toast.h"
#include "utils/design_tokens.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace lead_screens_gallery {

namespace {

// One record for the whole process: it outlives the gallery, and each callback replaces it as a
// whole.
Received& received()
{
    static Received r;
    return r;
}

// Read when a callback runs, not when it is made, so a switch also affects a tab that is already
// open.
bool& failing()
{
    static bool f = false;
    return f;
}

// The label is held by a QPointer because the callback may outlive it. The coroutine has no
// co_await, so it finishes within the call; with one, the captures would be read after the wait
// and the lambda itself would have to live that long.
AddLeadsCallback recorder(const QString& name, QPointer<QLabel> line)
{
    return [name, line](QList<QVariantMap> contacts) -> QCoro::Task<bool> {
        // Stored before the failure test, so a refused call is recorded too.
        received() = Received { name, contacts };
        QStringList names;
        for (const QVariantMap& c : contacts)
            names.append(c.value(QStringLiteral("name")).toString());
        // Two contacts named Ann and Bo give "onAddContacts got 2: Ann, Bo".
        const QString text = name + QStringLiteral(" got ") + QString::number(contacts.size()) + QStringLiteral(": ")
            + names.join(QStringLiteral(", "));
        if (line)
            line->setText(text);
        if (failing()) {
            customSnackBar(name + QStringLiteral(" refused them"), ToastType::failed);
            co_return false;
        }
        customSnackBar(text, ToastType::success);
        co_return true;
    };
}

// The outreach agent's controller the callback-less screens import into, as its own screen registers it.
void ensureAgent()
{
    // Tested first because this runs on many clicks; a controller that is already registered is
    // kept with its data.
    if (!core::isRegistered<VendaroV2Controller>())
        core::ServiceLocator::instance().put(
            std::make_unique<VendaroV2Controller>(), core::PutOptions { QString(), true });
}

// Replaces a shown tab with a new one. With callbacks the tab reports to the recorders; without
// them the Callbacks struct is passed as it was made. Nothing happens when the frame is not found.
void showTab(QWidget* gallery, bool withCallbacks)
{
    QWidget* frame = rootView(gallery);
    if (!frame)
        return;
    if (QWidget* old = shownTab(gallery))
        old->deleteLater();
    ensureAgent();
    auto* host = styledBox(QStringLiteral("galleryTabHost"),
        QStringLiteral("#galleryTabHost{background:%1;}").arg(tokens::css(tokens::kSurfaceMuted)), frame);
    auto* layout = box::column(host, QMargins(0, 0, 0, 0));
    auto* heading
        = new QLabel(withCallbacks ? QStringLiteral("Add Leads (host callbacks)") : QStringLiteral("Add Leads"), host);
    heading->setStyleSheet(QStringLiteral("font-weight:600;font-size:16px;padding:16px 16px 0 16px;"));
    layout->addWidget(heading);
    AddLeadsTab::Callbacks callbacks;
    if (withCallbacks) {
        QPointer<QLabel> line = gallery->findChild<QLabel*>(QStringLiteral("galleryRecord"));
        callbacks.onAddContacts = recorder(QStringLiteral("onAddContacts"), line);
        callbacks.onAddViaList = recorder(QStringLiteral("onAddViaList"), line);
        callbacks.onImportCsv = recorder(QStringLiteral("onImportCsv"), line);
        callbacks.onAddFromLeads = recorder(QStringLiteral("onAddFromLeads"), line);
    }
    layout->addWidget(new AddLeadsTab(callbacks, host), 1);
    // The host is in no layout, so it is sized to the frame by hand and raised above the root
    // view. An earlier tab is deleted only once control is back in the event loop.
    host->setGeometry(frame->rect());
    host->show();
    host->raise();
    // A pushed screen shows over the tab: the tab steps aside.
    if (auto* routes = frame->findChild<QStackedWidget*>()) {
        // The host is also the context of the connection, which ends when the host is destroyed.
        QPointer<QWidget> guard(host);
        QObject::connect(routes, &QStackedWidget::currentChanged, host, [guard] {
            if (guard)
                guard->deleteLater();
        });
    }
}

// `open` is given the gallery at the click and does not capture it, so the entries can be listed
// before a gallery exists, as entryLabels() does.
struct GalleryEntry {
    QString label;
    std::function<void(QWidget* gallery)> open;
};

// ---- The lead section sheets and the add/edit lead form ----

// The first lead of the signed-in user's list, loaded when none is.
QCoro::Task<std::optional<qint64>> galleryFirstLeadId()
{
    // The controller may be removed during the wait below, so it is held by a QPointer and tested
    // again before its rows are read.
    QPointer<LeadsController> leads(core::findOrPut<LeadsController>());
    if (leads->all.state.rows.peek().isEmpty())
        co_await leads->fetchLeads(true);
    if (!leads || leads->all.state.rows.peek().isEmpty())
        co_return std::nullopt;
    co_return leads->all.state.rows.peek().first().id;
}

using LeadSheetOpener = QWidget* (*)(const LeadDetails&, std::function<void()>);

// Loads the first lead's details, then opens the sheet on them. It ends without a sheet when there
// is no lead, the controller is gone or the details did not arrive; each wait is followed by such
// a test.
QCoro::Task<> galleryOpenLeadSheet(LeadSheetOpener open)
{
    const std::optional<qint64> id = co_await galleryFirstLeadId();
    QPointer<LeadsController> leads(core::find<LeadsController>());
    if (!id || !leads)
        co_return;
    co_await leads->fetchLeadById(*id);
    if (!leads || !leads->leadDetails.peek())
        co_return;
    open(*leads->leadDetails.peek(),
        [] { customSnackBar(QStringLiteral("Saved: the lead reloads"), ToastType::success); });
}

QList<GalleryEntry> leadFormEntries()
{
    // Turns a sheet's static show function into a click action: it removes the tab, then starts
    // the loading task on the gallery's lifetime.
    const auto sheet = [](LeadSheetOpener open) {
        return [open](QWidget* gallery) {
            if (QWidget* tab = shownTab(gallery))
                tab->deleteLater();
            core::lifetimeOf(gallery).start(galleryOpenLeadSheet(open));
        };
    };
    return {
        { QStringLiteral("Sheet: basic information"), sheet(&LeadBasicInfoBottomSheet::show) },
        { QStringLiteral("Sheet: professional details"), sheet(&LeadProfessionalDetailsBottomSheet::show) },
        { QStringLiteral("Sheet: social media"), sheet(&LeadSocialMediaBottomSheet::show) },
        { QStringLiteral("Sheet: engagement"), sheet(&LeadEngagementBottomSheet::show) },
        { QStringLiteral("Sheet: financial information"), sheet(&LeadFinancialInfoBottomSheet::show) },
        { QStringLiteral("Sheet: technologies"), sheet(&LeadTechnologiesBottomSheet::show) },
        { QStringLiteral("Sheet: retail information"), sheet(&LeadRetailInfoBottomSheet::show) },
        { QStringLiteral("Add lead"),
            [](QWidget* gallery) {
                if (QWidget* tab = shownTab(gallery))
                    tab->deleteLater();
                core::Navigator::instance().to(QStringLiteral("/add-new-lead"));
            } },
        { QStringLiteral("Edit lead"),
            [](QWidget* gallery) {
                if (QWidget* tab = shownTab(gallery))
                    tab->deleteLater();
                // The gallery is the context, so the continuation is dropped if the gallery is
                // destroyed during the load. The route is the one "Add lead" uses; the id in the
                // argument makes the difference. Without a lead nothing opens.
                QCoro::connect(galleryFirstLeadId(), gallery, [](std::optional<qint64> id) {
                    if (id)
                        core::Navigator::instance().to(
                            QStringLiteral("/add-new-lead"), QVariantMap { { QStringLiteral("id"), *id } });
                });
            } },
    };
}

// ---- end of the lead form entries ----

QList<GalleryEntry> galleryEntries()
{
    // Makes a click action for a route. The agent's controller is registered before the
    // navigation, so the screen finds it when it is built.
    const auto route = [](const QString& name, QVariant argument = {}) {
        return [name, argument](QWidget* gallery) {
            if (QWidget* tab = shownTab(gallery))
                tab->deleteLater();
            ensureAgent();
            core::Navigator::instance().to(name, argument);
        };
    };
    QList<GalleryEntry> entries {
        { QStringLiteral("Add leads tab"), [](QWidget* g) { showTab(g, false); } },
        { QStringLiteral("Add leads tab with callbacks"), [](QWidget* g) { showTab(g, true); } },
        { QStringLiteral("Select contacts"), route(QStringLiteral("/add-contact-list")) },
        { QStringLiteral("Add via list"), route(QStringLiteral("/add-via-list")) },
        { QStringLiteral("Import CSV"), route(QStringLiteral("/import-csv")) },
        // The compact lead detail of seeded leads, and of one that cannot be loaded.
        { QStringLiteral("Lead detail"),
            route(QStringLiteral("/lead-detail"), QVariantMap { { QStringLiteral("id"), kDetailLead } }) },
        { QStringLiteral("Lead with a deleted company"),
            route(QStringLiteral("/lead-detail"), QVariantMap { { QStringLiteral("id"), kDeletedCompanyLead } }) },
        { QStringLiteral("Lead detail that fails"),
            route(QStringLiteral("/lead-detail"), QVariantMap { { QStringLiteral("id"), kMissingLead } }) },
        { QStringLiteral("Callbacks fail"),
            [](QWidget* g) {
                // Flips the flag first, so the label below shows the new state: from false it
                // becomes true and reads "Callbacks now fail".
                setCallbacksFail(!failing());
                if (auto* line = g->findChild<QLabel*>(QStringLiteral("galleryRecord")))
                    line->setText(
                        failing() ? QStringLiteral("Callbacks now fail") : QStringLiteral("Callbacks now succeed"));
            } },
    };
    entries.append(leadFormEntries());
    return entries;
}

} // namespace

// Returns a reference to the shared record, so the next callback changes what the caller sees;
// take a copy to compare two calls.
const Received& lastReceived()
{
    return received();
}

void setCallbacksFail(bool fail)
{
    failing() = fail;
}

// Finds the frame by the object name that createLeadScreensGallery passes to buildPage; the two
// strings must stay equal.
QWidget* rootView(QWidget* gallery)
{
    return gallery ? gallery->findChild<QWidget*>(QStringLiteral("leadScreensFrame")) : nullptr;
}

// Looks at the frame's direct children only, which is where showTab() puts the host, so the search
// does not go into the application's own widgets.
QWidget* shownTab(QWidget* gallery)
{
    QWidget* frame = rootView(gallery);
    return frame ? frame->findChild<QWidget*>(QStringLiteral("galleryTabHost"), Qt::FindDirectChildrenOnly) : nullptr;
}

QStringList entryLabels()
{
    QStringList out;
    for (const GalleryEntry& e : galleryEntries())
        out.append(e.label);
    return out;
}

} // namespace lead_screens_gallery

// The buttons are needed before the page exists, so they share a heap cell that holds a null
// pointer until buildPage returns. A click finds the gallery through that cell.
QWidget* createLeadScreensGallery(const RootViewBuilder& rootView, QWidget* parent)
{
    auto* holder = new QWidget*(nullptr);
    QList<compact_gallery::Button> buttons;
    for (const auto& entry : lead_screens_gallery::galleryEntries())
        buttons.append({ entry.label, [holder, open = entry.open] {
                            if (*holder)
                                open(*holder);
                        } });
    QWidget* gallery = compact_gallery::buildPage(QStringLiteral("leadScreensGallery"),
        QStringLiteral("Add-leads and compact lead screens (sign in first)"), QStringLiteral("leadScreensFrame"),
        buttons, rootView, parent);
    *holder = gallery;
    // The cell belongs to no object, so it is freed here when the gallery is destroyed.
    QObject::connect(gallery, &QObject::destroyed, [holder] { delete holder; });
    auto* record = new QLabel(gallery);
    record->setObjectName(QStringLiteral("galleryRecord"));
    record->setTextFormat(Qt::PlainText);
    record->setWordWrap(true);
    record->setFixedWidth(220);
    // Finds the button column through its first entry, so this name must follow that entry's
    // label. The record goes in just before the column's last item: with 5 items, at index 4. If
    // the button is not found, the label stays a child of the gallery outside the layout.
    QWidget* first = gallery->findChild<QWidget*>(QStringLiteral("galleryEntry:Add leads tab"));
    if (auto* column = first ? qobject_cast<QVBoxLayout*>(first->parentWidget()->layout()) : nullptr)
        column->insertWidget(column->count() - 1, record);
    return gallery;
}
