/*
 * Builds two compact role screens over a RolesController: an editor that creates or updates a
 * role, and a read-only view of one. Both draw permissions with the same table function, which is
 * tappable only when given a toggle callback. In the editor a tap calls togglePermission, and a
 * changed matrix rebuilds the table, so the marks never change themselves. The editor switches
 * between three pages built once, while the view builds a new page on each notice it listens to.
 * Both ask for an existing role from a zero timer, after the constructor has returned.
 */
#include "pages/teams/compact/role_compact_screens.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/layout/box_layouts.h"
#include "pages/teams/compact/role_detail_shimmer.h"
#include "controller/list/record_profile_load.h"
#include "controller/roles_controller.h"
#include "core/app_form.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/required_rule.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/shared/records/compact_form_parts.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "common_widgets/tap_row/tap_row.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"
#include "utils/toast.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using tokens::px;

// Column headings from left to right. The marks below them follow RolesController::actions(), so
// both lists must agree in order and length, or a mark would stand under the wrong word.
const char* const kRoleActionLabels[] = { "Create", "Read", "Edit", "Delete" };

// Both fromRoute functions get their controller here, so the view and the editor work on the same
// role details and catalogue.
RolesController* compactRolesController()
{
    return core::findOrPut<RolesController>();
}

// A 20 px round mark: filled blue with a tick when granted, a grey ring
// otherwise. Clickable only when it is given an action.
class RoleCheckCircle : public TapRow {
public:
    // The state is fixed for the life of the mark: a changed grant is shown by building a new
    // table, not by updating this widget.
    RoleCheckCircle(bool on, std::function<void()> onTap)
        : TapRow(std::move(onTap))
        , m_on(on)
    {
        setFixedSize(px(ScreenUtil::w(20)), px(ScreenUtil::w(20)));
        setProperty("granted", on);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // One pixel is left free on each side because the 2 px ring pen is centred on the outline
        // and reaches 1 px beyond it. A 20 px widget gives a circle 18 px wide, from 1 to 19.
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        if (m_on) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgba(tokens::kBrandBlue));
            p.drawEllipse(r);
            QPen tick(Qt::white, 2);
            tick.setCapStyle(Qt::RoundCap);
            p.setPen(tick);
            // The corners of the tick are fractions of the circle, so it scales with the mark.
            // With r at (1, 1) and 18 px wide, the tick starts at x = 1 + 18 * 0.27 = 5.86, y = 1
            // + 18 * 0.52 = 10.36, and its lowest point is (8.92, 13.24).
            const double s = r.width();
            p.drawPolyline(QPolygonF({ QPointF(r.left() + s * 0.27, r.top() + s * 0.52),
                QPointF(r.left() + s * 0.44, r.top() + s * 0.68), QPointF(r.left() + s * 0.74, r.top() + s * 0.36) }));
        } else {
            p.setPen(QPen(QColor::fromRgba(tokens::kNeutralGrey), 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(r);
        }
    }

private:
    bool m_on;
};

// The bordered table: a tinted header, then one row per fixed group.
// `onToggle` (group, action) makes the marks tappable.
QWidget* rolePermissionTable(
    const RolesController::Matrix& matrix, std::function<void(const QString&, const QString&)> onToggle)
{
    DtCardLook look;
    look.fill = Qt::white;
    look.border = QColor::fromRgba(tokens::kBorderGrey);
    look.radius = 8;
    auto* box = new DtPaintedCard(look);
    box->setObjectName(QStringLiteral("permissionsTable"));
    // The margin of 1 px keeps the header and rows from covering the card's border.
    auto* v = box::column(box, QMargins(1, 1, 1, 1), 0);
    // The header and the rows share these margins and the same stretch factors, 3 for the name and
    // 1 for a mark, which lines the columns up. With four marks and 350 px between the margins,
    // the name gets about 150 px and each mark 50 px.
    const auto rowLayout = [](QWidget* row) {
        auto* h = box::row(
            row, { px(ScreenUtil::w(10)), px(ScreenUtil::h(10)), px(ScreenUtil::w(6)), px(ScreenUtil::h(10)) }, 0);
        return h;
    };
    DtCardLook headLook;
    headLook.fill = QColor::fromRgba(tokens::kSelectionBand);
    headLook.radius = 8;
    auto* header = new DtPaintedCard(headLook);
    QHBoxLayout* hh = rowLayout(header);
    QLabel* type = profile::label(QStringLiteral("Permission Type"), px(ScreenUtil::sp(12)), 700);
    hh->addWidget(type, 3);
    for (const char* a : kRoleActionLabels) {
        QLabel* l = profile::label(QString::fromLatin1(a), px(ScreenUtil::sp(12)), 700);
        l->setAlignment(Qt::AlignCenter);
        hh->addWidget(l, 1);
    }
    v->addWidget(header);
    const QStringList& actions = RolesController::actions();
    // Rows come from the fixed group list and not from the matrix, so a group with nothing granted
    // still has its row.
    for (const QString& group : RolesController::permissionGroups()) {
        v->addWidget(profile::rule(tokens::kBorderGrey));
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("permissionRow"));
        row->setProperty("group", group);
        QHBoxLayout* h = rowLayout(row);
        QLabel* name = profile::label(group, px(ScreenUtil::sp(13)), 500);
        name->setWordWrap(true);
        h->addWidget(name, 3);
        // A group missing from the matrix gives an empty row, and a missing action falls back to
        // false below, so both are drawn as not granted.
        const RolesController::Row cells = matrix.value(group);
        for (const QString& action : actions) {
            // Stays empty for a read-only table. Otherwise group and action are captured by copy,
            // because the callback outlives the loop variables.
            std::function<void()> tap;
            if (onToggle)
                tap = [onToggle, group, action] { onToggle(group, action); };
            auto* mark = new RoleCheckCircle(cells.value(action, false), std::move(tap));
            // This name occurs again in each row; the row's "group" property tells such marks
            // apart.
            mark->setObjectName(QStringLiteral("permission_") + action);
            h->addWidget(mark, 1, Qt::AlignCenter);
        }
        v->addWidget(row);
    }
    return box;
}

// The parts of a page that is not finished yet: the caller fills v and then calls
// scroll->setWidget(content). Until that call content has no parent and does not appear in the
// scroll area.
struct RoleColumn {
    QScrollArea* scroll;
    QWidget* content; // set into `scroll` once filled
    QVBoxLayout* v;
};

// The scrolling column of a role screen, its content named `name`.
RoleColumn roleColumn(const QString& name, int spacing)
{
    auto* scroll = new QScrollArea;
    useThinScrollBars(scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the width of the viewport, so that labels wrap and the table's
    // stretch factors have the real width to divide.
    scroll->setWidgetResizable(true);
    auto* content = new QWidget;
    content->setObjectName(name);
    auto* v = box::column(content,
        QMargins(px(ScreenUtil::w(16)), px(ScreenUtil::h(16)), px(ScreenUtil::w(16)), px(ScreenUtil::h(24))), spacing);
    return { scroll, content, v };
}

QWidget* roleHeading(const QString& text)
{
    auto* w = new QWidget;
    auto* h = box::row(w, QMargins(0, 0, 0, 0), 6);
    h->addWidget(profile::label(text, px(ScreenUtil::sp(15)), 700));
    // The icon is only a picture here; no tap is connected to it.
    h->addWidget(profile::icon(QStringLiteral("info_outline"), px(ScreenUtil::sp(16)), tokens::kTextSecondarySlate));
    h->addStretch(1);
    return w;
}

QPushButton* roleBarButton(const QString& text, const QString& name)
{
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;color:%1;font-size:15px;"
                                    "font-weight:600;padding:6px 8px;}")
                         .arg(tokens::css(tokens::kBrandBlue)));
    return b;
}

QLabel* roleCentred(const QString& text, const QString& name)
{
    QLabel* l = profile::label(text, px(ScreenUtil::sp(14)), 500, tokens::kTextSecondarySlate);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

} // namespace

// ---- The editor -------------------------------------------------------

struct AddEditRoleScreen::Private {
    AddEditRoleScreen* q = nullptr;
    QPointer<RolesController> ctrl;
    // Empty for a new role. It is set once from the route and decides the title, the clearing of
    // the form, the messages and what saveRole is given.
    std::optional<qint64> roleId;
    AppForm* form = nullptr;
    compact_form::SaveAction save;
    // The shimmer, the form and the "no catalogue" page are built once and stay in this stack;
    // sync only changes which one is on top.
    QStackedLayout* stack = nullptr;
    RoleDetailShimmer* shimmer = nullptr;
    QWidget* formBody = nullptr;
    QWidget* tableHolder = nullptr;
    // The table now on view, null until the first rebuildTable, which replaces it as a whole.
    QWidget* table = nullptr;
    QWidget* noCatalogue = nullptr;
    // Name of the page on top: "shimmer", "noCatalogue" or "form". sync writes it and bodyState()
    // hands it out.
    QString state;
    core::Lifetime lifetime { q };

    // The detail flag counts only while an existing role is edited, since the controller is shared
    // and may be loading details that a new role has no use for.
    bool loading() const
    {
        if (!ctrl)
            return false;
        return ctrl->isPermissionsLoading.peek() || (roleId && ctrl->isDetailLoading.peek());
    }

    // Picks the page and the state of Save from the controller's flags. Loading wins over an empty
    // catalogue, so a list that has not arrived shows the shimmer and not the failure page. For
    // example, loading with an empty list gives "shimmer", loading ended with the list still empty
    // gives "noCatalogue", and one permission or more gives "form".
    void sync()
    {
        if (!ctrl)
            return;
        const bool busy = ctrl->isCreating.peek() || ctrl->isUpdating.peek();
        save.setBusy(busy);
        // Without the catalogue no cell names a permission: a save would
        // take every permission away.
        const bool noCatalogueNow = !loading() && ctrl->availablePermissions.peek().isEmpty();
        // Set after setBusy, so this test has the last word. A running save disables the button
        // but leaves the form on view, because busy is not part of loading().
        save.button->setEnabled(!busy && !noCatalogueNow && !loading());
        if (loading()) {
            state = QStringLiteral("shimmer");
            stack->setCurrentWidget(shimmer);
        } else if (noCatalogueNow) {
            state = QStringLiteral("noCatalogue");
            stack->setCurrentWidget(noCatalogue);
        } else {
            state = QStringLiteral("form");
            stack->setCurrentWidget(formBody);
        }
    }

    // Draws a new table from the present matrix and puts it in place of the old one. tableHolder
    // must already have its column layout, which buildForm provides before the first call and the
    // cast below relies on.
    void rebuildTable()
    {
        if (!ctrl)
            return;
        auto* next = rolePermissionTable(ctrl->permissionMatrix.peek(), [this](const QString& g, const QString& a) {
            QPointer<RolesController> c(ctrl);
            // The mark that was tapped goes with the table it rebuilds.
            QTimer::singleShot(0, q, [c, g, a] {
                if (c)
                    c->togglePermission(g, a);
            });
        });
        auto* l = static_cast<QVBoxLayout*>(tableHolder->layout());
        if (table) {
            // The old table leaves the layout at once but is deleted only from the event loop, so
            // a handler still running on one of its marks can finish.
            l->removeWidget(table);
            table->deleteLater();
        }
        table = next;
        l->addWidget(table);
    }

    // Needs form and ctrl to be set, and for a new role a controller that is already cleared,
    // because the first table is drawn from the matrix as it stands now.
    QWidget* buildForm()
    {
        const auto [scroll, content, v] = roleColumn(QStringLiteral("roleForm"), 0);
        AppTextField::Options o;
        o.controller = ctrl->roleNameController;
        o.hintText = QStringLiteral("eg: Partner");
        o.textInputAction = TextInputAction::done;
        // Ties the name to the form, so validate() in handleSave covers it. The permission marks
        // are not tied to it, so a role with none ticked passes that check.
        o.form = form;
        o.borderRadius = 8;
        o.validator = requiredRule(QStringLiteral("Please enter role name"));
        auto* name = new AppTextField(std::move(o));
        name->setObjectName(QStringLiteral("roleNameField"));
        compact_form::addCaptioned(v, QStringLiteral("Name *"), name, px(ScreenUtil::h(20)));
        v->addWidget(roleHeading(QStringLiteral("Set Permissions")));
        v->addSpacing(px(ScreenUtil::h(10)));
        tableHolder = new QWidget;
        box::column(tableHolder, QMargins(0, 0, 0, 0));
        v->addWidget(tableHolder);
        v->addStretch(1);
        // The scroll area owns the content from here on.
        scroll->setWidget(content);
        rebuildTable();
        return scroll;
    }

    QWidget* buildNoCatalogue()
    {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("roleNoCatalogue"));
        auto* v = box::column(w, QMargins(px(ScreenUtil::w(24)), 0, px(ScreenUtil::w(24)), 0));
        v->addStretch(1);
        v->addWidget(roleCentred(
            QStringLiteral("The permissions could not be loaded, so the role cannot be saved."), QStringLiteral("")));
        auto* retry = roleBarButton(QStringLiteral("Try again"), QStringLiteral("retryPermissions"));
        // The handler does not switch pages itself: sync does that when the loading flag or the
        // catalogue changes.
        QObject::connect(retry, &QPushButton::clicked, q, [this] {
            if (ctrl)
                lifetime.start(ctrl->fetchAllPermissions());
        });
        v->addWidget(retry, 0, Qt::AlignHCenter);
        v->addStretch(1);
        return w;
    }

    // Validates, saves, reports the result and leaves the screen on success. After the await it
    // uses only local variables, because the screen or the controller may have gone in the
    // meantime; without the controller it ends with no message.
    QCoro::Task<> handleSave()
    {
        if (!ctrl || !form->validate())
            co_return;
        QPointer<RolesController> c(ctrl);
        QPointer<AddEditRoleScreen> self(q);
        const bool edit = roleId.has_value();
        const bool ok = co_await c->saveRole(roleId);
        if (!c)
            co_return;
        if (ok) {
            customSnackBar(
                edit ? QStringLiteral("Role updated successfully") : QStringLiteral("Role created successfully"),
                ToastType::success);
            // Without this test back() would leave whichever page is in front after the editor has
            // already been closed.
            if (self)
                core::Navigator::instance().back();
            // The refresh runs on the controller's lifetime because the screen's own may end with
            // back(). The controller is passed as a parameter and not captured: parameters are
            // copied into the coroutine frame, while captures would die with the temporary lambda.
            c->lifetime().start([](RolesController* r) -> QCoro::Task<> { co_await r->refreshRoles(); }(c));
            co_return;
        }
        const QString error = c->errorMessage.peek();
        // The controller's message comes first. If it is empty the mode decides, so an existing
        // role gives "Failed to update role". The editor stays open for another try.
        customSnackBar(!error.isEmpty() ? error
                : edit                  ? QStringLiteral("Failed to update role")
                                        : QStringLiteral("Failed to create role"),
            ToastType::failed);
    }
};

AddEditRoleScreen::AddEditRoleScreen(RolesController* controller, const QVariant& arguments, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    Q_ASSERT(controller);
    d->q = this;
    d->ctrl = controller;
    d->roleId = record_profile::routeId(arguments);
    d->form = new AppForm(this);
    setObjectName(QStringLiteral("addEditRoleScreen"));
    dtFillBackground(this, Qt::white);

    d->save = compact_form::saveAction(QStringLiteral("roleSave"));
    auto* close = roleBarButton(QStringLiteral("Close"), QStringLiteral("roleClose"));
    QObject::connect(close, &QPushButton::clicked, this, [] { core::Navigator::instance().back(); });
    CustomAppBar::Options bar;
    bar.title = d->roleId ? QStringLiteral("Edit Role") : QStringLiteral("Add New Role");
    bar.showBackButton = true;
    bar.centerTitle = true;
    bar.actions = { close, d->save.widget };
    auto* column = box::column(this, QMargins(0, 0, 0, 0), 0);
    column->addWidget(new CustomAppBar(std::move(bar)));
    auto* body = new QWidget;
    d->stack = new QStackedLayout(body);
    d->shimmer = new RoleDetailShimmer;
    d->stack->addWidget(d->shimmer);
    // Must come before buildForm. The matrix listener is connected further down, so the first
    // table would otherwise show what an earlier visit left in the controller.
    if (!d->roleId)
        controller->clearRoleForm();
    d->formBody = d->buildForm();
    d->stack->addWidget(d->formBody);
    d->noCatalogue = d->buildNoCatalogue();
    d->stack->addWidget(d->noCatalogue);
    column->addWidget(body, 1);

    QObject::connect(d->save.button, &QPushButton::clicked, this, [this] { d->lifetime.start(d->handleSave()); });
    // These notifiers feed the busy, loading and catalogue tests in sync. A new condition there
    // needs its notifier here, or the page would not follow it.
    for (const core::RxNotifier* n : { controller->isCreating.notifier(), controller->isUpdating.notifier(),
             controller->isPermissionsLoading.notifier(), controller->isDetailLoading.notifier(),
             controller->availablePermissions.notifier() })
        core::onChange(n, d->lifetime, [this] { d->sync(); });
    // A toggle or a prefill that changes the matrix comes back through here, so neither has to
    // refresh the table itself.
    controller->permissionMatrix.changes(d->lifetime, [this](const auto&) { d->rebuildTable(); });
    d->sync();

    if (d->roleId) {
        const qint64 id = *d->roleId;
        QPointer<RolesController> c(controller);
        // The zero timer lets the constructor finish before the request starts. With this as its
        // context it does not fire once the screen is destroyed, and c covers a controller that
        // goes first.
        QTimer::singleShot(0, this, [this, c, id] {
            if (!c)
                return;
            // roleDetail is a single slot in the controller and may hold another role when the
            // answer comes: with id 7 and a detail for role 4, nothing is filled in.
            d->lifetime.then(c->fetchRoleById(id), [c, id] {
                // Only this role's own answer fills the form.
                if (c && c->roleDetail.peek() && c->roleDetail.peek()->id == id)
                    c->prefillFromRoleDetail(*c->roleDetail.peek());
            });
        });
    }
}

// Defaulted here, where Private is a complete type, which deleting it through d requires.
AddEditRoleScreen::~AddEditRoleScreen() = default;

AddEditRoleScreen* AddEditRoleScreen::fromRoute()
{
    return new AddEditRoleScreen(compactRolesController(), core::Navigator::instance().arguments());
}

bool AddEditRoleScreen::isEditMode() const
{
    return d->roleId.has_value();
}

QString AddEditRoleScreen::bodyState() const
{
    return d->state;
}

// ---- The read-only role -----------------------------------------------

struct RoleDetailScreen::Private {
    RoleDetailScreen* q = nullptr;
    QPointer<RolesController> ctrl;
    // Kept for the Edit button, which reads the id from it, and for the retry on the error page.
    QVariant arguments;
    QStackedLayout* stack = nullptr;
    // The one page in the stack; rebuild replaces it instead of switching between several.
    QWidget* current = nullptr;
    QPushButton* edit = nullptr;
    // Name of the current page: "shimmer", "error", "empty" or "role". The Edit button depends on
    // it as well as bodyState().
    QString state;
    core::Lifetime lifetime { q };

    // Builds the page that fits the controller's state and swaps it in. The order of the tests
    // matters: loading hides an old error or role, an error hides a role, and roleDetail is
    // dereferenced only in the last branch, where it is known to hold one.
    void rebuild()
    {
        if (!ctrl)
            return;
        QWidget* next = nullptr;
        if (ctrl->isDetailLoading.peek() || ctrl->isPermissionsLoading.peek()) {
            state = QStringLiteral("shimmer");
            next = new RoleDetailShimmer;
        } else if (!ctrl->detailError.peek().isEmpty()) {
            state = QStringLiteral("error");
            QPointer<RolesController> c(ctrl);
            // The arguments are copied into the callback, so a retry does not reach back into this
            // struct.
            next = compact_list::FailureLine::page(ctrl->detailError.peek(), [c, arguments = arguments] {
                if (c)
                    c->initRoleProfile(arguments);
            });
        } else if (!ctrl->roleDetail.peek()) {
            state = QStringLiteral("empty");
            next = roleCentred(QStringLiteral("No roles found"), QStringLiteral("roleDetailEmpty"));
        } else {
            state = QStringLiteral("role");
            next = roleBody(*ctrl->roleDetail.peek());
        }
        // Deletion is deferred because a tap on retry can lead here through the controller's
        // notices while the old page's own handler is still running. On the first call there is no
        // page to remove.
        if (current) {
            stack->removeWidget(current);
            current->deleteLater();
        }
        current = next;
        stack->addWidget(current);
        stack->setCurrentWidget(current);
        // Only a role that is shown can be edited.
        if (edit)
            edit->setVisible(state == u"role");
    }

    // The page shows role as it is at this moment; a later change appears only through another
    // rebuild.
    QWidget* roleBody(const RoleModel& role)
    {
        const auto [scroll, content, v] = roleColumn(QStringLiteral("roleDetailBody"), px(ScreenUtil::h(6)));
        v->addWidget(
            profile::label(QStringLiteral("Role Name"), px(ScreenUtil::sp(13)), 500, tokens::kTextSecondarySlate));
        QLabel* name = profile::label(role.name, px(ScreenUtil::sp(17)), 700);
        name->setObjectName(QStringLiteral("roleName"));
        v->addWidget(name);
        v->addSpacing(px(ScreenUtil::h(12)));
        v->addWidget(roleHeading(QStringLiteral("Permissions")));
        v->addSpacing(px(ScreenUtil::h(6)));
        // The empty callback makes the marks inert. The matrix is worked out from this role and
        // the catalogue, not taken from permissionMatrix, which belongs to the editor.
        v->addWidget(rolePermissionTable(RolesController::matrixOf(role, ctrl->availablePermissions.peek()), {}));
        v->addStretch(1);
        scroll->setWidget(content);
        return scroll;
    }
};

RoleDetailScreen::RoleDetailScreen(RolesController* controller, const QVariant& arguments, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    Q_ASSERT(controller);
    d->q = this;
    d->ctrl = controller;
    d->arguments = arguments;
    setObjectName(QStringLiteral("roleDetailScreen"));
    dtFillBackground(this, Qt::white);
    auto* edit = roleBarButton(QStringLiteral("Edit"), QStringLiteral("roleEdit"));
    d->edit = edit;
    // The id comes from the route and not from the role on view, so arguments without one lead
    // nowhere. The state test holds even if a click arrives while another page is shown.
    QObject::connect(edit, &QPushButton::clicked, this, [this] {
        const std::optional<qint64> id = record_profile::routeId(d->arguments);
        if (!id || d->state != u"role")
            return;
        QVariantMap args;
        args.insert(QStringLiteral("id"), *id);
        core::Navigator::instance().to(QStringLiteral("/add-edit-role"), args);
    });
    CustomAppBar::Options bar;
    bar.title = QStringLiteral("View Role");
    bar.showBackButton = true;
    bar.centerTitle = true;
    bar.actions = { edit };
    auto* column = box::column(this, QMargins(0, 0, 0, 0), 0);
    column->addWidget(new CustomAppBar(std::move(bar)));
    auto* body = new QWidget;
    d->stack = new QStackedLayout(body);
    column->addWidget(body, 1);
    // The catalogue is listened to because matrixOf needs it: permissions that arrive after the
    // role redraw the marks.
    for (const core::RxNotifier* n : { controller->isDetailLoading.notifier(),
             controller->isPermissionsLoading.notifier(), controller->detailError.notifier(),
             controller->roleDetail.notifier(), controller->availablePermissions.notifier() })
        core::onChange(n, d->lifetime, [this] { d->rebuild(); });
    // Gives the stack its first page before the timer below asks for the role.
    d->rebuild();
    QPointer<RolesController> c(controller);
    // Runs after the constructor has returned, so the notices it raises meet a complete screen.
    // The lambda holds its own copy of the arguments and a guarded pointer to the controller.
    QTimer::singleShot(0, this, [c, arguments] {
        if (c)
            c->initRoleProfile(arguments);
    });
}

// Placed here for the same reason as the editor's destructor: d can delete Private only where its
// definition is known.
RoleDetailScreen::~RoleDetailScreen() = default;

RoleDetailScreen* RoleDetailScreen::fromRoute()
{
    return new RoleDetailScreen(compactRolesController(), core::Navigator::instance().arguments());
}

QString RoleDetailScreen::bodyState() const
{
    return d->state;
}
