/*
 * Shows the account as cards of read-only values and opens the drawers and the password page that
 * change them. The page has no partial update: a change in the account controller or in the role
 * queues a call of rebuild(), which deletes the content and builds it again from the current
 * state. The drawers edit the same text controllers that the cards read, and "UPDATE" sends them
 * through the account controller, closing the drawer only on success. Name, email and phone are
 * composed by small functions that fall back from one source to the next.
 */
#include "pages/account/account_screen_desktop.h"

#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/desktop/dt_disc.h"
#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop/desktop_edit_drawer.h"
#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/desktop/dt_page_card.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop/dt_scrolling_page.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/layout/two_halves.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/desktop/dt_load_failure.h"
#include "controller/access/access_controller.h"
#include "controller/account_controller.h"
#include "core/service_locator.h"
#include "pages/account/edit_password_screen_desktop.h"
#include "pages/shell/desktop_nav_controller.h"
#include "utils/design_tokens.h"
#include "utils/empty_text.h"
#include "utils/shared_pref.h"
#include "utils/plain_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Reuses the registered controller, so the page and other users of it see the same fields, and
// registers a new one when there is none.
AccountController* accountControllerOrNew()
{
    if (auto* found = core::find<AccountController>())
        return found;
    return core::put<AccountController>();
}

// The key must name a field the controller has, because the result is used without a test for
// null.
QString accountFieldText(const AccountController& a, const char* key)
{
    return a.field(QString::fromLatin1(key))->text();
}

// A white card with 12 px corners and a thin grey border.
QWidget* accountPanelCard(QWidget* parent, QVBoxLayout** body)
{
    // The card's column goes back through the second argument, which must not be null. The caller
    // fills the card through it.
    auto* card = new DtPageCard(parent);
    *body = box::column(card, { 20, 18, 20, 20 }, 16);
    return card;
}

// An empty handler gives a header without a button and leaves the output pointer untouched, as the
// password card uses it. Otherwise the button is handed back too, so that rebuild() can disable it
// after a failed load.
QWidget* accountPanelHeader(
    const QString& title, std::function<void()> onEdit, QWidget* parent, QWidget** editOut = nullptr)
{
    auto* row = new QWidget(parent);
    auto* line = box::row(row, QMargins(0, 0, 0, 0));
    line->addWidget(dt::label(title, 16, 700, tokens::kShellTitleText, row));
    line->addStretch(1);
    if (onEdit) {
        auto* edit = new DtSecondaryButton(QStringLiteral("edit"), QStringLiteral("Edit"), std::move(onEdit), 32, row);
        edit->setObjectName(QStringLiteral("edit:") + title);
        line->addWidget(edit);
        if (editOut)
            *editOut = edit;
    }
    return row;
}

// The object names are a contract with valueOf(): the cell is found by "cell:" and its label, the
// text in it by "value". A label may therefore appear only once on the page.
QWidget* accountFieldCell(const QString& label, const QString& value, QWidget* parent)
{
    auto* cell = new QWidget(parent);
    cell->setObjectName(QStringLiteral("cell:") + label);
    auto* v = box::column(cell, QMargins(0, 0, 0, 0), 4);
    v->addWidget(dt::label(label, 12, 500, tokens::kTextCaptionSlate, cell));
    // Spaces alone count as blank, so a value of two spaces shows the placeholder in the disabled
    // colour and not an empty line.
    const bool blank = value.trimmed().isEmpty();
    auto* text = dt::label(
        blank ? orDash(QString()) : value, 14, 500, blank ? tokens::kDisabledText : tokens::kShellTitleText, cell);
    text->setObjectName(QStringLiteral("value"));
    // Takes the whole value, which the label may cut.
    text->setToolTip(plainToolTip(value));
    // Cut with "…" at the cell's edge.
    profile::elide(text);
    v->addWidget(text);
    return cell;
}

// Cells side by side in equal widths, 24 px apart.
QWidget* accountGridRow(const QList<QWidget*>& cells, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* line = box::row(row, QMargins(0, 0, 0, 0), 24);
    for (QWidget* c : cells) {
        // An empty widget holds the place of a null cell, so the others keep their share. The row
        // { City, null, null } gives City a third of the width, in line with Phone above it. Only
        // the loop's copy of the pointer is replaced, not the caller's list.
        if (!c)
            c = new QWidget(row);
        c->setParent(row);
        line->addWidget(c, 1, Qt::AlignTop);
    }
    return row;
}

// The drawer around a form: its title bar with "Close" and "UPDATE", which
// sends the controller's fields and closes the drawer once the server took them.
QWidget* accountDrawer(AccountController* account, bool isCompany,
    const std::function<void(EditDrawerForm*, AccountController*)>& addFields)
{
    QPointer<AccountController> ctrl(account);
    // The button callbacks are passed to the form's constructor, before there is a form to point
    // at. They share this holder, which is filled right after construction. Being a guarded
    // pointer, it turns null when the form is deleted, and the callbacks then do nothing.
    auto self = std::make_shared<QPointer<EditDrawerForm>>();
    auto* form = new EditDrawerForm(
        isCompany ? QStringLiteral("Edit Company Details") : QStringLiteral("Edit Basic Details"),
        QStringLiteral("UPDATE"),
        [self] {
            if (*self)
                closeDesktopEditDrawer(*self);
        },
        [self, ctrl, isCompany] {
            if (!ctrl || !*self)
                return;
            // The coroutine gets its pointers as parameters and captures nothing. Parameters are
            // copied into the coroutine's frame and live across the co_await, whereas captures
            // would belong to the lambda object, which is gone once the click handler returns.
            auto run
                = [](QPointer<AccountController> ctrl, QPointer<EditDrawerForm> form, bool isCompany) -> QCoro::Task<> {
                // The form is tested again after the wait, as it may have been closed meanwhile. A
                // failed update leaves the drawer open with the typed values.
                const bool ok = co_await ctrl->updateAccount(isCompany);
                if (ok && form)
                    closeDesktopEditDrawer(form);
            };
            QCoro::connect(run(ctrl, *self, isCompany), ctrl.data(), [] {});
        });
    *self = form;
    form->setObjectName(isCompany ? QStringLiteral("companyDetailsForm") : QStringLiteral("basicDetailsForm"));
    addFields(form, account);
    QPointer<EditDrawerForm> guard(form);
    QPointer<AccountController> owner(account);
    // Passes the controller's updating flag on to the form. The form is the connection's context,
    // so Qt drops the connection when the form is deleted.
    QObject::connect(account->isUpdating.notifier(), &core::RxNotifier::changed, form, [guard, owner] {
        if (guard && owner)
            guard->setSaving(owner->isUpdating.peek());
    });
    return form;
}

// Binds the field straight to the account controller's text for that key. Typing changes the
// controller at once, which is why saving needs no values from the form and passes only which of
// the two groups is meant.
QWidget* accountDrawerField(AccountController* a, const char* key, TextInputType kind, QWidget* parent)
{
    DrawerTextField::Options o;
    o.controller = a->field(QString::fromLatin1(key));
    o.keyboardType = kind;
    auto* f = new DrawerTextField(o, parent);
    f->setObjectName(QStringLiteral("field:") + QString::fromLatin1(key));
    return f;
}

QWidget* accountPair(QWidget* left, QWidget* right, QWidget* parent)
{
    return box::halves(left, right, 12, parent);
}

QWidget* accountLabelled(const QString& label, QWidget* field, QWidget* parent)
{
    auto* box = new QWidget(parent);
    // The label sits over its box as a single field's does (the label
    // brings its own gap).
    auto* v = box::column(box, QMargins(0, 0, 0, 0), 0);
    v->addWidget(new DrawerFieldLabel(label, false, box));
    field->setParent(box);
    v->addWidget(field);
    return box;
}

} // namespace

// The two name fields and State with City share a row each; the other fields take the full width.
void showEditBasicDetailsDrawer(QWidget* context, AccountController* account)
{
    QWidget* form = accountDrawer(account, false, [](EditDrawerForm* f, AccountController* a) {
        f->addFieldRow(accountPair(accountLabelled(QStringLiteral("First Name"),
                                       accountDrawerField(a, "firstName", TextInputType::name, f), f),
            accountLabelled(QStringLiteral("Last Name"), accountDrawerField(a, "lastName", TextInputType::name, f), f),
            f));
        f->addField(QStringLiteral("Email"), false, accountDrawerField(a, "email", TextInputType::emailAddress, f));
        f->addField(QStringLiteral("Phone"), false, accountDrawerField(a, "phone", TextInputType::phone, f));
        f->addField(QStringLiteral("Country"), false, accountDrawerField(a, "country", TextInputType::text, f));
        f->addFieldRow(accountPair(
            accountLabelled(QStringLiteral("State"), accountDrawerField(a, "state", TextInputType::text, f), f),
            accountLabelled(QStringLiteral("City"), accountDrawerField(a, "city", TextInputType::text, f), f), f));
    });
    // The drawer's result is ignored: the saving has already gone through the controller, and the
    // page follows the controller's notifiers.
    QCoro::connect(showDesktopEditDrawerValue(context, form), context, [](auto&&) {});
}

// The flag true picks the company title and object name, and is passed on to updateAccount() when
// "UPDATE" is pressed.
void showEditCompanyDetailsDrawer(QWidget* context, AccountController* account)
{
    QWidget* form = accountDrawer(account, true, [](EditDrawerForm* f, AccountController* a) {
        f->addField(
            QStringLiteral("Company Name"), false, accountDrawerField(a, "businessName", TextInputType::text, f));
        f->addField(QStringLiteral("Company Domain"), false, accountDrawerField(a, "website", TextInputType::url, f));
    });
    QCoro::connect(showDesktopEditDrawerValue(context, form), context, [](auto&&) {});
}

// Without an access controller the label is empty, and rebuild() then leaves the badge out.
QString AccountScreenDesktop::roleLabel(const AccessController* access)
{
    if (!access)
        return {};
    // No role is shown before the profile has told it.
    return access->roleKnown.peek() ? userRoleLabel(access->currentRole.peek()) : QStringLiteral("Loading profile…");
}

// Takes the first source that is not blank: the stored user name, the loaded record's full name,
// the first and last name fields, the session's email, and at last "User". The result is therefore
// never empty.
QString AccountScreenDesktop::displayName(const AccountController& a)
{
    const QString stored = SharedPref::readString(QString::fromLatin1(prefkeys::userNameKey)).trimmed();
    if (!stored.isEmpty())
        return stored;
    if (const auto& record = a.account.peek(); record && !record->fullName().trimmed().isEmpty())
        return record->fullName().trimmed();
    // Trimming the joined text covers a missing half: first name "Ann" with no last name gives
    // "Ann " and then "Ann", and two empty fields give a single space and then nothing.
    const QString typed
        = QString(accountFieldText(a, "firstName") + QLatin1Char(' ') + accountFieldText(a, "lastName")).trimmed();
    if (!typed.isEmpty())
        return typed;
    if (!Session::userEmail.trimmed().isEmpty())
        return Session::userEmail.trimmed();
    return QStringLiteral("User");
}

// The loaded record comes first, then the text field, then the session. Unlike the name there is
// no fixed fallback, so the result can be empty and rebuild() then omits the line.
QString AccountScreenDesktop::displayEmail(const AccountController& a)
{
    if (const auto& record = a.account.peek(); record && record->email && !record->email->trimmed().isEmpty())
        return record->email->trimmed();
    if (!accountFieldText(a, "email").trimmed().isEmpty())
        return accountFieldText(a, "email").trimmed();
    return Session::userEmail.trimmed();
}

// Puts the dial code before a number that has no "+" of its own: code "44" and phone "7700" give
// "+44 7700", while "+44 7700" is returned as it is. Without a phone the result is empty even if a
// code is known, so the cell shows its placeholder and not a lone code.
QString AccountScreenDesktop::composedPhone(const AccountController& a)
{
    const QString dial = a.dialCode.peek().value_or(QString()).trimmed();
    const QString phone = accountFieldText(a, "phone").trimmed();
    if (phone.isEmpty())
        return {};
    if (!dial.isEmpty() && !phone.startsWith(QLatin1Char('+')))
        return QLatin1Char('+') + dial + QLatin1Char(' ') + phone;
    return phone;
}

AccountScreenDesktop::AccountScreenDesktop(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("accountScreenDesktop"));
    m_ctrl = accountControllerOrNew();
    m_content = dtScrollingPage(this);
    m_column = box::column(m_content, QMargins(24, 24, 24, 24));
    // Everything whose change should redraw the page. A new value that rebuild() reads from a
    // controller needs its notifier in this list, or the page will not follow it.
    QList<const core::RxNotifier*> shown { m_ctrl->account.notifier(), m_ctrl->isLoading.notifier(),
        m_ctrl->loadError.notifier(), m_ctrl->appVersion.notifier(), m_ctrl->dialCode.notifier() };
    // The role badge follows the profile once it arrives.
    if (auto* access = core::find<AccessController>())
        shown << access->currentRole.notifier() << access->roleKnown.notifier();
    // The connection is queued because rebuild() deletes the widgets at once. A change can be set
    // off by a button of this page, such as the retry after a failed load, and a direct call could
    // destroy that button inside its own click handler.
    for (const core::RxNotifier* n : shown)
        connect(
            n, &core::RxNotifier::changed, this, [this] { rebuild(); }, Qt::QueuedConnection);
    rebuild();
}

// Finds the value by the label shown on the page, so "City" looks for "cell:City". The result is
// empty for an unknown label, and also while the page shows a spinner or a failure in place of the
// cells.
QString AccountScreenDesktop::valueOf(const QString& label) const
{
    auto* cell = m_content->findChild<QWidget*>(QStringLiteral("cell:") + label);
    auto* value = cell ? cell->findChild<QLabel*>(QStringLiteral("value")) : nullptr;
    if (!value)
        return {};
    // The whole value, also when the cell shows it cut.
    const QVariant whole = value->property("fullText");
    return whole.isValid() ? whole.toString() : value->text();
}

// Has three outcomes: a spinner during a first load, a failure alone when there is no account to
// show, or the full page, with a failure band above it when a reload went wrong.
void AccountScreenDesktop::rebuild()
{
    // Widgets are deleted immediately, so valueOf() cannot find a cell of the previous page. A
    // stretch has no widget, and deleting null is harmless. Whatever goes into this column must be
    // a widget or a stretch: the widgets of a nested layout would not be deleted by this loop.
    while (QLayoutItem* item = m_column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The buttons have just been deleted with the page. The pointers stay null when the spinner or
    // the failure page returns early, so other code must expect that.
    m_editProfile = m_editBasic = m_editCompany = m_changePassword = nullptr;
    AccountController& a = *m_ctrl;
    // The spinner is for a load with nothing to show yet. During a reload the account already held
    // stays on screen.
    if (a.isLoading.peek() && !a.account.peek()) {
        m_column->addStretch(1);
        m_column->addWidget(new CircularProgress(36, dt::c(tokens::kBrandBlue), m_content), 0, Qt::AlignHCenter);
        m_column->addStretch(1);
        return;
    }
    // A failed load says so with Refresh: over the account it keeps, or in
    // place of the page (never a page of empty values).
    if (const QString failed = a.isLoading.peek() ? QString() : a.loadError.peek(); !failed.isEmpty()) {
        QPointer<AccountController> retry(m_ctrl);
        const DtLoadFailure failure = DtLoadFailure::make(
            m_content, a.account.peek() ? DtLoadFailure::Kind::Band : DtLoadFailure::Kind::Page, [retry] {
                if (retry)
                    QCoro::connect(retry->retryAccountDetails(), retry.data(), [] {});
            });
        failure.setText(failed);
        // The band takes only the height it needs above the page; the failure page gets the
        // stretch and fills the space.
        m_column->addWidget(failure.box, a.account.peek() ? 0 : 1);
        if (!a.account.peek())
            return;
    }
    auto* page = new QWidget(m_content);
    page->setMaximumWidth(1100);
    auto* v = box::column(page, QMargins(0, 0, 0, 0), 18);
    // The click handlers outlive this call and hold guarded pointers, so a click after the screen
    // or the controller has gone opens nothing.
    QPointer<AccountScreenDesktop> self(this);
    QPointer<AccountController> ctrl(m_ctrl);
    const auto openBasic = [self, ctrl] {
        if (self && ctrl)
            showEditBasicDetailsDrawer(self, ctrl);
    };
    const auto openCompany = [self, ctrl] {
        if (self && ctrl)
            showEditCompanyDetailsDrawer(self, ctrl);
    };

    // The profile header.
    QVBoxLayout* body = nullptr;
    // The variable body is pointed at a new column by each accountPanelCard() call. A card's rows
    // must be added before the next card is made, or they end up in the wrong one.
    QWidget* header = accountPanelCard(page, &body);
    header->setObjectName(QStringLiteral("profileHeader"));
    auto* headLine = new QHBoxLayout;
    headLine->setSpacing(18);
    const QString name = displayName(a);
    headLine->addWidget(new DtDisc(dt::c(tokens::kAccentBlue), 88,
        name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper(), dt::font(34, 700), header));
    auto* who = new QVBoxLayout;
    who->setSpacing(6);
    auto* nameLine = new QHBoxLayout;
    nameLine->setSpacing(10);
    auto* nameLabel = dt::label(name, 22, 700, tokens::kShellTitleText, header);
    nameLabel->setObjectName(QStringLiteral("displayName"));
    // As wide as the name, narrower with "…" when the row is short of room.
    const int nameWidth = nameLabel->sizeHint().width();
    // The natural width was measured before this call, while the label still had the plain name,
    // and is then set as the maximum. Without that limit the stretch would widen the label and
    // push the role badge away from the name.
    profile::elide(nameLabel);
    nameLabel->setMaximumWidth(nameWidth);
    nameLine->addWidget(nameLabel, 1);
    const QString role = roleLabel(core::find<AccessController>());
    if (!role.isEmpty()) {
        auto* badge = dt::label(role.toUpper(), 11, 700, tokens::kRoleBadgeText, header);
        badge->setObjectName(QStringLiteral("roleBadge"));
        badge->setStyleSheet(QStringLiteral("QLabel{background:%1;border-radius:10px;padding:3px 10px;}")
                                 .arg(tokens::css(tokens::kRoleBadgeFill)));
        nameLine->addWidget(badge);
    }
    nameLine->addStretch(1);
    who->addStretch(1);
    who->addLayout(nameLine);
    const QString email = displayEmail(a);
    if (!email.isEmpty()) {
        QLabel* mail = dt::label(email, 14, 400, tokens::kTextCaptionSlate, header);
        mail->setObjectName(QStringLiteral("displayEmail"));
        profile::elide(mail);
        who->addWidget(mail);
    }
    who->addStretch(1);
    headLine->addLayout(who, 1);
    // Opens the same drawer as the "Edit" button of the basic details card, through the same
    // handler.
    m_editProfile
        = new DtSecondaryButton(QStringLiteral("edit"), QStringLiteral("Edit Profile"), openBasic, 40, header);
    m_editProfile->setObjectName(QStringLiteral("editProfile"));
    headLine->addWidget(m_editProfile, 0, Qt::AlignVCenter);
    body->addLayout(headLine);
    v->addWidget(header);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(18);
    auto* left = new QVBoxLayout;
    left->setSpacing(18);
    auto* right = new QVBoxLayout;
    right->setSpacing(18);

    QWidget* basic = accountPanelCard(page, &body);
    // The button's address goes into m_editBasic here and into m_editCompany below. Both must be
    // set before the loop that disables the edit buttons after a failed load, which uses them
    // without a test.
    body->addWidget(accountPanelHeader(QStringLiteral("Basic Details"), openBasic, basic, &m_editBasic));
    body->addWidget(
        accountGridRow({ accountFieldCell(QStringLiteral("First Name"), accountFieldText(a, "firstName"), basic),
                           accountFieldCell(QStringLiteral("Last Name"), accountFieldText(a, "lastName"), basic),
                           accountFieldCell(QStringLiteral("Email"), accountFieldText(a, "email"), basic) },
            basic));
    // The phone is shown with its dial code, whereas the drawer edits the bare phone field.
    body->addWidget(
        accountGridRow({ accountFieldCell(QStringLiteral("Phone"), composedPhone(a), basic),
                           accountFieldCell(QStringLiteral("Country"), accountFieldText(a, "country"), basic),
                           accountFieldCell(QStringLiteral("State"), accountFieldText(a, "state"), basic) },
            basic));
    body->addWidget(accountGridRow(
        { accountFieldCell(QStringLiteral("City"), accountFieldText(a, "city"), basic), nullptr, nullptr }, basic));
    left->addWidget(basic);

    QWidget* company = accountPanelCard(page, &body);
    body->addWidget(accountPanelHeader(QStringLiteral("Company Details"), openCompany, company, &m_editCompany));
    body->addWidget(accountGridRow(
        { accountFieldCell(QStringLiteral("Company Name"), accountFieldText(a, "businessName"), company),
            accountFieldCell(QStringLiteral("Company Domain"), accountFieldText(a, "website"), company), nullptr },
        company));
    left->addWidget(company);
    left->addStretch(1);
    // After a failed load the details kept may not be the server's: they are
    // shown under the failure, not edited, until a load reads them again.
    if (!a.loadError.peek().isEmpty())
        for (QWidget* edit : { m_editProfile, m_editBasic, m_editCompany })
            edit->setEnabled(false);

    QWidget* security = accountPanelCard(page, &body);
    // The empty handler leaves out "Edit"; this card has its own button below.
    body->addWidget(accountPanelHeader(QStringLiteral("Password Detail"), {}, security));
    auto* lockLine = new QHBoxLayout;
    lockLine->setSpacing(12);
    auto* lock = new MaterialIcon(QStringLiteral("lock"), 22, dt::c(tokens::kBrandBlue), security);
    lock->setFixedSize(40, 40);
    lock->setStyleSheet(QStringLiteral("background:%1;border-radius:20px;").arg(tokens::css(tokens::kBrandBlueWash)));
    lockLine->addWidget(lock);
    auto* lockText = new QVBoxLayout;
    lockText->addWidget(dt::label(QStringLiteral("Password"), 14, 600, tokens::kShellTitleText, security));
    lockText->addWidget(dt::label(QStringLiteral("• • • • • • • • •"), 14, 400, tokens::kTextCaptionSlate, security));
    lockLine->addLayout(lockText, 1);
    body->addLayout(lockLine);
    m_changePassword = new DtPrimaryButton(
        QStringLiteral("key"), QStringLiteral("Change Password"),
        [] {
            // Looked up at the click, not at the build. The new page is created only when there is
            // a navigation controller to hand it to.
            if (auto* nav = core::find<DesktopNavController>())
                nav->replace(new EditPasswordScreenDesktop, QStringLiteral("Change Password"));
        },
        42, security);
    m_changePassword->setObjectName(QStringLiteral("changePassword"));
    body->addWidget(m_changePassword);
    right->addWidget(security);

    QWidget* version = accountPanelCard(page, &body);
    auto* versionLine = new QHBoxLayout;
    versionLine->addWidget(new MaterialIcon(QStringLiteral("info_outline"), 20, dt::c(tokens::kBrandBlue), version));
    versionLine->addWidget(dt::label(QStringLiteral("App Version"), 15, 600, tokens::kShellTitleText, version));
    versionLine->addStretch(1);
    // Shows the placeholder until a version is known. The version's notifier is among those the
    // constructor follows, so its arrival rebuilds the page.
    auto* versionText
        = dt::label(orDashIfBlank(a.appVersion.peek().trimmed()), 14, 500, tokens::kTextCaptionSlate, version);
    versionText->setObjectName(QStringLiteral("appVersion"));
    versionLine->addWidget(versionText);
    body->addLayout(versionLine);
    right->addWidget(version);
    right->addStretch(1);

    // The columns share the width 6 to 4. At the full 1100 px, 1082 remain after the 18 px gap,
    // about 649 for the details and 433 for the security and version cards.
    columns->addLayout(left, 6);
    columns->addLayout(right, 4);
    v->addLayout(columns);
    // Centred, but as wide as the window allows up to its maximum: an
    // aligned widget would only get its size hint and cut the values.
    auto* band = new QWidget(m_content);
    auto* centred = box::row(band, QMargins(0, 0, 0, 0));
    // The stretches of 1, 1000 and 1 give the page nearly all the width until it reaches its
    // maximum, and the two sides share what is left. A band of 1400 px leaves 300 beside the 1100
    // px page, 150 on each side.
    centred->addStretch(1);
    centred->addWidget(page, 1000);
    centred->addStretch(1);
    m_column->addWidget(band);
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Keeps the page at the top when the window is taller than its content.
    m_column->addStretch(1);
}
