// The Allocation and Activity Logs tabs of the compact lead detail, and the
// log bubble the overview's recent activities share.

#include "pages/leads/compact/lead_tabs.h"

#include "common_widgets/base_extenstions/app_html_view.h"
#include "common_widgets/bottom_sheet/unified_picker_bottom_sheet.h"
#include "common_widgets/desktop/dt_tap_card.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/styled_button/styled_button.h"
#include "controller/leads_controller.h"
#include "core/lifetime.h"
#include "models/lead/lead_details.h"
#include "models/lead/lead_logs_response.h"
#include "pages/shared/profile/contact_profile_allocation.h"
#include "pages/shared/records/compact_log_rows.h"
#include "pages/shared/records/compact_record_associations.h"
#include "pages/shared/records/compact_record_logs.h"
#include "pages/shared/records/compact_record_parts.h"
#include "utils/activity_log.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/methods.h"
#include "utils/shared_pref.h"
#include "utils/toast.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <array>

namespace compact_lead {

namespace {

constexpr tokens::Colour kLeadTabMuted = tokens::kSecondaryGrey;
constexpr tokens::Colour kLeadTabDark = tokens::kTextOnSurface;
constexpr tokens::Colour kLeadTabDivider = tokens::kBorderGrey;
constexpr tokens::Colour kLeadTabBlue = tokens::kBrandBlue;
constexpr tokens::Colour kLeadTabRed = tokens::kDeleteRed;

// Red, blue, green, orange, purple, teal, pink, indigo by the name's first code unit.
QRgb leadAvatarColour(const QString& name)
{
    static constexpr std::array<tokens::Colour, 8> kPalette { tokens::kMaterialRed, tokens::kBrandBlue,
        tokens::kMaterialGreen, tokens::kMaterialOrange, tokens::kMaterialPurple, tokens::kMaterialTeal,
        tokens::kMaterialPink, tokens::kMaterialIndigo };
    // An empty name has no at(0) to read, so it takes the first entry. 'A' is 65 and 'a' is 97;
    // both leave 1 modulo 8, so either letter gives the second colour, blue.
    return name.isEmpty() ? kPalette[0] : kPalette[name.at(0).unicode() % 8];
}

// The nearest scroll area around `inside` glides to its end.
void leadScrollToEnd(QWidget* inside)
{
    // The walk begins at the widget itself and climbs through its parents. Without a scroll area
    // on the way nothing happens.
    for (QWidget* w = inside; w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            QScrollBar* bar = area->verticalScrollBar();
            // The scroll bar is target and parent at once, so the animation cannot outlive what it
            // moves. No start value is set, so the glide begins wherever the bar stands.
            auto* glide = new QPropertyAnimation(bar, "value", bar);
            glide->setDuration(300);
            glide->setEasingCurve(QEasingCurve::OutCubic);
            // The maximum is read once, at the call. Rows that are laid out later do not move the
            // target, so call this after the content has its size.
            glide->setEndValue(bar->maximum());
            glide->start(QAbstractAnimation::DeleteWhenStopped);
            return;
        }
}

// A missing key and a JSON null both come back as an empty string. Callers need only test
// isEmpty() to choose between "N/A" and leaving the row out.
QString assignmentText(const json::Object& o, std::string_view key)
{
    const json::Value* v = o.if_contains(key);
    if (!v || v->is_null())
        return {};
    return json::displayText(*v);
}

// What a tab shows without entries: a grey icon over a centred muted line,
// named `name`, `spacing` apart within `margins`.
QWidget* leadEmptyNotice(
    const char* name, const QString& icon, int iconSize, const QString& text, int spacing, const QMargins& margins)
{
    // Starts without a parent; the caller has to add it to a layout, which then gives it an owner.
    auto* notice = new QWidget;
    notice->setObjectName(QString::fromLatin1(name));
    auto* column = compact_record::column(notice, spacing);
    column->setContentsMargins(margins);
    column->addWidget(profile::icon(icon, iconSize, tokens::kDisabledGrey), 0, Qt::AlignHCenter);
    QLabel* line = profile::label(text, 14, 500, kLeadTabMuted);
    line->setAlignment(Qt::AlignCenter);
    column->addWidget(line);
    return notice;
}

// The label column is fixed at 120 so the values of stacked rows line up, and the value takes the
// remaining width. The label is also kept as a property, which identifies a row without looking
// into its children.
QWidget* leadInfoRow(const QString& label, QWidget* value)
{
    auto* w = new QWidget;
    w->setProperty("infoLabel", label);
    auto* h = box::row(w, { 0, 0, 0, 6 }, 8);
    QLabel* l = profile::label(label, 13, 500, tokens::kCaptionGrey);
    l->setFixedWidth(120);
    h->addWidget(l, 0, Qt::AlignTop);
    h->addWidget(value, 1, Qt::AlignTop);
    return w;
}

QWidget* leadInfoText(const QString& label, const QString& value)
{
    QLabel* v = profile::label(value, 13, 500, tokens::kTextNearBlack);
    v->setObjectName(QStringLiteral("infoValue"));
    v->setWordWrap(true);
    return leadInfoRow(label, v);
}

// The text has the full colour and the fill is the same colour at 12 percent, so one colour
// argument settles the whole look.
QWidget* leadInfoBadge(const QString& label, const QString& value, const QColor& colour)
{
    DtCardLook look;
    look.fill = profile::tint(colour.rgba(), 0.12);
    look.radius = 4;
    QLabel* badge = profile::boxedLabel(value, 12, 600, tokens::Colour { colour.rgba() }, look, QMargins(8, 2, 8, 2));
    badge->setObjectName(QStringLiteral("infoBadge"));
    badge->setProperty("badgeColor", colour.name());
    // The row stretches its value widget over the free width. The holder takes that stretch and
    // its trailing spacer absorbs it, so the badge stays as wide as its text.
    auto* holder = new QWidget;
    auto* h = box::row(holder, { 0, 0, 0, 0 });
    h->addWidget(badge);
    h->addStretch(1);
    return leadInfoRow(label, holder);
}

// The card keeps no selection state of its own: selectionMode and selected are drawn once, and a
// change of either needs a new card, which refill() builds.
QWidget* leadAssignmentCard(
    const json::Object& e, LeadsController* controller, bool selectionMode, bool selected, std::function<void()> onTap)
{
    DtCardLook look;
    look.fill = Qt::white;
    look.radius = 12;
    look.border = QColor::fromRgba(selected ? kLeadTabBlue : kLeadTabDivider);
    look.borderWidth = selected ? 2 : 1;
    // The tap handler is installed in both modes; the handler itself decides whether a tap counts.
    auto* card = new DtTapCard(look, std::move(onTap));
    card->setObjectName(QStringLiteral("partnerAssignmentCard"));
    card->setProperty("partnerId", allocation_tab::partnerIdOf(e));
    card->setProperty("selected", selected);
    auto* v = compact_record::column(card, 8, 14);
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    if (selectionMode) {
        QLabel* mark
            = profile::icon(selected ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked"), 22,
                selected ? kLeadTabBlue : tokens::kNeutralGrey);
        mark->setObjectName(QStringLiteral("selectionMark"));
        top->addWidget(mark, 0, Qt::AlignTop);
    }
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    QLabel* title = profile::label(assignmentPartnerName(e), 16, 600, kLeadTabDark);
    title->setObjectName(QStringLiteral("assignmentPartnerName"));
    title->setWordWrap(true);
    names->addWidget(title);
    // There are three outcomes: no line when the key is missing or null, "Assigned: N/A" when the
    // value is there but its text is empty, and the formatted time otherwise.
    if (e.contains("assigned_at") && !e.at("assigned_at").is_null()) {
        const QString at = assignmentText(e, "assigned_at");
        QLabel* when = profile::label(
            QStringLiteral("Assigned: ") + (at.isEmpty() ? QStringLiteral("N/A") : formatDateTimeReadable(at)), 12, 400,
            kLeadTabMuted);
        when->setObjectName(QStringLiteral("assignedAt"));
        names->addWidget(when);
    }
    top->addLayout(names, 1);
    v->addLayout(top);
    v->addWidget(profile::rule(kLeadTabDivider));
    const QString status = assignmentText(e, "status");
    // The fallback is chosen before formatting, so the badge's text and its colour are both
    // derived from the same "N/A". The stage below works the same way, with label and colour taken
    // from the controller.
    const QString shownStatus = status.isEmpty() ? QStringLiteral("N/A") : status;
    v->addWidget(leadInfoBadge(QStringLiteral("Status"), formatStatus(shownStatus), getStatusColor(shownStatus)));
    const QString stage = assignmentText(e, "lead_stage");
    const QString shownStage = stage.isEmpty() ? QStringLiteral("N/A") : stage;
    v->addWidget(leadInfoBadge(
        QStringLiteral("Lead Stage"), controller->getStageLabel(shownStage), controller->getStageColor(shownStage)));
    // The three flags keep their rows even without a value, since assignmentFlag() answers "N/A".
    // Reason and remark, further down, are left out when they have no text.
    v->addWidget(leadInfoText(QStringLiteral("Viewed"), assignmentFlag(e, "viewed")));
    v->addWidget(leadInfoText(QStringLiteral("Interested"), assignmentFlag(e, "interested")));
    v->addWidget(leadInfoText(QStringLiteral("Not Interested"), assignmentFlag(e, "not_interested")));
    for (const auto& [key, label] : { std::pair { "reason", "Reason" }, std::pair { "remark", "Remark" } }) {
        const QString text = assignmentText(e, key);
        if (!text.isEmpty())
            v->addWidget(leadInfoText(QString::fromLatin1(label), text));
    }
    return card;
}

// Makes one of two kinds of button. With an icon name it is a fixed 36 by 36 square with a glyph
// laid over it; without one it is a plain text button that sizes itself.
QPushButton* leadToolbarButton(const QString& text, const QString& iconName, tokens::Colour colour, const char* name)
{
    auto* b = new QPushButton(text);
    b->setObjectName(QString::fromLatin1(name));
    b->setCursor(Qt::PointingHandCursor);
    b->setFlat(true);
    if (!iconName.isEmpty()) {
        QLabel* glyph = profile::icon(iconName, 22, colour, b);
        // The glyph covers the whole button, so without this attribute the label would receive the
        // mouse events before the button does.
        glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
        glyph->setAlignment(Qt::AlignCenter);
        // The allocation tab looks the glyph up by this name to recolour it when selection mode
        // changes.
        glyph->setObjectName(QStringLiteral("toolbarGlyph"));
        b->setFixedSize(36, 36);
        glyph->setGeometry(0, 0, 36, 36);
    }
    // The checked background shows only on a button that the caller makes checkable.
    b->setStyleSheet(
        QStringLiteral("QPushButton{border:none;border-radius:8px;color:%1;font-size:13px;"
                       "font-weight:600;padding:4px 8px;}QPushButton:checked{background:%2;}")
            .arg(QColor::fromRgba(colour).name(), profile::tint(kLeadTabBlue, 0.12).name(QColor::HexArgb)));
    return b;
}

// Shows a lead's partner assignments and lets the user add partners or tick some for removal. The
// entries are copied once in the constructor and never changed here; what varies is m_selecting,
// m_ticked and m_busy. Whoever changes one of these must call refill(), which redraws toolbar and
// cards from them. After a removal the lead is fetched again through the controller, but this
// widget goes on drawing the entries it was built with.
class CompactLeadAllocationTab : public QWidget {
public:
    CompactLeadAllocationTab(const LeadDetails& lead, qint64 leadId, LeadsController* controller, QWidget* parent)
        : QWidget(parent)
        , m_controller(controller)
        , m_leadId(leadId)
    {
        setObjectName(QStringLiteral("leadAllocationTab"));
        // Array elements that are not JSON objects are skipped, so later code can read keys from
        // each entry without checking its type.
        for (const json::Value& v : lead.partnerAssignments)
            if (v.is_object())
                m_entries.append(v.get_object());
        // Keeps the names by id for the report after a removal, which knows partners by id. If two
        // entries share an id, the later name replaces the earlier one.
        for (const json::Object& e : m_entries)
            m_names.insert(allocation_tab::partnerIdOf(e), assignmentPartnerName(e));
        auto* v = compact_record::column(this, 0);
        auto* bar = new QWidget(this);
        bar->setObjectName(QStringLiteral("allocationToolbar"));
        auto* h = box::row(bar, { 16, 8, 12, 8 }, 6);
        h->addStretch(1);
        m_count = profile::label(QString(), 13, 600, kLeadTabDark);
        m_count->setObjectName(QStringLiteral("selectedPartnersCount"));
        h->addWidget(m_count);
        m_unassign = leadToolbarButton(QStringLiteral("Unassign"), {}, kLeadTabRed, "unassignPartners");
        // Replaces the style the helper has just set, turning the flat text button into a filled
        // red one.
        m_unassign->setStyleSheet(QStringLiteral("QPushButton{border:none;border-radius:8px;background:%1;"
                                                 "color:white;font-size:13px;font-weight:600;padding:6px 12px;}")
                                      .arg(tokens::css(tokens::kDeleteRed)));
        connect(m_unassign, &QPushButton::clicked, this, [this] { m_lifetime.start(unassignSelected()); });
        h->addWidget(m_unassign);
        m_add = leadToolbarButton({}, QStringLiteral("add"), kLeadTabBlue, "assignPartners");
        m_add->setToolTip(QStringLiteral("Allocate Lead To Partners"));
        connect(m_add, &QPushButton::clicked, this, [this] { openPicker(); });
        h->addWidget(m_add);
        m_select = leadToolbarButton({}, QStringLiteral("checklist"), kLeadTabMuted, "partnerSelectionMode");
        m_select->setCheckable(true);
        m_select->setToolTip(QStringLiteral("Select partners to unassign"));
        // This also runs when unassignSelected() unchecks the button in code, so both ways out of
        // selection mode do the same cleanup.
        connect(m_select, &QPushButton::toggled, this, [this](bool on) {
            m_selecting = on;
            // Leaving selection mode forgets the ticks, so the next entry starts with nothing
            // selected.
            if (!on)
                m_ticked.clear();
            if (auto* glyph = m_select->findChild<QLabel*>(QStringLiteral("toolbarGlyph")))
                profile::setTextLook(glyph, 22, 400, on ? kLeadTabBlue : kLeadTabMuted);
            refill();
        });
        h->addWidget(m_select);
        v->addWidget(bar);
        v->addWidget(profile::rule(kLeadTabDivider));
        auto* list = new QWidget(this);
        m_rows = compact_record::column(list, 12, 16);
        v->addWidget(list);
        v->addStretch(1);
        // Must come after the toolbar and m_rows are built, because refill() uses all of them
        // without null checks.
        refill();
    }

    // Rebuilds the list from scratch and brings the toolbar in line with the state. With two
    // partners ticked in selection mode the bar reads "2 selected" beside the Unassign button;
    // with none ticked, or outside the mode, both are hidden.
    void refill()
    {
        compact_record::clear(m_rows);
        const bool some = m_selecting && !m_ticked.isEmpty();
        m_count->setText(QString::number(m_ticked.size()) + QStringLiteral(" selected"));
        m_count->setVisible(some);
        m_unassign->setVisible(some);
        // While a removal runs neither another removal nor the picker can be started from the
        // toolbar.
        m_unassign->setEnabled(!m_busy);
        m_add->setEnabled(!m_busy);
        if (m_entries.isEmpty()) {
            m_rows->addWidget(leadEmptyNotice("noPartnerAssignments", QStringLiteral("people"), 64,
                QStringLiteral("No Partner Assignments"), 12, { 16, 48, 16, 48 }));
            return;
        }
        for (const json::Object& e : m_entries) {
            const qint64 id = allocation_tab::partnerIdOf(e);
            // The handler is stored in the card, so it holds a guarded pointer to the tab and its
            // own copy of the id instead of references into this loop.
            QPointer<CompactLeadAllocationTab> self(this);
            m_rows->addWidget(leadAssignmentCard(e, m_controller, m_selecting, m_ticked.contains(id), [self, id] {
                // Taps do nothing outside selection mode, nor during a removal, when they would
                // alter the ticks that the answer is about to replace.
                if (!self || !self->m_selecting || self->m_busy)
                    return;
                // removeOne() returns false when the id was not ticked, so one test does the
                // toggling. From 5, 7 a tap on 5 leaves 7, and a second tap on 5 gives 7, 5.
                if (!self->m_ticked.removeOne(id))
                    self->m_ticked.append(id);
                self->refill();
            }));
        }
    }

private:
    void openPicker()
    {
        // The callbacks capture the guarded controller and the lead id, not the tab, so they do
        // not depend on the tab's members while the picker is open.
        QPointer<LeadsController> c(m_controller);
        const qint64 leadId = m_leadId;
        compact_record::pickPartners(
            QStringLiteral("Allocate Lead To Partners"),
            [c](int page, QString search) -> QCoro::Task<Result<QList<json::Object>>> {
                // With the controller gone the page request ends at once with a default result.
                if (!c)
                    co_return {};
                co_return co_await c->fetchPartners(page, std::move(search));
            },
            [c, leadId](QList<qint64> ids) { return assign(c, leadId, std::move(ids)); }, this);
    }

    // Static, so the coroutine cannot reach into a tab that may be destroyed while it waits. Its
    // arguments are taken by value because a coroutine keeps such copies across suspension, where
    // a reference could dangle.
    static QCoro::Task<PickerOutcome> assign(QPointer<LeadsController> c, qint64 leadId, QList<qint64> partnerIds)
    {
        // No controller or an empty choice ends without a request and without an outcome.
        if (!c || partnerIds.isEmpty())
            co_return std::nullopt;
        const qsizetype count = partnerIds.size();
        std::function<QCoro::Task<bool>()> call
            = [c, leadId, partnerIds] { return c->assignPartnersToLead(leadId, partnerIds); };
        // Handed over together with the request; it fetches the lead again and does nothing if the
        // controller has gone.
        std::function<QCoro::Task<>()> reload = [c, leadId]() -> QCoro::Task<> {
            if (c)
                co_await c->fetchLeadById(leadId);
        };
        co_return co_await compact_record_associations::assignPartners(
            QStringLiteral("leadBusySpinner"), count, std::move(call), std::move(reload));
    }

    // Only the removals the server confirmed are counted; the others are named.
    QCoro::Task<> unassignSelected()
    {
        if (m_ticked.isEmpty()) {
            customSnackBar(QStringLiteral("Please select at least one partner to unassign"), ToastType::failed);
            co_return;
        }
        // m_busy keeps a second click from sending the same ids while the first request is open.
        if (m_busy || !m_controller)
            co_return;
        // The tab or the controller may be destroyed during the wait below. Everything needed
        // afterwards is therefore copied into locals or held by guarded pointers first.
        QPointer<CompactLeadAllocationTab> self(this);
        QPointer<LeadsController> c(m_controller);
        const QList<qint64> ids = m_ticked;
        const QMap<qint64, QString> names = m_names;
        const qint64 leadId = m_leadId;
        // Set before refill(), so that the redraw already disables the buttons.
        m_busy = true;
        refill();
        QPointer<DtOverlayRoute> busy = compact_record::busyDialog(QStringLiteral("leadBusySpinner"));
        const LeadsController::PartnerRemoval outcome = co_await c->unassignPartnersFromLead(leadId, ids);
        // The dialog is closed and the result reported outside the check on the tab, so the user
        // gets both even if the tab has gone meanwhile. For this reason the report uses the copied
        // names rather than m_names.
        compact_record::closeBusy(busy);
        customSnackBar(outcome.report(names), outcome.failed.isEmpty() ? ToastType::success : ToastType::failed);
        if (self) {
            m_busy = false;
            // What could not be removed stays ticked.
            m_ticked = outcome.failed;
            // Unchecking fires the toggled handler, which ends selection mode. If 3 and 8 were
            // ticked and 8 failed, m_ticked is now just 8, the mode stays on and the bar reads "1
            // selected".
            if (m_ticked.isEmpty())
                m_select->setChecked(false);
            refill();
        }
        // Fetched after a partial failure too, since some of the removals may have gone through.
        if (c)
            co_await c->fetchLeadById(leadId);
    }

    QPointer<LeadsController> m_controller;
    qint64 m_leadId;
    QList<json::Object> m_entries;
    QMap<qint64, QString> m_names;
    QList<qint64> m_ticked; // in the order ticked
    // Follows the checked state of m_select; only the toggled handler writes it.
    bool m_selecting = false;
    // True from the start of a removal until its answer has been handled.
    bool m_busy = false;
    QLabel* m_count = nullptr;
    QPushButton* m_unassign = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_select = nullptr;
    // The layout of the card list, which refill() empties and fills again.
    QVBoxLayout* m_rows = nullptr;
    // Declared last and so destroyed first, while the fields above still exist.
    core::Lifetime m_lifetime { this };
};

// The rules on both sides have equal stretch, which keeps the label in the middle at any width.
QWidget* leadDaySeparator(const QString& label)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("leadLogDaySeparator"));
    w->setProperty("dayLabel", label);
    auto* h = box::row(w, { 0, 4, 0, 4 }, 8);
    h->addWidget(profile::rule(kLeadTabDivider), 1, Qt::AlignVCenter);
    QLabel* text = profile::label(label, 11, 600, tokens::kNeutralGrey);
    text->setObjectName(QStringLiteral("leadLogDayLabel"));
    h->addWidget(text);
    h->addWidget(profile::rule(kLeadTabDivider), 1, Qt::AlignVCenter);
    return w;
}

} // namespace

// The first key that is present and not null wins, in the order listed. With business_name null
// and partner_name set, the result is partner_name, even if name is there as well.
QString assignmentPartnerName(const json::Object& e)
{
    for (std::string_view key : { "business_name", "partner_name", "name" })
        if (const json::Value* v = e.if_contains(key); v && !v->is_null())
            return json::displayText(*v);
    return QStringLiteral("Unknown Partner");
}

// Booleans become "Yes" or "No", and a missing or null value "N/A". Any other type is shown as its
// own text instead of being read as true or false.
QString assignmentFlag(const json::Object& e, std::string_view key)
{
    const json::Value* v = e.if_contains(key);
    if (!v || v->is_null())
        return QStringLiteral("N/A");
    if (v->is_bool())
        return v->get_bool() ? QStringLiteral("Yes") : QStringLiteral("No");
    return json::displayText(*v);
}

// The performer's name picks the avatar colour, so entries by the same name share one. The same
// name also goes into the heading and into the HTML description.
QWidget* leadLogBubble(const LeadLog& log, QWidget* parent)
{
    return compact_record_logs::bubble({ QStringLiteral("lead"), leadAvatarColour(log.performedBy.name), 0.45, true },
        { log.performedBy.name, QStringLiteral("\u2022 ") + formatDateTimeReadable(log.timestamp), log.action,
            buildLogDescriptionHtml(log.action, log.leadName, &log.extraInfo, log.performedBy.name) },
        parent);
}

QWidget* allocationTab(const LeadDetails& lead, qint64 leadId, LeadsController* controller, QWidget* parent)
{
    return new CompactLeadAllocationTab(lead, leadId, controller, parent);
}

// Builds a log list that follows the controller and, below it, a bar for adding an entry. The
// controller must not be null on entry, since it is dereferenced to subscribe; later callbacks
// hold it by a guarded pointer.
QWidget* activityLogsTab(qint64 leadId, LeadsController* controller, QWidget* parent)
{
    auto* tab = new QWidget(parent);
    tab->setObjectName(QStringLiteral("leadActivityLogsTab"));
    auto* v = compact_record::column(tab, 0);
    auto* list = new QWidget(tab);
    list->setObjectName(QStringLiteral("leadLogList"));
    auto* lv = compact_record::column(list, 12, 16);
    // The list takes all the spare height, so the input bar stays at the bottom even with few
    // entries.
    v->addWidget(list, 1);
    QPointer<LeadsController> c(controller);
    // Redraws the whole list from the controller's current state, so it can be called after any
    // change. It holds lv as a plain pointer and must not run once the list is destroyed, which is
    // why both subscriptions below are bound to the list's lifetime.
    const auto fill = [c, lv] {
        compact_record::clear(lv);
        if (!c)
            return;
        // Tested before the logs, so a reload shows the spinner in place of the entries still held
        // from the last load.
        if (c->isLogsLoading.peek()) {
            lv->addWidget(compact_record::spinnerRow(QStringLiteral("leadLogsSpinner")));
            return;
        }
        const auto& logs = c->leadLogs.peek();
        // Logs that have not been set and an empty list get the same notice.
        if (!logs || logs->logs.isEmpty()) {
            lv->addWidget(leadEmptyNotice("noActivityLogs", QStringLiteral("history"), 48,
                QStringLiteral("No Activity Logs"), 8, { 0, 32, 0, 32 }));
            return;
        }
        // The server's first entry at the bottom, a separator before each new day.
        const QDate today = app_clock::today();
        std::optional<QString> previous;
        // Walks backwards over the server's list. If it holds two entries of day B and then one of
        // day A, the tab shows separator A, its entry, separator B and the two entries of B.
        for (auto it = logs->logs.crbegin(); it != logs->logs.crend(); ++it) {
            const QString day = compact_profile::dayLabel(it->timestamp, today);
            // previous has no value on the first pass, so the topmost entry gets a separator too.
            if (!previous || *previous != day)
                lv->addWidget(leadDaySeparator(day));
            previous = day;
            lv->addWidget(leadLogBubble(*it));
        }
    };
    // Draws what the controller already holds; the subscriptions that follow take care of later
    // changes.
    fill();
    controller->leadLogs.changes(core::lifetimeOf(list), [fill](const auto&) { fill(); });
    controller->isLogsLoading.changes(core::lifetimeOf(list), [fill](bool) { fill(); });
    // After the first frame, the newest entry in view.
    QPointer<QWidget> listGuard(list);
    // The list is the timer's context object, so the call is dropped if the list is destroyed
    // first. A tab that is not visible at that moment is not scrolled.
    QTimer::singleShot(0, list, [listGuard] {
        if (listGuard && listGuard->isVisible())
            leadScrollToEnd(listGuard);
    });

    DtCardLook barLook;
    barLook.fill = Qt::white;
    auto* bar = new DtPaintedCard(barLook, tab);
    bar->setObjectName(QStringLiteral("customLogBar"));
    auto* barColumn = compact_record::column(bar, 8);
    barColumn->setContentsMargins(16, 0, 16, 12);
    barColumn->addWidget(profile::rule(kLeadTabDivider));
    barColumn->addWidget(profile::label(QStringLiteral("Add Custom Log"), 15, 600, kLeadTabDark));
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* input = new QLineEdit;
    input->setObjectName(QStringLiteral("customLogInput"));
    input->setPlaceholderText(QStringLiteral("You can write a custom log here..."));
    input->setMinimumHeight(40);
    input->setStyleSheet(QStringLiteral("QLineEdit{border:1px solid %1;border-radius:8px;padding:0 10px;}"
                                        "QLineEdit:focus{border:1px solid %2;}")
                             .arg(tokens::css(tokens::kSlateBorder), tokens::css(tokens::kBrandBlue)));
    row->addWidget(input, 1);
    // The disabled style makes the text transparent, so the caption vanishes without changing the
    // button's size and the spinner can stand in its place.
    auto* send = styledButton(QStringLiteral("SUBMIT"), QStringLiteral("customLogSubmit"),
        QStringLiteral("QPushButton{border:none;border-radius:8px;background:%1;color:white;"
                       "font-weight:600;}QPushButton:disabled{background:%2;color:transparent;}")
            .arg(tokens::css(tokens::kBrandBlue), tokens::css(tokens::kDisabledGrey)),
        bar);
    send->setMinimumSize(88, 40);
    auto* busy = new CircularProgress(18, Qt::white, send);
    busy->setObjectName(QStringLiteral("customLogSpinner"));
    // The spinner is not in a layout and is placed by hand. For the minimum size of 88 by 40 and a
    // spinner of 18, (88 - 18) / 2 is 35 and (40 - 18) / 2 is 11.
    busy->move(35, 11);
    busy->hide();
    row->addWidget(send);
    barColumn->addLayout(row);
    v->addWidget(bar);

    // The callbacks below can be called when a request finishes, by which time the button and
    // spinner may be gone, so each is checked before use.
    QPointer<QPushButton> sendGuard(send);
    QPointer<QWidget> busyGuard(busy);
    const auto submit = compact_record_logs::customLogSubmit({ input,
        [sendGuard, busyGuard](bool on) {
            if (sendGuard)
                sendGuard->setEnabled(!on);
            if (busyGuard)
                busyGuard->setVisible(on);
        },
        [c] { return bool(c); },
        [c, leadId](const QString& text, std::function<void(bool)> done) {
            // The request is tied to the controller's lifetime and not to the tab's, so closing
            // the tab does not by itself end it. Its result is passed on through done.
            c->lifetime().then(c->addCustomLeadLog(leadId, text), std::move(done));
        },
        [listGuard] {
            if (listGuard)
                leadScrollToEnd(listGuard);
        } });
    // Return in the field and a click on the button run the same submit logic. Each connection has
    // its own widget as context and ends with it.
    QObject::connect(input, &QLineEdit::returnPressed, input, submit);
    QObject::connect(send, &QPushButton::clicked, send, submit);
    return tab;
}

} // namespace compact_lead
