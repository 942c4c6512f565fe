/*
 * Carries the behaviour the sign-in layouts share, while the subclasses build the widgets. A tab
 * or channel choice is written to the state, then applyMode() matches sections and button label to
 * it, then the first field shown takes the keyboard. A subclass must create all four sections
 * through section() and call setSubmitButton() before applyMode() runs, and setFirstFields()
 * before a field can be focused.
 */
#include "pages/login/login_layout.h"

#include "common_widgets/desktop_auth_layout/auth_widgets.h"
#include "common_widgets/layout/box_layouts.h"
#include "core/navigator.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// The three forms are separate so that a submit validates the fields of the mode and channel in
// use; empty fields of a hidden section do not block it.
LoginLayout::LoginLayout(LoginFormState* s, QWidget* parent)
    : QWidget(parent)
    , state(s)
    , passwordForm(authForm(this))
    , otpEmailForm(authForm(this))
    , phoneForm(authForm(this))
{
}

LoginLayout::LoginMode LoginLayout::loginMode() const
{
    return state->mode;
}

LoginLayout::OtpMode LoginLayout::otpMode() const
{
    return state->channel;
}

AuthModeTabs* LoginLayout::modeTabs(const QStringList& labels, bool atTap, QWidget* parent)
{
    auto* tabs = new AuthModeTabs(labels, parent);
    tabs->setCurrent(state->mode == LoginMode::emailPassword ? 0 : 1);
    // Connected after setCurrent(), so setting the start tab cannot run applyMode() while the
    // sections are still null. Index 0 is the password mode; another index means the one-time
    // code.
    connect(tabs, atTap ? &AuthModeTabs::selected : &AuthModeTabs::settled, this, [this](int index) {
        state->mode = index == 0 ? LoginMode::emailPassword : LoginMode::otp;
        applyMode();
        focusFirstField();
    });
    return tabs;
}

ChannelSwitch* LoginLayout::channelSwitch(ChannelSwitch::Motion motion, QWidget* parent)
{
    auto* channel = new ChannelSwitch({ QStringLiteral("Email"), QStringLiteral("Phone No.") }, motion, parent);
    channel->setCurrent(state->channel == OtpMode::email ? 0 : 1);
    // As with the tabs, the start value is set before connecting. The sections are switched before
    // the focus moves, because a field still hidden could not take the keyboard at once.
    connect(channel, &ChannelSwitch::changed, this, [this](int index) {
        state->channel = index == 0 ? OtpMode::email : OtpMode::phone;
        applyMode();
        focusFirstField();
    });
    return channel;
}

// Fills the caller's pointer, usually a member such as otpSection, and returns the layout to add
// to. The widget must be made before it is used as the parent of its fields.
QVBoxLayout* LoginLayout::section(QWidget*& widget, int spacing, QWidget* parent)
{
    widget = new QWidget(parent);
    auto* column = box::column(widget, QMargins(0, 0, 0, 0), spacing);
    return column;
}

void LoginLayout::addNotice(QVBoxLayout* column, int px, int gap, QWidget* parent) const
{
    if (state->notice.isEmpty())
        return;
    auto* label = authText(state->notice, px, 500, tokens::kChipRedText, parent);
    label->setObjectName(QStringLiteral("sessionEndNotice"));
    // Shown literally: markup in the notice is not interpreted.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    column->addWidget(label);
    column->addSpacing(gap);
}

QWidget* LoginLayout::forgotLink(const QString& text, int px, QWidget* parent)
{
    auto* forgot = new AuthTextLink(
        text, [] { core::Navigator::instance().to(QStringLiteral("/forgot-password")); }, px, 500, parent);
    forgot->setObjectName(QStringLiteral("forgotPasswordLink"));
    return forgot;
}

void LoginLayout::addSignUpLine(QHBoxLayout* line, int px, QWidget* parent, const QString& questionName)
{
    // No spacing is needed, since the question's text ends in a space that separates it from the
    // link.
    line->setSpacing(0);
    line->addStretch();
    auto* question = authText(QStringLiteral("Don't have an account? "), px, 400, tokens::kSecondaryGrey, parent);
    // Between two stretches a wrapping label takes the least width and breaks in two.
    question->setWordWrap(false);
    if (!questionName.isEmpty())
        question->setObjectName(questionName);
    line->addWidget(question);
    auto* signUp = new AuthTextLink(
        QStringLiteral("Sign Up"), [] { core::Navigator::instance().to(QStringLiteral("/registration")); }, px, 600,
        parent);
    signUp->setObjectName(QStringLiteral("signUpLink"));
    line->addWidget(signUp);
    line->addStretch();
}

void LoginLayout::addPhoneLine(QVBoxLayout* phoneColumn, int dialRadius, const std::function<QWidget*()>& makePhone)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    // Aligned to the top, so the box keeps its place when the field beside it is taller.
    row->addWidget(state->createDialCodeBox(dialRadius, phoneSection), 0, Qt::AlignTop);
    QWidget* phone = makePhone();
    phone->setObjectName(QStringLiteral("loginPhoneField"));
    row->addWidget(phone, 1);
    phoneColumn->addLayout(row);
}

void LoginLayout::setFirstFields(QLineEdit* email, QLineEdit* otpEmail, QLineEdit* phone)
{
    m_firstEmail = email;
    m_firstOtpEmail = otpEmail;
    m_firstPhone = phone;
}

void LoginLayout::setSubmitButton(std::function<void(const QString&)> setLabel, std::function<bool()> busy)
{
    m_setLabel = std::move(setLabel);
    m_busy = std::move(busy);
}

void LoginLayout::showEvent(QShowEvent* event)
{
    // A widget gets a show event again when it is hidden and shown; the flag keeps a later one
    // from pulling the cursor out of the field in use.
    QWidget::showEvent(event);
    // The page opens ready to type: the first field of the mode shown.
    if (m_focusedOnce)
        return;
    m_focusedOnce = true;
    focusFirstField();
}

void LoginLayout::focusFirstField()
{
    // A mode or channel chosen leaves the keyboard in its first field, so
    // what is typed next is not lost.
    QLineEdit* first = state->mode == LoginMode::emailPassword ? m_firstEmail
        : state->channel == OtpMode::email                     ? m_firstOtpEmail
                                                               : m_firstPhone;
    // A null field is skipped, and nothing happens while the layout is hidden. During showEvent()
    // Qt already counts the widget as visible, so the first focus passes this test.
    if (first && isVisible())
        first->setFocus(Qt::OtherFocusReason);
}

void LoginLayout::applyMode()
{
    const bool password = state->mode == LoginMode::emailPassword;
    passwordSection->setVisible(password);
    otpSection->setVisible(!password);
    // Set in password mode too: as children of the hidden otpSection they stay unseen, and the
    // right one appears when the code mode is chosen.
    otpEmailSection->setVisible(state->channel == OtpMode::email);
    phoneSection->setVisible(state->channel == OtpMode::phone);
    m_setLabel(password ? QStringLiteral("Login") : QStringLiteral("Send OTP"));
}

// The single way in for Enter and the button. It needs the hook from setSubmitButton(), as calling
// an empty std::function throws. All three forms are passed on, and the state picks the one to
// validate.
void LoginLayout::submit()
{
    // Enter while a request runs does what a press on the busy button does: nothing.
    if (m_busy())
        return;
    state->submit(passwordForm, otpEmailForm, phoneForm);
}
