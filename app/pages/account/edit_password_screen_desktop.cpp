/*
 * Builds the change-password page around three text controllers and three obscured flags that
 * belong to the AccountController, so the page keeps no copy of what is typed. Each text change
 * runs refresh(), which takes fresh PasswordChecks, redraws the checklist and enables or disables
 * the submit button. The controller's isChangingPassword flag leads to the same refresh(), which
 * then shows the busy state. The constructor creates the button and the checklist rows before its
 * first refresh(), because that method works on them.
 */
#include "pages/account/edit_password_screen_desktop.h"

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/desktop/dt_page_card.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop/dt_scrolling_page.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/styled_box/styled_box.h"
#include "core/service_locator.h"
#include "pages/shell/desktop_nav_controller.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The order is tied to met[] in refresh(), which pairs by index: entry 5, "New password must
// differ from old", shows differsFromOld. A rule added, dropped or moved here needs the same
// change there. rowMet() also finds a row by this exact text.
const char* const kPasswordRuleTexts[]
    = { "At least 8 characters", "One uppercase letter (A-Z)", "One lowercase letter (a-z)", "One number (0-9)",
          "One special character (!@#$%^&*)", "New password must differ from old", "New & Confirm password match" };

const char* const kPasswordTips[]
    = { "Avoid common words or personal information", "Use a mix of characters for better security",
          "Consider using a passphrase with special characters", "Don't reuse passwords from other accounts" };

} // namespace

EditPasswordScreenDesktop::EditPasswordScreenDesktop(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("editPasswordScreenDesktop"));
    // Reuses a registered AccountController or registers one. m_ctrl is a QPointer, so it turns
    // null if the controller is destroyed before the page.
    m_ctrl = core::find<AccountController>();
    if (!m_ctrl)
        m_ctrl = core::put<AccountController>();

    QWidget* content = dtScrollingPage(this);
    auto* centre = box::column(content, QMargins(24, 24, 24, 24));
    auto* card = new DtPageCard(content);
    card->setMaximumWidth(1100);
    // Centred between stretches rather than by alignment, so the card is as
    // tall as its wrapped tips need at the width it gets.
    auto* middle = new QHBoxLayout;
    // The card takes 100 of 102 parts of the row until it reaches its maximum of 1100; beyond that
    // the two stretches share the rest. In a row 1400 wide they get about 150 each.
    middle->addStretch(1);
    middle->addWidget(card, 100);
    middle->addStretch(1);
    centre->addLayout(middle);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    centre->addStretch(1);
    auto* column = box::column(card, QMargins(36, 28, 36, 32), 8);

    auto* lock = new MaterialIcon(QStringLiteral("lock"), 28, dt::c(tokens::kBrandBlue), card);
    // A radius of 28 is half of the fixed 56, which makes the wash behind the icon a circle.
    lock->setFixedSize(56, 56);
    lock->setStyleSheet(QStringLiteral("background:%1;border-radius:28px;").arg(tokens::css(tokens::kBrandBlueWash)));
    column->addWidget(lock, 0, Qt::AlignHCenter);
    auto* title = dt::label(QStringLiteral("Change your password"), 24, 700, tokens::kShellTitleText, card);
    column->addWidget(title, 0, Qt::AlignHCenter);
    column->addWidget(dt::label(QStringLiteral("Create a strong password to keep your account safe."), 14, 400,
                          tokens::kTextCaptionSlate, card),
        0, Qt::AlignHCenter);
    column->addSpacing(36);

    auto* twoColumns = new QHBoxLayout;
    twoColumns->setSpacing(48);
    auto* form = new QVBoxLayout;
    form->setSpacing(8);
    struct FieldSpec {
        const char* label;
        const char* hint;
        TextEditingController* ctrl;
        core::Rx<bool>* obscured;
    };
    // The order fixes the indexes in m_fields, which oldField(), newField() and confirmField()
    // read as 0, 1 and 2. The pointers lead into the controller's own members, so they are valid
    // only while it lives.
    const FieldSpec specs[] = {
        { "Old Password", "Enter old password", &m_ctrl->oldPasswordCtrl, &m_ctrl->obscureOldPassword },
        { "New Password", "Enter new password", &m_ctrl->newPasswordCtrl, &m_ctrl->obscureNewPassword },
        { "Confirm Password", "Confirm new password", &m_ctrl->confirmPasswordCtrl, &m_ctrl->obscureConfirmPassword },
    };
    for (int i = 0; i < 3; ++i) {
        const FieldSpec& s = specs[i];
        form->addWidget(dt::label(QString::fromLatin1(s.label), 14, 600, tokens::kShellTitleText, card));
        AppTextField::Options o;
        o.controller = s.ctrl;
        o.hintText = QString::fromLatin1(s.hint);
        o.isPassword = true;
        o.borderRadius = 8;
        auto* field = new AppTextField(std::move(o), card);
        field->setObjectName(QString::fromLatin1(s.label));
        // The notifier reports later changes only, so the flag's present value is applied by hand
        // first.
        field->setObscured(s.obscured->peek());
        m_fields[i] = field;
        form->addWidget(field);
        form->addSpacing(10);
        // The eye toggles the controller's flag; the field follows the flag.
        QPointer<AppTextField> guard(field);
        // The lambda captures this pointer rather than s, since specs is gone when the constructor
        // returns.
        core::Rx<bool>* flag = s.obscured;
        connect(flag->notifier(), &core::RxNotifier::changed, field, [guard, flag] {
            if (guard && guard->isObscured() != flag->peek())
                guard->setObscured(flag->peek());
        });
        connect(s.ctrl, &TextEditingController::textChanged, this, [this] { refresh(); });
    }
    QPointer<AccountController> ctrl(m_ctrl);
    m_submit = new DtPrimaryButton(
        QString(), QStringLiteral("Change Password"),
        [ctrl] {
            // The task is tied to the controller, not to the page, and its bool result is dropped
            // here. The page follows the change through isChangingPassword.
            if (ctrl)
                QCoro::connect(ctrl->changePassword(), ctrl.data(), [](bool) {});
        },
        46, card);
    m_submit->setObjectName(QStringLiteral("changePasswordSubmit"));
    form->addWidget(m_submit);
    form->addSpacing(6);
    m_back = new DtSecondaryButton(
        QString(), QStringLiteral("Back"),
        [ctrl] {
            if (ctrl)
                ctrl->clearPasswordFields();
            if (auto* nav = core::find<DesktopNavController>())
                nav->closePage();
        },
        46, card);
    m_back->setObjectName(QStringLiteral("passwordBack"));
    form->addWidget(m_back);
    form->addStretch(1);
    twoColumns->addLayout(form, 1);

    auto* rules = new QVBoxLayout;
    rules->setSpacing(10);
    rules->addWidget(dt::label(QStringLiteral("Password Requirements"), 16, 700, tokens::kShellTitleText, card));
    for (const char* text : kPasswordRuleTexts) {
        auto* line = new QHBoxLayout;
        line->setSpacing(8);
        auto* mark = new QLabel(card);
        auto* label = dt::label(QString::fromUtf8(text), 14, 400, tokens::kTextCaptionSlate, card);
        label->setObjectName(QStringLiteral("rule"));
        line->addWidget(mark);
        line->addWidget(label, 1);
        rules->addLayout(line);
        m_rows.append(qMakePair(mark, label));
    }
    rules->addSpacing(12);
    auto* tips = styledBox(QStringLiteral("passwordTips"),
        QStringLiteral("#passwordTips{background:%1;border-radius:10px;}").arg(tokens::css(tokens::kSurfaceMuted)),
        card);
    auto* tipColumn = box::column(tips, QMargins(16, 14, 16, 14), 6);
    auto* tipHead = new QHBoxLayout;
    tipHead->addWidget(new MaterialIcon(QStringLiteral("lightbulb_outline"), 18, dt::c(tokens::kBrandBlue), tips));
    tipHead->addWidget(
        dt::label(QStringLiteral("Tips for a strong password:"), 14, 600, tokens::kShellTitleText, tips), 1);
    tipColumn->addLayout(tipHead);
    for (const char* tip : kPasswordTips) {
        auto* l = dt::label(QStringLiteral("•  ") + QString::fromUtf8(tip), 13, 400, tokens::kTextCaptionSlate, tips);
        l->setWordWrap(true);
        tipColumn->addWidget(l);
    }
    rules->addWidget(tips);
    rules->addStretch(1);
    twoColumns->addLayout(rules, 1);
    column->addLayout(twoColumns);

    connect(m_ctrl->isChangingPassword.notifier(), &core::RxNotifier::changed, this, [this] { refresh(); });
    // The controller may already hold text or be in the middle of a change, so the first state is
    // computed rather than assumed.
    refresh();
}

// Runs while the child widgets and m_rows still exist, so a textChanged raised by the clearing can
// go through refresh() as usual. If the controller is already gone, nothing is done.
EditPasswordScreenDesktop::~EditPasswordScreenDesktop()
{
    // However the page is left, the typed passwords go with it.
    if (m_ctrl)
        m_ctrl->clearPasswordFields();
}

// Computed from the controllers' current text on each call, not cached. Without a controller the
// result is a default PasswordChecks.
PasswordChecks EditPasswordScreenDesktop::checks() const
{
    if (!m_ctrl)
        return {};
    return PasswordChecks::of(
        m_ctrl->oldPasswordCtrl.text(), m_ctrl->newPasswordCtrl.text(), m_ctrl->confirmPasswordCtrl.text());
}

// Reads the "met" property that refresh() put on the mark, so the answer is as of the last
// refresh(). The text must match a label exactly; an unknown text gives false.
bool EditPasswordScreenDesktop::rowMet(const QString& text) const
{
    for (const auto& [mark, label] : m_rows)
        if (label->text() == text)
            return mark->property("met").toBool();
    return false;
}

void EditPasswordScreenDesktop::refresh()
{
    const PasswordChecks c = checks();
    const bool met[]
        = { c.minLength, c.hasUpper, c.hasLower, c.hasDigit, c.hasSpecial, c.differsFromOld, c.matchesConfirm };
    for (int i = 0; i < m_rows.size(); ++i) {
        auto [mark, label] = m_rows[i];
        mark->setProperty("met", met[i]);
        mark->setText(met[i] ? QStringLiteral("✓") : QStringLiteral("✕"));
        mark->setStyleSheet(QStringLiteral("color:%1;font-weight:700;font-size:15px;")
                                .arg(tokens::css(met[i] ? tokens::kRuleMet : tokens::kRuleUnmet)));
        dt::setLabelStyle(
            label, 14, met[i] ? 500 : 400, dt::c(met[i] ? tokens::kShellTitleText : tokens::kTextCaptionSlate));
    }
    // Disabling the button while a change runs keeps a second click from starting another.
    const bool busy = m_ctrl && m_ctrl->isChangingPassword.peek();
    m_submit->setEnabled(c.allMet() && !busy);
    // m_submit is declared as a QWidget; the cast is valid because the constructor sets it to a
    // DtPrimaryButton.
    static_cast<DtPrimaryButton*>(m_submit)->setBusy(busy);
    // Emptied (a load, a change, "Back"): every field is masked again.
    if (m_ctrl && m_ctrl->oldPasswordCtrl.text().isEmpty() && m_ctrl->newPasswordCtrl.text().isEmpty()
        && m_ctrl->confirmPasswordCtrl.text().isEmpty())
        for (AppTextField* f : m_fields)
            if (f)
                f->setObscured(true);
}
