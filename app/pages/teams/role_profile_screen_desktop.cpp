/*
 * Shows one role's permissions in groups, with switches when the role may be edited, and sends the
 * edited name and permission ids back through the controller. The constructor builds the fixed
 * parts, subscribes to the controller and starts the load; the page stays on its loading view
 * until the role, the catalogue and the page's own fetch are all there. From then on the list of
 * selected ids is the one source of truth: switches change that list, and labels, switches and
 * card colours are repainted from it. Opening or closing a group, or a new catalogue, rebuilds the
 * group widgets, so pointers to them last only until the next rebuild.
 */
#include "pages/teams/role_profile_screen_desktop.h"

#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/profile/profile_column_fold.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "pages/shell/desktop_nav_controller.h"
#include "controller/roles_controller.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "utils/design_tokens.h"
#include "utils/toast.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The page's margins, two side columns, their gaps and the editor's least width.
constexpr int kRoleThreeColumnWidth = 2 * 16 + 2 * 280 + 2 * 16 + 560;

// These strings are compared with the labels that humanise() returns, not with model names. A
// label changed in one place only no longer matches, and its group then sorts among the unlisted
// ones at the end.
const char* const kRoleGroupOrder[] = { "Contact", "Leads", "Lead Log", "Deals", "Task", "Task Association",
    "Companies", "Campaign", "Message Template", "Form Schema", "Form Submission", "List", "List Record" };

// An on/off switch, painted.
class RoleSwitch : public QAbstractButton {
public:
    explicit RoleSwitch(QWidget* parent)
        : QAbstractButton(parent)
    {
        // A checkable button emits toggled for setChecked() as well as for a click, so code that
        // only mirrors state into a switch has to block its signals.
        setCheckable(true);
        setFixedSize(36, 20);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor track = !isEnabled() ? tokens::color(tokens::kBorderGrey)
            : isChecked()                 ? dt::c(tokens::kBrandBlue)
                                          : tokens::color(tokens::kSlateBorder);
        p.setPen(Qt::NoPen);
        // A switch that is on but disabled keeps the brand blue at 45% strength, so a read-only
        // page still shows what is granted. The other three combinations use the track colour
        // chosen above.
        p.setBrush(isEnabled() || !isChecked() ? track : dt::withAlpha(tokens::kBrandBlue, 0.45));
        p.drawRoundedRect(QRectF(rect()), 10, 10);
        p.setBrush(Qt::white);
        // The knob is 16 wide and keeps 2 pixels from either end: on, it starts at 36 - 18 = 18
        // and ends at 34; off, it covers 2 to 18.
        const qreal x = isChecked() ? width() - 18 : 2;
        p.drawEllipse(QRectF(x, 2, 16, 16));
    }
};

// A group's header: a click outside its switch opens or closes the group.
class RoleGroupHeader : public QWidget {
public:
    using QWidget::QWidget;
    // May be left empty, in which case a click does nothing.
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The call is queued because the handler rebuilds the groups, which deletes this very
        // header; run directly, it would destroy the widget inside its own event handler. With the
        // header as context, a call still pending when the header goes is dropped. A release
        // outside the header does not count as a click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
            QMetaObject::invokeMethod(this, onClick, Qt::QueuedConnection);
    }
};

QLabel* roleText(const QString& text, double size, int weight, tokens::Colour colour, QWidget* parent)
{
    QLabel* l = dt::label(text, size, weight, colour, parent);
    // Role and permission names come from data, so they are shown literally; with automatic
    // detection, a name containing tags could be rendered as rich text.
    l->setTextFormat(Qt::PlainText);
    return l;
}

DtPaintedCard* roleCard(QWidget* parent)
{
    DtCardLook look;
    look.border = tokens::color(tokens::kBorderGrey);
    look.radius = 12;
    return new DtPaintedCard(look, parent);
}

} // namespace

// The page's state and its widgets. The controller is borrowed, not owned. Pointers for editing
// controls stay null on a read-only page, so code shared by both modes tests them before use.
struct RoleProfileScreenDesktop::Private {
    RoleProfileScreenDesktop* q = nullptr;
    RolesController* ctrl = nullptr;
    qint64 roleId = 0;
    bool editable = false;
    // Set once and never reset: later changes of the role's detail leave the user's edits alone.
    bool hydrated = false;
    // Tells a detail brought by this page's own fetch from one that was already in the controller
    // when the page opened.
    bool ownFetchDone = false;
    // Holds each id at most once. The order matters because save() sends the list as it stands.
    QList<qint64> selected; // insertion order
    // Keys of the open groups. Kept apart from the widgets so that a rebuild can restore which
    // groups were open.
    QSet<QString> expanded;

    TextEditingController nameText;
    QStackedWidget* stack = nullptr;
    QWidget* columns = nullptr;
    QWidget* leftColumn = nullptr;
    QWidget* rightCards = nullptr;
    QScrollArea* rightScroll = nullptr;
    // Empty until the first arrangement, so that the first call takes effect whichever layout it
    // picks.
    std::optional<bool> folded;
    QLineEdit* name = nullptr;
    QAbstractButton* save = nullptr;
    QLabel* shownName = nullptr;
    QLabel* grantedChip = nullptr;
    QLabel* groupsCount = nullptr;
    QLabel* summaryGranted = nullptr;
    QLabel* summaryGroups = nullptr;
    QLabel* summaryTotal = nullptr;
    QLabel* selectAllCount = nullptr;
    RoleSwitch* selectAll = nullptr;
    QVBoxLayout* groupsColumn = nullptr;
    QVBoxLayout* breakdownColumn = nullptr;
    // These five maps point to widgets that rebuild() deletes, so they must be cleared along with
    // them. The two permission maps hold entries for open groups only, and the group switches
    // exist only on an editable page.
    QMap<QString, RoleSwitch*> groupSwitches;
    QMap<QString, QLabel*> groupCounts;
    QMap<QString, QLabel*> breakdownCounts;
    QMap<qint64, RoleSwitch*> permissionSwitches;
    QMap<qint64, DtPaintedCard*> permissionCards;

    QList<Group> groups() const { return groupedCatalog(ctrl->availablePermissions.peek()); }
    int total() const { return int(ctrl->availablePermissions.peek().size()); }

    // Fills the page once, from whichever event completes the set of conditions. The callers need
    // not know the order in which role, catalogue and fetch result arrive: each just calls this,
    // and the early ones return without effect.
    void maybeHydrate()
    {
        const auto& detail = ctrl->roleDetail.peek();
        // The id is compared because the controller holds one detail at a time, which may belong
        // to another role. An empty catalogue also waits, as there would be no groups to show.
        if (hydrated || !ownFetchDone || !detail || detail->id != roleId || ctrl->availablePermissions.peek().isEmpty())
            return;
        // The field is filled before rebuild(), which copies its text into the profile card's
        // heading.
        name->setText(detail->name);
        selected.clear();
        // A permission listed twice is taken once; a repeated id would raise the granted count,
        // which is the list's size.
        for (const PermissionModel& p : detail->permissions)
            if (!selected.contains(p.id))
                selected << p.id;
        expanded.clear();
        // All groups start open.
        for (const Group& g : groups())
            expanded.insert(g.key);
        hydrated = true;
        rebuild();
        stack->setCurrentWidget(columns);
    }

    // Every switch except the select-all one being turned off changes the selection through here.
    // Ids already held keep their place and new ones go to the end: with 5, 2 selected, switching
    // on 2 and 7 gives 5, 2, 7, and switching off 5 then leaves 2, 7.
    void toggle(const QList<qint64>& ids, bool on)
    {
        if (!editable)
            return;
        for (qint64 id : ids) {
            if (on && !selected.contains(id))
                selected << id;
            else if (!on)
                selected.removeAll(id);
        }
        // Only refreshes, never rebuilds: this runs inside a switch's toggled signal, and a
        // rebuild would delete that switch while it is still emitting.
        refreshCounts();
    }

    int grantedIn(const Group& g) const
    {
        return int(std::count_if(g.permissions.cbegin(), g.permissions.cend(),
            [this](const AvailablePermission& p) { return selected.contains(p.id); }));
    }

    // Brings every count, switch and card into line with the selected ids without creating or
    // deleting widgets. Lookups that find nothing give null and are skipped, which is the normal
    // case for the permissions of a closed group.
    void refreshCounts()
    {
        const int granted = int(selected.size());
        const QList<Group> all = groups();
        grantedChip->setText(QStringLiteral("%1 / %2").arg(granted).arg(total()));
        summaryGranted->setText(QStringLiteral("%1 of %2").arg(granted).arg(total()));
        if (selectAllCount)
            selectAllCount->setText(QStringLiteral("%1/%2 selected").arg(granted).arg(total()));
        if (selectAll) {
            // Without the blocker, switching off one permission would turn this switch off too,
            // and its handler would then clear the whole selection.
            const QSignalBlocker block(selectAll);
            // The test for at least one keeps the switch off when both numbers are 0, where 0 >= 0
            // alone would show it as on.
            selectAll->setChecked(granted >= 1 && granted >= total());
        }
        for (const Group& g : all) {
            const int in = grantedIn(g);
            const QString text = QStringLiteral("%1/%2").arg(in).arg(g.permissions.size());
            if (QLabel* l = groupCounts.value(g.key))
                l->setText(text);
            if (QLabel* l = breakdownCounts.value(g.key))
                l->setText(text);
            if (RoleSwitch* s = groupSwitches.value(g.key)) {
                // Blocked for the same reason: with 3 of 3 granted, withdrawing one makes the
                // group 2 of 3, and the group switch going off would otherwise withdraw the other
                // two.
                const QSignalBlocker block(s);
                s->setChecked(in > 0 && in == g.permissions.size());
            }
            for (const AvailablePermission& p : g.permissions) {
                if (RoleSwitch* s = permissionSwitches.value(p.id)) {
                    const QSignalBlocker block(s);
                    s->setChecked(selected.contains(p.id));
                }
                if (DtPaintedCard* card = permissionCards.value(p.id)) {
                    // Starts from the card's present look, so that only fill and border change and
                    // the corner radius given at creation stays.
                    DtCardLook look = card->look();
                    const bool on = selected.contains(p.id);
                    look.fill = on ? tokens::color(tokens::kSelectedRow)
                                   : (editable ? QColor(Qt::white) : tokens::color(tokens::kOddRowTint));
                    look.border = on ? tokens::color(tokens::kSelectionBandBorder) : tokens::color(tokens::kBorderGrey);
                    card->setLook(look);
                }
            }
        }
    }

    // Builds one group's card and enters its widgets in the maps. Count labels start empty,
    // switches off and permission cards uncoloured; the refreshCounts() at the end of rebuild()
    // gives them their real state.
    QWidget* groupCard(const Group& g, QWidget* parent)
    {
        auto* card = roleCard(parent);
        auto* col = box::column(card, QMargins(1, 1, 1, 1), 0);
        auto* header = new RoleGroupHeader(card);
        auto* row = box::row(header, QMargins(16, 12, 16, 12), 10);
        auto* bar = new QWidget(header);
        bar->setFixedSize(3, 16);
        dtFillBackground(bar, dt::c(tokens::kBrandBlue));
        row->addWidget(bar);
        QLabel* title = roleText(g.label, 14, 700, tokens::kBrandBlue, header);
        title->setObjectName(QStringLiteral("groupLabel"));
        profile::elide(title);
        row->addWidget(title, 1);
        QLabel* count = roleText(QString(), 12, 600, tokens::kSecondaryGrey, header);
        groupCounts.insert(g.key, count);
        row->addWidget(count);
        if (editable) {
            row->addWidget(roleText(QStringLiteral("Select all"), 12, 500, tokens::kSecondaryGrey, header));
            auto* s = new RoleSwitch(header);
            s->setObjectName(QStringLiteral("groupSwitch"));
            s->setProperty("groupKey", g.key);
            groupSwitches.insert(g.key, s);
            // The ids are copied into the handler, since the group passed in lives only as long as
            // the rebuild that made it. A changed catalogue triggers a new rebuild and with it new
            // handlers.
            QList<qint64> ids;
            for (const AvailablePermission& p : g.permissions)
                ids << p.id;
            QObject::connect(s, &QAbstractButton::toggled, q, [this, ids](bool on) { toggle(ids, on); });
            row->addWidget(s);
        }
        const bool open = expanded.contains(g.key);
        auto* arrow = new MaterialIcon(open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), 20,
            dt::c(tokens::kSecondaryGrey), header);
        row->addWidget(arrow);
        col->addWidget(header);
        // The key is captured by value for the same lifetime reason. The handler ends by deleting
        // the header that holds it, which works only because the header queues its clicks.
        header->onClick = [this, key = g.key] {
            if (expanded.contains(key))
                expanded.remove(key);
            else
                expanded.insert(key);
            rebuild();
        };
        // A closed group gets no permission widgets at all. Its ids stay selected and its header
        // count stays right, since both rest on the list and the catalogue rather than on
        // switches.
        if (open) {
            auto* grid = new QWidget(card);
            auto* layout = new QGridLayout(grid);
            layout->setContentsMargins(16, 16, 16, 16);
            layout->setHorizontalSpacing(12);
            layout->setVerticalSpacing(12);
            for (int i = 0; i < g.permissions.size(); ++i) {
                const AvailablePermission& p = g.permissions[i];
                DtCardLook look;
                look.radius = 8;
                auto* pc = new DtPaintedCard(look, grid);
                permissionCards.insert(p.id, pc);
                auto* pr = box::row(pc, QMargins(12, 10, 12, 10));
                QLabel* label = roleText(p.name, 13, 500, tokens::kTextOnSurface, pc);
                label->setObjectName(QStringLiteral("permissionName"));
                profile::elide(label);
                pr->addWidget(label, 1);
                auto* s = new RoleSwitch(pc);
                s->setObjectName(QStringLiteral("permissionSwitch"));
                s->setProperty("permissionId", p.id);
                s->setEnabled(editable);
                permissionSwitches.insert(p.id, s);
                QObject::connect(s, &QAbstractButton::toggled, q, [this, id = p.id](bool on) { toggle({ id }, on); });
                pr->addWidget(s);
                // Fills row by row, two to a row: the fifth permission, i = 4, lands in row 2,
                // column 0.
                layout->addWidget(pc, i / 2, i % 2);
            }
            // Two columns of equal width, whatever their names' lengths.
            layout->setColumnStretch(0, 1);
            layout->setColumnStretch(1, 1);
            col->addWidget(grid);
        }
        return card;
    }

    // The parts that depend on the catalogue's groups, built again.
    void rebuild()
    {
        // The maps go first, so that none of them still points to a widget deleted below.
        groupSwitches.clear();
        groupCounts.clear();
        breakdownCounts.clear();
        permissionSwitches.clear();
        permissionCards.clear();
        for (QVBoxLayout* column : { groupsColumn, breakdownColumn })
            while (QLayoutItem* item = column->takeAt(0)) {
                // A layout does not own the widgets it places, so both the widget and its item are
                // deleted here. The trailing stretch has no widget, and deleting null does
                // nothing.
                delete item->widget();
                delete item;
            }
        const QList<Group> all = groups();
        for (const Group& g : all)
            groupsColumn->addWidget(groupCard(g, groupsColumn->parentWidget()));
        // Takes up the spare height, so that closed groups stay together at the top.
        groupsColumn->addStretch(1);
        if (all.isEmpty())
            breakdownColumn->addWidget(roleText(QStringLiteral("No permission groups available."), 12, 400,
                tokens::kSecondaryGrey, breakdownColumn->parentWidget()));
        for (const Group& g : all) {
            auto* line = new QWidget(breakdownColumn->parentWidget());
            auto* row = box::row(line, QMargins(0, 0, 0, 0));
            QLabel* label = roleText(g.label, 12, 500, tokens::kTextOnSurface, line);
            profile::elide(label);
            row->addWidget(label, 1);
            QLabel* count = roleText(QString(), 12, 600, tokens::kBrandBlue, line);
            breakdownCounts.insert(g.key, count);
            row->addWidget(count);
            breakdownColumn->addWidget(line);
        }
        const QString shown = name->text().trimmed();
        shownName->setText(shown.isEmpty() ? QStringLiteral("—") : shown);
        groupsCount->setText(QString::number(all.size()));
        summaryGroups->setText(QString::number(all.size()));
        summaryTotal->setText(QString::number(total()));
        // Comes last, because it fills the labels and switches that the loops above have just put
        // in the maps.
        refreshCounts();
    }

    // Returns the row for the caller to place and hands the value label back through the
    // reference, so that the same helper can set a member that is refreshed later or a local used
    // once.
    QWidget* summaryRow(const QString& label, QLabel*& value, QWidget* parent)
    {
        auto* line = new QWidget(parent);
        auto* row = box::row(line, QMargins(0, 0, 0, 0));
        row->addWidget(roleText(label, 12, 500, tokens::kSecondaryGrey, line), 1);
        value = roleText(QString(), 12, 700, tokens::kTextOnSurface, line);
        row->addWidget(value);
        return line;
    }

    void close()
    {
        if (auto* nav = core::find<DesktopNavController>())
            nav->pop();
    }

    // Creates the parts that last as long as the page. It reads the role id and the editable flag
    // for fixed texts and for deciding which controls exist, so both must be set before it runs.
    void build()
    {
        q->setObjectName(QStringLiteral("roleProfileScreenDesktop"));
        auto* outer = box::column(q, QMargins(16, 16, 16, 16));
        stack = new QStackedWidget(q);
        outer->addWidget(stack);
        auto* spinner = new QWidget(stack);
        auto* sl = new QVBoxLayout(spinner);
        sl->addWidget(
            roleText(QStringLiteral("Loading…"), 13, 500, tokens::kSecondaryGrey, spinner), 0, Qt::AlignCenter);
        // The first page added to an empty stack becomes the current one, so the loading text
        // shows until maybeHydrate() switches to the columns.
        stack->addWidget(spinner);
        columns = new QWidget(stack);
        stack->addWidget(columns);
        auto* row = box::row(columns, QMargins(0, 0, 0, 0), 16);

        // Left: the profile card and the snapshot.
        auto* left = new QWidget;
        auto* lc = box::column(left, QMargins(0, 0, 0, 0), 16);
        auto* profile = roleCard(left);
        auto* pc = box::column(profile, QMargins(16, 20, 16, 20), 6);
        pc->addWidget(new MaterialIcon(QStringLiteral("admin_panel_settings"), 56, dt::c(tokens::kBrandBlue), profile),
            0, Qt::AlignHCenter);
        shownName = roleText(QString(), 16, 700, tokens::kTextOnSurface, profile);
        shownName->setObjectName(QStringLiteral("roleShownName"));
        shownName->setAlignment(Qt::AlignHCenter);
        shownName->setWordWrap(true);
        pc->addWidget(shownName);
        QLabel* caption = roleText(QStringLiteral("Permission Role"), 12, 500, tokens::kSecondaryGrey, profile);
        caption->setAlignment(Qt::AlignHCenter);
        pc->addWidget(caption);
        QLabel* idLine = roleText(QStringLiteral("Role ID: %1").arg(roleId), 12, 500, tokens::kSecondaryGrey, profile);
        idLine->setAlignment(Qt::AlignHCenter);
        pc->addWidget(idLine);
        lc->addWidget(profile);
        auto* snapshot = roleCard(left);
        auto* sc = box::column(snapshot, QMargins(16, 14, 16, 14), 10);
        sc->addWidget(roleText(QStringLiteral("Role Snapshot"), 14, 700, tokens::kTextOnSurface, snapshot));
        QLabel* mode = nullptr;
        sc->addWidget(summaryRow(QStringLiteral("Access mode"), mode, snapshot));
        mode->setText(editable ? QStringLiteral("Editable") : QStringLiteral("Read only"));
        sc->addWidget(summaryRow(QStringLiteral("Permissions granted"), grantedChip, snapshot));
        sc->addWidget(summaryRow(QStringLiteral("Permission groups"), groupsCount, snapshot));
        lc->addWidget(snapshot);
        lc->addStretch(1);
        leftColumn = left;
        auto* leftScroll = clearScrollOf(left, columns);
        leftScroll->setFixedWidth(280);
        row->addWidget(leftScroll);

        // Middle: the editor.
        auto* middle = roleCard(columns);
        auto* mc = box::column(middle, QMargins(1, 1, 1, 1), 0);
        auto* bar = new QWidget(middle);
        auto* br = box::row(bar, QMargins(20, 14, 20, 14), 10);
        br->addWidget(new MaterialIcon(QStringLiteral("shield"), 20, dt::c(tokens::kBrandBlue), bar));
        br->addWidget(roleText(editable ? QStringLiteral("Edit Role") : QStringLiteral("View Role"), 16, 700,
            tokens::kTextOnSurface, bar));
        br->addStretch(1);
        // The local button hides the method of the same name, hence the explicit this-> inside its
        // handler.
        auto* close = new CustomTextButton(
            QStringLiteral("Close"), [this] { this->close(); }, bar);
        close->setObjectName(QStringLiteral("roleCloseButton"));
        br->addWidget(close);
        if (editable) {
            // The click handler holds a guarded pointer and starts nothing once the page is gone.
            // The empty callback is enough, as save() reports its own outcome.
            QPointer<RoleProfileScreenDesktop> guard(q);
            auto* s = new DtPrimaryButton(
                QString(), QStringLiteral("Save"),
                [guard] {
                    if (guard)
                        QCoro::connect(guard->save(), guard.data(), [] {});
                },
                36, bar);
            s->setObjectName(QStringLiteral("roleSaveButton"));
            save = s;
            br->addWidget(s);
        }
        mc->addWidget(bar);
        auto* body = new QWidget;
        auto* bc = box::column(body, QMargins(20, 16, 20, 20), 14);
        bc->addWidget(roleText(QStringLiteral("Role Details"), 14, 700, tokens::kTextOnSurface, body));
        bc->addWidget(new DrawerFieldLabel(QStringLiteral("Name"), true, body));
        // The kit's form field; read-only, it is greyed.
        DrawerTextField::Options nameOptions;
        nameOptions.controller = &nameText;
        nameOptions.hint = QStringLiteral("Role name");
        auto* nameBox = new DrawerTextField(nameOptions, body);
        nameBox->setObjectName(QStringLiteral("roleNameBox"));
        // Kept because the name is written on hydration and read on rebuild and save through this
        // line edit.
        name = nameBox->lineEdit();
        name->setObjectName(QStringLiteral("roleNameField"));
        name->setReadOnly(!editable);
        nameBox->setEnabled(editable);
        bc->addWidget(nameBox);
        bc->addWidget(roleText(editable ? QStringLiteral("Set Permissions") : QStringLiteral("Permissions"), 14, 700,
            tokens::kTextOnSurface, body));
        QLabel* defaults = roleText(QStringLiteral("Some permissions are assigned by default as they are essential "
                                                   "for the system to function properly."),
            12, 500, tokens::kLiveGreen, body);
        defaults->setWordWrap(true);
        bc->addWidget(defaults);
        if (editable) {
            auto* all = new QWidget(body);
            auto* ar = box::row(all, QMargins(0, 0, 0, 0));
            QLabel* allTitle = roleText(QStringLiteral("Select All Permissions"), 13, 600, tokens::kTextOnSurface, all);
            profile::elide(allTitle);
            ar->addWidget(allTitle, 1);
            selectAllCount = roleText(QString(), 12, 600, tokens::kBrandBlue, all);
            ar->addWidget(selectAllCount);
            ar->addWidget(roleText(QStringLiteral("Select all"), 12, 500, tokens::kSecondaryGrey, all));
            selectAll = new RoleSwitch(all);
            selectAll->setObjectName(QStringLiteral("selectAllSwitch"));
            // On adds the missing catalogue ids behind those already held. Off empties the list
            // outright instead of going through toggle(), so it has to refresh the counts itself.
            QObject::connect(selectAll, &QAbstractButton::toggled, q, [this](bool on) {
                if (!editable)
                    return;
                if (on) {
                    QList<qint64> ids;
                    for (const AvailablePermission& p : ctrl->availablePermissions.peek())
                        ids << p.id;
                    toggle(ids, true);
                } else {
                    selected.clear();
                    refreshCounts();
                }
            });
            ar->addWidget(selectAll);
            bc->addWidget(all);
        }
        auto* groupsHolder = new QWidget(body);
        groupsColumn = box::column(groupsHolder, QMargins(0, 0, 0, 0), 12);
        bc->addWidget(groupsHolder, 1);
        mc->addWidget(clearScrollOf(body, middle), 1);
        // The card's white under its scrolling body.
        dtFillBackground(body, Qt::white);
        row->addWidget(middle, 1);

        // Right: the summary and the breakdown.
        auto* right = new QWidget;
        auto* rc = box::column(right, QMargins(0, 0, 0, 0), 16);
        // The summary and the breakdown, which go under the left column's
        // cards on a page too narrow for three columns.
        rightCards = new QWidget(right);
        rightCards->setObjectName(QStringLiteral("roleRightCards"));
        auto* rcc = box::column(rightCards, QMargins(0, 0, 0, 0), 16);
        auto* summary = roleCard(rightCards);
        auto* su = box::column(summary, QMargins(16, 14, 16, 14), 10);
        su->addWidget(roleText(QStringLiteral("Access Summary"), 14, 700, tokens::kTextOnSurface, summary));
        su->addWidget(summaryRow(QStringLiteral("Permissions granted"), summaryGranted, summary));
        su->addWidget(summaryRow(QStringLiteral("Permission groups"), summaryGroups, summary));
        su->addWidget(summaryRow(QStringLiteral("Total available"), summaryTotal, summary));
        rcc->addWidget(summary);
        auto* breakdown = roleCard(rightCards);
        auto* bd = box::column(breakdown, QMargins(16, 14, 16, 14), 8);
        bd->addWidget(roleText(QStringLiteral("Group Breakdown"), 14, 700, tokens::kTextOnSurface, breakdown));
        auto* lines = new QWidget(breakdown);
        breakdownColumn = box::column(lines, QMargins(0, 0, 0, 0), 6);
        bd->addWidget(lines);
        rcc->addWidget(breakdown);
        rc->addWidget(rightCards);
        rc->addStretch(1);
        rightScroll = clearScrollOf(right, columns);
        rightScroll->setObjectName(QStringLiteral("roleRightColumn"));
        rightScroll->setFixedWidth(280);
        row->addWidget(rightScroll);
    }

    // Three columns while the editor keeps its room; otherwise the right
    // column's cards continue under the left column's.
    void arrange()
    {
        if (!rightCards || !leftColumn || !rightScroll)
            return;
        // The threshold is 32 + 560 + 32 + 560 = 1184 pixels: a page 1183 wide folds, one 1184
        // wide keeps three columns.
        const bool fold = q->width() < kRoleThreeColumnWidth;
        // An empty optional equals neither true nor false, so the first call always passes; later
        // ones move the cards only when the answer changes, not at every resize step.
        if (folded == fold)
            return;
        // Recorded before the cards move, so a resize event caused by the move finds the answer
        // unchanged and returns.
        folded = fold;
        profile::foldRightCards(rightCards, leftColumn, rightScroll, fold);
    }

    // Last: its subscriptions go before the members they use.
    core::Lifetime lifetime;
};

// The order matters: fields before build(), which reads them, and subscriptions before the fetch,
// so that no change it makes goes unnoticed.
RoleProfileScreenDesktop::RoleProfileScreenDesktop(RolesController* ctrl, qint64 roleId, bool editable, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->ctrl = ctrl;
    d->roleId = roleId;
    d->editable = editable;
    d->build();
    core::onChange(ctrl->roleDetail.notifier(), d->lifetime, [this] { d->maybeHydrate(); });
    core::onChange(ctrl->availablePermissions.notifier(), d->lifetime, [this] {
        // After hydration a new catalogue only redraws the groups; the selection and the typed
        // name are kept. Before it, the arrival may be the last condition still missing.
        if (d->hydrated)
            d->rebuild();
        d->maybeHydrate();
    });
    // Filled once this page's own load of the role has ended.
    core::onChange(ctrl->isDetailLoading.notifier(), d->lifetime, [this] {
        // The loading flag belongs to the controller and serves any role, so its end counts only
        // while the controller's current role is still this one.
        if (!d->ctrl->isDetailLoading.peek() && d->ctrl->roleId.peek() == d->roleId) {
            d->ownFetchDone = true;
            d->maybeHydrate();
        }
    });
    QPointer<RoleProfileScreenDesktop> self(this);
    QPointer<RolesController> c(ctrl);
    // Set before the fetch starts, because both ways of noticing its end compare against it.
    ctrl->roleId = std::optional<qint64>(roleId);
    // A second way to learn that the fetch has ended, which does not depend on a change of the
    // loading flag being seen. If a load is still running or the controller has moved to another
    // role, it leaves the page as it is.
    QCoro::connect(ctrl->fetchRoleById(roleId), this, [self, c, roleId] {
        if (!self || !c || c->isDetailLoading.peek() || c->roleId.peek() != roleId)
            return;
        self->d->ownFetchDone = true;
        self->d->maybeHydrate();
    });
    // A catalogue the controller already holds is used as it is.
    if (ctrl->availablePermissions.peek().isEmpty())
        QCoro::connect(ctrl->fetchAllPermissions(), this, [] {});
}

RoleProfileScreenDesktop::~RoleProfileScreenDesktop() = default;

void RoleProfileScreenDesktop::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    d->arrange();
}

// Checks the fold on showing as well as on resizing; when the width gives the same answer the call
// does nothing.
void RoleProfileScreenDesktop::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    d->arrange();
}

void RoleProfileScreenDesktop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), tokens::color(tokens::kScreenGrey));
}

// Turns a model name into a label, ignoring case. Known names come from the table, so
// "dealsandopportunity" gives "Deals"; others are split at underscores and hyphens and
// capitalised, so "sales_order-item" gives "Sales Order Item".
QString RoleProfileScreenDesktop::humanise(const QString& model)
{
    static const QMap<QString, QString> labels { { "contact", "Contact" }, { "lead", "Leads" },
        { "leadlog", "Lead Log" }, { "dealsandopportunity", "Deals" }, { "task", "Task" },
        { "taskassociation", "Task Association" }, { "company", "Companies" }, { "campaign", "Campaign" },
        { "messagetemplate", "Message Template" }, { "formschema", "Form Schema" },
        { "formsubmission", "Form Submission" }, { "list", "List" }, { "listrecord", "List Record" } };
    const QString lower = model.toLower();
    if (labels.contains(lower))
        return labels.value(lower);
    QString s = lower;
    s.replace(u'_', u' ').replace(u'-', u' ');
    // Skipping empty parts keeps doubled or leading separators from leaving extra spaces in the
    // label.
    QStringList words = s.split(u' ', Qt::SkipEmptyParts);
    for (QString& w : words)
        w = w.left(1).toUpper() + w.mid(1);
    return words.join(u' ');
}

QList<RoleProfileScreenDesktop::Group> RoleProfileScreenDesktop::groupedCatalog(
    const QList<AvailablePermission>& catalogue)
{
    // Remembers the order in which models first appear; the map alone would return them sorted by
    // key.
    QStringList keys;
    QMap<QString, QList<AvailablePermission>> byKey;
    for (const AvailablePermission& p : catalogue) {
        const QString key = p.content_type.model.trimmed();
        // A permission without a model name joins no group and so gets no card or switch of its
        // own.
        if (key.isEmpty())
            continue;
        if (!byKey.contains(key))
            keys << key;
        byKey[key].append(p);
    }
    QList<Group> groups;
    for (const QString& key : keys) {
        QList<AvailablePermission> perms = byKey.value(key);
        // The comparison is case-sensitive, and permissions with equal names keep their catalogue
        // order.
        std::stable_sort(perms.begin(), perms.end(),
            [](const AvailablePermission& a, const AvailablePermission& b) { return a.name < b.name; });
        groups.append({ key, humanise(key), perms });
    }
    // Gives a listed label its position, 0 for "Contact" and 3 for "Deals", and every other label
    // 13, the length of the list, which puts it after all of them.
    auto rank = [](const QString& label) {
        for (int i = 0; i < int(std::size(kRoleGroupOrder)); ++i)
            if (label == QLatin1String(kRoleGroupOrder[i]))
                return i;
        return int(std::size(kRoleGroupOrder));
    };
    std::stable_sort(groups.begin(), groups.end(), [&](const Group& a, const Group& b) {
        const int ra = rank(a.label);
        const int rb = rank(b.label);
        if (ra != rb)
            return ra < rb;
        // Only unlisted groups are compared by label: "Zone", "Leads", "Audit" become "Leads",
        // "Audit", "Zone". Two groups of the same listed rank count as equal and stay in
        // first-seen order.
        return ra == int(std::size(kRoleGroupOrder)) && a.label < b.label;
    });
    return groups;
}

bool RoleProfileScreenDesktop::isHydrated() const
{
    return d->hydrated;
}
QList<qint64> RoleProfileScreenDesktop::selectedIds() const
{
    return d->selected;
}
QLineEdit* RoleProfileScreenDesktop::nameField() const
{
    return d->name;
}
QAbstractButton* RoleProfileScreenDesktop::saveButton() const
{
    return d->save;
}
// Null on a read-only page.
QAbstractButton* RoleProfileScreenDesktop::selectAllSwitch() const
{
    return d->selectAll;
}
// Null on a read-only page, before hydration or for an unknown key. The pointer must not be kept,
// since opening or closing any group replaces the switch.
QAbstractButton* RoleProfileScreenDesktop::groupSwitch(const QString& key) const
{
    return d->groupSwitches.value(key);
}
// Null while the permission's group is closed, even if the permission is granted; selectedIds()
// answers that question for closed groups too.
QAbstractButton* RoleProfileScreenDesktop::permissionSwitch(qint64 id) const
{
    return d->permissionSwitches.value(id);
}

// Checks the input, sends the update and closes the page on success. It returns without a request
// when the page is read-only or the trimmed name is empty.
QCoro::Task<> RoleProfileScreenDesktop::save()
{
    if (!d->editable)
        co_return;
    const QString name = d->name->text().trimmed();
    if (name.isEmpty()) {
        customSnackBar(QStringLiteral("Role name is required"), ToastType::warning);
        co_return;
    }
    // The role's stored ids first, then those added since, in that order.
    boost::json::array ids;
    for (qint64 id : d->selected)
        ids.push_back(id);
    boost::json::object body;
    // The role's id goes as text, while the permission ids are numbers.
    body["id"] = json::fromQString(QString::number(d->roleId));
    body["name"] = json::fromQString(name);
    body["permissions"] = std::move(ids);
    // The page may be destroyed while the update is awaited, and the coroutine would then resume
    // with a dangling this.
    QPointer<RoleProfileScreenDesktop> self(this);
    // Disabled for the length of the request, so a second click cannot send the update twice.
    if (d->save)
        d->save->setEnabled(false);
    const bool ok = co_await d->ctrl->updateRole(d->roleId, std::move(body));
    // Must come before any use of d, which is gone along with the page.
    if (!self)
        co_return;
    if (d->save)
        d->save->setEnabled(true);
    if (ok) {
        customSnackBar(QStringLiteral("Role updated"), ToastType::success);
        // Last step on this path, because leaving the page may end its life. On failure the page
        // stays open with the edits in place, ready for another try.
        d->close();
    } else {
        customSnackBar(QStringLiteral("Failed to update role"), ToastType::failed);
    }
}
