/*
 * Lays out the menu card from a profile header and two buttons, and paints its rounded body and
 * shadow by hand. The header's texts come from the free functions below, which prefer the
 * session's values and fall back on the account controller. A click on one of the three parts runs
 * through closeThen, which closes the menu and then opens a page or shows the logout dialog. The
 * close action sits behind a shared pointer, so actions already handed out see a later
 * setCloseAction. The header reads its texts once, in its constructor, and is replaced as a whole
 * when the account changes.
 */
#include "pages/shell/user_menu_card.h"

#include "common_widgets/desktop_base/dt_hover_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "controller/account_controller.h"
#include "pages/shell/desktop_nav_controller.h"
#include "core/service_locator.h"
#include "pages/shell/desktop_logout_dialog.h"
#include "pages/shell/desktop_page_registry.h"
#include "common_widgets/elided_label/elided_label.h"
#include "pages/shell/initial_disc.h"
#include "pages/shell/shell_buttons.h"
#include "pages/shell/shell_hover.h"
#include "utils/shared_pref.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Gives nullopt both when no account controller is registered and when its account is not loaded,
// so the callers have one missing case to handle.
std::optional<AccountModel> loadedAccount()
{
    auto* account = core::find<AccountController>();
    return account ? account->account.value() : std::nullopt;
}

class RoleChip : public QLabel {
public:
    RoleChip(const QString& text, QWidget* parent)
        : QLabel(text, parent)
    {
        setTextFormat(Qt::PlainText);
        setFont(dt::font(10, 600));
        setContentsMargins(8, 2, 8, 2);
        QPalette pal = palette();
        pal.setColor(QPalette::WindowText, dt::c(tokens::kBrandBlue));
        setPalette(pal);
        // Maximum keeps the chip from growing past its text and margins, so the pill is as wide as
        // the role needs.
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half the height as radius gives fully round ends: a chip 18 high gets radius 9.
        dt::paintBox(p, rect(), height() / 2.0, dt::withAlpha(tokens::kBrandBlue, 0.10), Qt::transparent, 0);
        // The painter must end before the base class paints, since QLabel opens its own on the
        // same widget and Qt allows one at a time. The order also puts the text above the tint.
        p.end();
        QLabel::paintEvent(e);
    }
};

// The pressable profile header.
class ProfileHeader : public DtHoverButton {
public:
    explicit ProfileHeader(QWidget* parent)
        : DtHoverButton(parent)
    {
        setObjectName(QStringLiteral("userMenuProfile"));
        setCursor(Qt::PointingHandCursor);
        auto* row = box::row(this, QMargins(4, 4, 4, 4), 0);
        const QString name = userMenuDisplayName();
        row->addWidget(new InitialDisc(userMenuInitial(name), 40, 16, 700, this), 0, Qt::AlignVCenter);
        row->addSpacing(12);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* nameLabel = new ElidedLabel(name, 14, 700, tokens::kShellTitleText, this);
        nameLabel->setObjectName(QStringLiteral("userMenuName"));
        texts->addWidget(nameLabel);
        const QString email = userMenuEmail();
        if (!email.isEmpty()) {
            auto* emailLabel = new ElidedLabel(email, 11, 400, tokens::kSecondaryGrey, this);
            emailLabel->setObjectName(QStringLiteral("userMenuEmail"));
            texts->addWidget(emailLabel);
        }
        auto* access = core::find<AccessController>();
        // No role is shown before the profile has told it.
        const QString role = !access   ? QString()
            : access->roleKnown.peek() ? UserMenuCard::roleLabel(access->currentRole.peek())
                                       : QStringLiteral("Loading profile…");
        if (!role.isEmpty()) {
            texts->addSpacing(2);
            auto* chip = new RoleChip(role, this);
            chip->setObjectName(QStringLiteral("userMenuRole"));
            texts->addWidget(chip, 0, Qt::AlignLeft);
        }
        // Stretch 1 gives the texts the spare width, which keeps the chevron at the right edge.
        row->addLayout(texts, 1);
        row->addSpacing(4);
        auto* chevron = new MaterialIcon(QStringLiteral("chevron_right"), 18, dt::c(tokens::kDisabledText), this);
        row->addWidget(chevron, 0, Qt::AlignVCenter);
        setAccessibleName(name);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintShellHoverBox(p, *this, 0.05, 0.10);
    }
};

// Does nothing when no navigation controller is registered; the page is made after that check, so
// none is created in vain.
void openRootPage(const QString& screen, const QString& title)
{
    auto* nav = core::find<DesktopNavController>();
    if (!nav)
        return;
    nav->replace(desktoppages::constantPage(screen, title), title);
}

} // namespace

QString userMenuDisplayName()
{
    // Trimming first makes a name of blanks count as missing: it falls through to the account's
    // full name, and a blank full name to "User", so the result is never empty.
    const QString stored = Session::userName.trimmed();
    if (!stored.isEmpty())
        return stored;
    if (const auto account = loadedAccount()) {
        const QString full = account->fullName().trimmed();
        if (!full.isEmpty())
            return full;
    }
    return QStringLiteral("User");
}

QString userMenuEmail()
{
    const QString stored = Session::userEmail.trimmed();
    if (!stored.isEmpty())
        return stored;
    const auto account = loadedAccount();
    // An account without an e-mail gives an empty string, which ProfileHeader takes as the sign to
    // leave the line out.
    return account ? account->email.value_or(QString()) : QString();
}

QString userMenuInitial(const QString& displayName)
{
    return displayName.left(1).toUpper();
}

QString UserMenuCard::roleLabel(UserRole role)
{
    // The card's line is short: "Master" where the account page says "Master Admin".
    return role == UserRole::masterAdmin ? QStringLiteral("Master") : userRoleLabel(role);
}

UserMenuCard::UserMenuCard(std::function<void()> close, QWidget* parent)
    : QWidget(parent)
    , m_close(std::make_shared<std::function<void()>>(std::move(close)))
{
    setObjectName(QStringLiteral("userMenuCard"));
    setAttribute(Qt::WA_TranslucentBackground);
    // The shadow needs room inside the widget: 260 + 2 * 12 = 284 wide. The margins of 12 + 16 =
    // 28 then leave 284 - 56 = 228 for the contents.
    setFixedWidth(kWidth + 2 * kShadow);
    auto* column = box::column(this, QMargins(kShadow + 16, kShadow + 16, kShadow + 16, kShadow + 16), 0);

    // The header is rebuilt whenever the loaded account changes.
    auto* headerPlace = new QWidget(this);
    auto* headerLayout = box::column(headerPlace, QMargins(0, 0, 0, 0));
    column->addWidget(headerPlace);
    const auto closeThen = [this](std::function<void()> then) {
        return [close = m_close, then = std::move(then)] {
            // A copy: closing deletes the card that holds the action.
            if (const auto closeMenu = *close)
                closeMenu();
            then();
        };
    };
    auto rebuildHeader = [this, headerPlace, headerLayout, closeThen] {
        // On the first run m_profile is null and the delete does nothing. Later it also takes the
        // old header out of headerLayout, so the new one does not end up below it.
        delete m_profile;
        auto* header = new ProfileHeader(headerPlace);
        // The header is also the context of its own connection, so the connection goes with it at
        // the next rebuild.
        QObject::connect(header, &QAbstractButton::clicked, header,
            closeThen([] { openRootPage(QStringLiteral("AccountScreenDesktop"), QStringLiteral("Account")); }));
        headerLayout->addWidget(header);
        m_profile = header;
    };
    if (auto* account = core::find<AccountController>())
        account->account.subscribe(core::lifetimeOf(headerPlace), [rebuildHeader](const auto&) { rebuildHeader(); });
    else
        rebuildHeader();

    column->addSpacing(16);
    column->addWidget(dt::horizontalDivider(this));
    column->addSpacing(16);
    m_changePassword = new ShellOutlineButton(QStringLiteral("Change Password"),
        closeThen([] { openRootPage(QStringLiteral("EditPasswordScreenDesktop"), QStringLiteral("Change Password")); }),
        42, this);
    m_changePassword->setObjectName(QStringLiteral("userMenuChangePassword"));
    column->addWidget(m_changePassword);
    column->addSpacing(10);
    // The dialog's task is tied to the overlay host and not to this card, because the card is
    // already closed when the dialog opens. Without a host no dialog is shown.
    m_logout = new ShellFilledButton(QStringLiteral("Logout"), QString(), {}, closeThen([] {
        if (auto* host = OverlayHost::instance())
            QCoro::connect(showDesktopLogoutDialog(), host, [] {});
    }),
        42, this);
    m_logout->setObjectName(QStringLiteral("userMenuLogout"));
    column->addWidget(m_logout);
}

void UserMenuCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(kShadow, kShadow, -kShadow, -kShadow);
    // Paints six boxes from the widest to the narrowest (i = 12, 10, 8, 6, 4, 2), each shifted 4
    // down. At i = 12 the box reaches 12 past the card at the sides, 8 above and 16 below; the
    // radius grows with i to keep the corners parallel.
    for (int i = kShadow; i > 0; i -= 2)
        dt::paintBox(
            p, card.adjusted(-i, -i + 4, i, i + 4), 12 + i, tokens::color(tokens::kShadowStep), Qt::transparent, 0);
    dt::paintBox(p, card, 12, Qt::white, dt::c(tokens::kPanelBorder), 1);
}

// Tests against the same inset rectangle that paintEvent draws as the card, so the two must change
// together.
void UserMenuCard::mousePressEvent(QMouseEvent* event)
{
    // The shadow belongs to the outside: a click there closes the menu.
    if (!rect().adjusted(kShadow, kShadow, -kShadow, -kShadow).contains(event->position().toPoint()) && *m_close)
        (*m_close)();
    QWidget::mousePressEvent(event);
}
