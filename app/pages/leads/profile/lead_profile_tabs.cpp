// The Allocation and Activity Log's tabs of the desktop lead profile.

#include "common_widgets/layout/box_layouts.h"
#include "pages/leads/profile/lead_profile_parts.h"

#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop/dt_tap_card.h"
#include "common_widgets/lazy_column/lazy_column.h"
#include "common_widgets/progress/circular_progress.h"
#include "controller/leads_controller.h"
#include "core/lifetime.h"
#include "models/lead/lead_details.h"
#include "pages/shared/profile/contact_edit_drawers_desktop.h"
#include "pages/shared/profile/contact_profile_allocation.h"
#include "pages/shared/profile/contact_profile_columns.h"
#include "common_widgets/profile/profile_widgets.h"
#include "utils/toast.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <limits>

namespace lead_profile {

namespace {

// Returns an empty string when the value is missing in practice, including a field that arrives as
// the text "null", so callers can test isEmpty() alone. Trimming comes first, so " null " is
// dropped too; the comparison is case-sensitive, so "NULL" stays.
QString leadEntryText(const json::Object& o, std::string_view key)
{
    const QString t = profile::stringOf(o, key).trimmed();
    return t == u"null" ? QString() : t;
}

// A partner row of the picker, read as tolerantly as the partner lists differ.
PartnerPickerRow leadPickerRow(const json::Object& o)
{
    PartnerPickerRow row;
    const json::Reader r(o, json::Rule::Convert);
    row.id = r.integer("id");
    // Returns the first non-blank text among the key pairs, in the order given. An empty inner key
    // reads the outer value itself; otherwise the outer value must be an object that holds the
    // inner key, or the pair is passed over. With "user_name" blank, no "name" and "user" as
    // {"name": "Ann"}, the result is "Ann".
    const auto firstOf = [&o](std::initializer_list<std::pair<std::string_view, std::string_view>> keys) {
        for (const auto& [outer, inner] : keys) {
            const json::Value* v = o.if_contains(outer);
            if (v && !inner.empty())
                v = v->is_object() ? v->as_object().if_contains(inner) : nullptr;
            if (v && !v->is_null()) {
                const QString t = json::displayText(*v).trimmed();
                if (!t.isEmpty())
                    return t;
            }
        }
        return QString();
    };
    // Flat keys stand before nested ones, so a row carrying both is named by the flat one. If no
    // key matches, the text stays empty and the row is still returned.
    row.name = firstOf({ { "user_name", {} }, { "name", {} }, { "user", "name" }, { "user", "full_name" } });
    row.business = firstOf({ { "business_name", {} }, { "business", "business_name" }, { "company_name", {} } });
    return row;
}

QPushButton* leadToolButton(const QString& objectName, const QString& text, QRgb colour)
{
    auto* b = new QPushButton(text);
    b->setObjectName(objectName);
    b->setCursor(Qt::PointingHandCursor);
    // The five arguments are the text colour, the border, the checked fill and border (%3 is used
    // twice), the disabled text and the disabled border. The checked look matters for the Select
    // button alone, since the other two tools are not made checkable.
    b->setStyleSheet(QStringLiteral("QPushButton{color:%1;background:white;border:1px solid %2;border-radius:8px;"
                                    "padding:5px 12px;font-size:12px;font-weight:600;}"
                                    "QPushButton:checked{background:%3;color:white;border-color:%3;}"
                                    "QPushButton:disabled{color:%4;border-color:%5;}")
                         .arg(tokens::css(colour), tokens::css(tokens::kSlateBorder), tokens::css(tokens::kBrandBlue),
                             tokens::css(tokens::kDisabledText), tokens::css(tokens::kBorderGrey)));
    return b;
}

// The tab's state: the selection for unassigning lives as long as the tab.
class LeadAllocationTab : public QWidget {
public:
    // Builds the fixed toolbar and an empty list, then leaves everything that varies to refill(),
    // which must come last because it touches the buttons, the counter and the row layout created
    // here. The allocations are taken from the lead once; later changes reach the screen through
    // the refresh callback, not by editing them in place.
    LeadAllocationTab(
        LeadsController* controller, const LeadDetails& lead, QWidget* context, std::function<void()> refresh)
        : m_controller(controller)
        , m_leadId(lead.id)
        , m_entries(partnerObjects(lead))
        , m_context(context)
        , m_refresh(std::move(refresh))
    {
        setObjectName(QStringLiteral("allocationBody"));
        auto* v = profile::column(this, 0);
        auto* bar = new QWidget;
        bar->setObjectName(QStringLiteral("allocationToolbar"));
        auto* h = box::row(bar, { 20, 14, 20, 0 }, 8);
        h->addStretch(1);
        m_count = profile::label(QString(), 12, 600, tokens::kTextSecondarySlate);
        m_count->setObjectName(QStringLiteral("selectedCount"));
        h->addWidget(m_count);
        m_unassign
            = leadToolButton(QStringLiteral("unassignPartnersButton"), QStringLiteral("Unassign"), tokens::kDangerRed);
        // The removal is a coroutine, so the click returns at its first suspension and the window
        // stays responsive while the request runs.
        connect(m_unassign, &QPushButton::clicked, this, [this] { m_lifetime.start(unassignSelected()); });
        h->addWidget(m_unassign);
        m_assign
            = leadToolButton(QStringLiteral("assignPartnersButton"), QStringLiteral("+ Assign"), tokens::kBrandBlue);
        m_assign->setToolTip(QStringLiteral("Allocate Lead To Partners"));
        connect(m_assign, &QPushButton::clicked, this, [this] { openPicker(); });
        h->addWidget(m_assign);
        m_select = leadToolButton(
            QStringLiteral("selectPartnersButton"), QStringLiteral("Select"), tokens::kTextSecondarySlate);
        m_select->setCheckable(true);
        m_select->setToolTip(QStringLiteral("Select partners to unassign"));
        // toggled also fires when code calls setChecked() with a new state, so the end of a
        // removal passes through here as well. Leaving selection mode drops the ticks, so entering
        // it again starts from none.
        connect(m_select, &QPushButton::toggled, this, [this](bool on) {
            m_selecting = on;
            if (!on)
                m_ticked.clear();
            refill();
        });
        h->addWidget(m_select);
        v->addWidget(bar);
        m_list = new QWidget;
        m_rows = profile::column(m_list, 10, 20);
        v->addWidget(profile::profileScrollArea(m_list), 1);
        refill();
    }

    // Redraws the toolbar and the cards from m_entries, m_selecting, m_ticked and m_busy. Nothing
    // else updates them, so a change to any of these fields has to be followed by a call here.
    void refill()
    {
        while (QLayoutItem* item = m_rows->takeAt(0)) {
            // A card may be running its tap: it goes once that has returned.
            if (QWidget* w = item->widget()) {
                // Hiding and unparenting take the card off the list at once, while deleteLater()
                // keeps the object alive until control is back in the event loop. Deleting it
                // directly would destroy the callback that is still executing when a tap caused
                // this refill.
                w->hide();
                w->setParent(nullptr);
                w->deleteLater();
            }
            // The layout item belongs to the caller after takeAt() and is separate from the
            // widget. The trailing stretch has no widget, so this is all that gets freed for it.
            delete item;
        }
        m_select->setEnabled(!m_entries.isEmpty() && !m_busy);
        m_assign->setEnabled(!m_busy);
        // The counter and Unassign share this condition: both stay hidden in selection mode until
        // a first card is ticked.
        const bool some = m_selecting && !m_ticked.isEmpty();
        m_count->setVisible(some);
        m_count->setText(QStringLiteral("%1 selected").arg(m_ticked.size()));
        m_unassign->setVisible(some);
        m_unassign->setEnabled(!m_busy);
        if (m_entries.isEmpty()) {
            m_rows->addWidget(
                profile::placeholderTab(QStringLiteral("people"), QStringLiteral("No allocations yet")), 1);
            return;
        }
        for (const json::Object& e : m_entries) {
            const qint64 id = allocation_tab::partnerIdOf(e);
            // The card gets the id by value, because the callback runs long after the loop
            // variable is gone. Its selected look is fixed at construction, which is why a tap
            // ends in a full refill instead of a change to the card.
            m_rows->addWidget(partnerEntry(e, m_selecting, m_ticked.contains(id), [this, id] {
                if (!m_selecting || m_busy)
                    return;
                // removeOne() reports whether the id was there, so one call both unticks and
                // decides whether to append. That keeps ids unique and in tap order: with 7, 3
                // ticked, tapping 7 leaves 3, and tapping it again gives 3, 7.
                if (!m_ticked.removeOne(id))
                    m_ticked.append(id);
                refill();
            }));
        }
        // Takes up the spare height below the cards, so a short list keeps to the top instead of
        // spreading out.
        m_rows->addStretch(1);
    }

private:
    void openPicker()
    {
        // The picker's callbacks capture this guarded pointer and the lead id rather than the tab,
        // so they do not depend on the tab still existing. With the controller gone, fetching
        // yields an empty page and assigning reports false.
        QPointer<LeadsController> ctrl(m_controller);
        const qint64 leadId = m_leadId;
        PartnerPickerOptions o;
        o.title = QStringLiteral("Allocate Lead To Partners");
        o.searchHint = QStringLiteral("Search partners...");
        o.fetch = [ctrl](int page, QString query) -> QCoro::Task<PickerPage<PartnerPickerRow>> {
            if (!ctrl)
                co_return {};
            co_return partnerPickerPage(co_await ctrl->fetchPartners(page, query), leadPickerRow);
        };
        o.assign = [ctrl, leadId](QList<qint64> ids) -> QCoro::Task<bool> {
            if (!ctrl)
                co_return false;
            co_return co_await ctrl->assignPartnersToLead(leadId, ids);
        };
        // The drawer opens over the context widget while that exists, and over the tab itself
        // otherwise. The refresh callback goes along so the drawer can have the lead reloaded.
        showPartnerPickerDrawer(std::move(o), m_context ? m_context.data() : this, m_refresh);
    }

    // One removal after the other, in the order ticked; only the removals the
    // server confirmed are counted, the others are named and stay ticked.
    QCoro::Task<> unassignSelected()
    {
        if (m_ticked.isEmpty()) {
            customSnackBar(QStringLiteral("Please select at least one partner to unassign"), ToastType::failed);
            co_return;
        }
        // Also stops a second run from starting while one is waiting for its answer.
        if (m_busy || !m_controller)
            co_return;
        // Whatever is needed after the wait is copied into locals, which live in the coroutine.
        // The tab can be destroyed meanwhile, and its members with it.
        QPointer<LeadAllocationTab> self(this);
        QPointer<LeadsController> ctrl(m_controller);
        const QList<qint64> ids = m_ticked;
        const qint64 leadId = m_leadId;
        const std::function<void()> refresh = m_refresh;
        // Set before the refill so that the redraw disables the three buttons; taps on cards are
        // ignored through the same flag. The selection therefore cannot change until the answer is
        // in.
        m_busy = true;
        refill();
        // Names are collected up front for the report, which has to name partners by id. An entry
        // without any name appears as a dash.
        QMap<qint64, QString> names;
        for (const json::Object& e : m_entries)
            names.insert(allocation_tab::partnerIdOf(e), partnerEntryName(e));
        const LeadsController::PartnerRemoval outcome = co_await ctrl->unassignPartnersFromLead(leadId, ids);
        // From here on members may be used again. If the tab has gone, the message and the refresh
        // are both skipped.
        if (!self)
            co_return;
        // A single refusal is enough to give the message its failed look, even when other partners
        // were removed.
        customSnackBar(outcome.report(names), outcome.failed.isEmpty() ? ToastType::success : ToastType::failed);
        m_busy = false;
        // This must precede setChecked(), which can run the toggled handler. With 4, 9 and 12
        // ticked and 9 refused, only 9 stays ticked, selection mode stays on and the button keeps
        // its state.
        m_ticked = outcome.failed;
        m_selecting = !m_ticked.isEmpty();
        m_select->setChecked(m_selecting);
        // Needed even after setChecked(), which emits nothing when the state is unchanged, as
        // after a partial failure. Without it the buttons would stay disabled and the old ticks
        // would remain on screen.
        refill();
        // Nothing removed, nothing to show again: the refused stay ticked for another try.
        if (refresh && !outcome.removed.isEmpty())
            refresh();
    }

    QPointer<LeadsController> m_controller;
    qint64 m_leadId;
    // As read from the lead at construction and not altered afterwards, so a removed partner's
    // card remains until a tab is built from a newer record.
    QList<json::Object> m_entries;
    QPointer<QWidget> m_context;
    std::function<void()> m_refresh;
    QList<qint64> m_ticked; // in the order ticked
    // Follows the checked state of m_select.
    bool m_selecting = false;
    // True from the start of a removal until its outcome has been reported.
    bool m_busy = false;
    QLabel* m_count = nullptr;
    QPushButton* m_unassign = nullptr;
    QPushButton* m_assign = nullptr;
    QPushButton* m_select = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_rows = nullptr;
    // Declared last, so it is destroyed before the members that the work started through it uses.
    core::Lifetime m_lifetime { this };
};

} // namespace

// Falls back from the partner's name to the business name and then to a dash, so the result is
// never empty and the initials circle and the report have something to show.
QString partnerEntryName(const json::Object& e)
{
    QString name = leadEntryText(e, "partner_name");
    if (name.isEmpty())
        name = leadEntryText(e, "business_name");
    return name.isEmpty() ? QStringLiteral("—") : name;
}

QWidget* partnerEntry(const json::Object& e, bool selectable, bool selected, std::function<void()> onTap)
{
    const QString business = leadEntryText(e, "business_name");
    const QString name = partnerEntryName(e);
    DtCardLook look = profile::mutedLook(selected ? tokens::kBrandBlue : tokens::kBorderGrey);
    look.borderWidth = selected ? 2 : 1;
    // Outside selection mode the card gets an empty callback, so the caller may pass one
    // regardless of the mode.
    auto* card = new DtTapCard(look, selectable ? std::move(onTap) : std::function<void()>());
    card->setObjectName(QStringLiteral("partnerEntry"));
    card->setProperty("partnerId", allocation_tab::partnerIdOf(e));
    card->setProperty("selected", selected);
    auto* v = box::column(card, { 14, 14, 14, 14 }, 12);
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    if (selectable)
        top->addWidget(
            profile::icon(selected ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked"), 20,
                selected ? tokens::kBrandBlue : tokens::kSlateBorder),
            0, Qt::AlignVCenter);
    top->addWidget(profile::initialsCircle(profile::initials(name), 34, kBlueFrom, kBlueTo), 0, Qt::AlignTop);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    QLabel* title = profile::label(name, 14, 700);
    title->setObjectName(QStringLiteral("partnerName"));
    profile::wrapWhenLong(title, 200);
    names->addWidget(title);
    // When the title already fell back to the business name, the second line would repeat it, so
    // it is left out.
    if (!business.isEmpty() && business != name) {
        QLabel* sub = profile::label(business, 11, 400, tokens::kTextCaptionSlate);
        sub->setObjectName(QStringLiteral("partnerBusiness"));
        names->addWidget(sub);
    }
    top->addLayout(names, 1);
    const QString status = leadEntryText(e, "status");
    if (!status.isEmpty()) {
        const tokens::Colour colour = allocation_tab::statusColor(status);
        DtCardLook pillLook;
        pillLook.fill = profile::tint(colour, 0.12);
        pillLook.radius = 8;
        QLabel* pill = profile::boxedLabel(status.toUpper(), 10, 700, colour, pillLook, QMargins(8, 2, 8, 2));
        pill->setObjectName(QStringLiteral("partnerStatus"));
        // QColor::name() gives the "#rrggbb" form, so alpha is not part of this property.
        pill->setProperty("statusColor", QColor::fromRgba(colour).name());
        top->addWidget(pill, 0, Qt::AlignTop);
    }
    v->addLayout(top);
    v->addWidget(profile::twoColGrid({
        fieldRowWith(
            QStringLiteral("mail_outline"), QStringLiteral("Email"), emailLink(leadEntryText(e, "partner_email"))),
        fieldRowWith(QStringLiteral("phone"), QStringLiteral("Phone"), phoneLink(leadEntryText(e, "partner_phone"))),
        fieldRow(QStringLiteral("event"), QStringLiteral("Assigned at"),
            profile::shortDate(profile::stringOf(e, "assigned_at"))),
    }));
    return card;
}

QWidget* buildAllocationBody(
    LeadsController* controller, const LeadDetails& lead, QWidget* context, std::function<void()> refresh)
{
    // Created without a parent: the caller has to place it in a layout or otherwise take
    // ownership.
    return new LeadAllocationTab(controller, lead, context, std::move(refresh));
}

// Empties the layout and fills it with one of three states, so it can be called again whenever the
// logs change. Loading is tested first, so the spinner replaces entries that are already held.
void fillLogs(QVBoxLayout* into, const LogsView& logs)
{
    while (QLayoutItem* item = into->takeAt(0)) {
        // Deletes at once, so this must not be called from inside a handler of a widget in this
        // layout. For a stretch the widget is null, and deleting null does nothing.
        delete item->widget();
        delete item;
    }
    if (logs.loading) {
        auto* spinner = new CircularProgress(36);
        spinner->setObjectName(QStringLiteral("logsSpinner"));
        into->addStretch(1);
        into->addWidget(spinner, 0, Qt::AlignHCenter);
        into->addStretch(1);
        return;
    }
    if (!logs.logs || logs.logs->logs.isEmpty()) {
        into->addWidget(profile::placeholderTab(QStringLiteral("history"), QStringLiteral("No activity logs yet")), 1);
        return;
    }
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("leadLogs"));
    auto* v = profile::column(list, 0, 20);
    // Built a screenful at a time as it scrolls into view.
    auto* rows = new LazyColumn(list);
    rows->column()->setSpacing(12);
    v->addWidget(rows);
    v->addStretch(1);
    into->addWidget(profile::profileScrollArea(list), 1);
    // The callback keeps its own copy of the entries, because rows are built later, while
    // scrolling, when the LogsView passed in may be gone. Count and entries come from the same
    // list, so every index below that count is valid.
    rows->reset(int(logs.logs->logs.size()), [entries = logs.logs->logs](int i, QVBoxLayout* column) {
        const LeadLog& log = entries.at(i);
        column->addWidget(profile::activityRow(log.performedBy.name, log.action, log.timestamp, kBlueFrom, kBlueTo));
    });
}

} // namespace lead_profile
