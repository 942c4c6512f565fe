/*
 * Builds the code-entry step as one column from the options it is given, then keeps it in step
 * with the page's busy flag and countdown. The code field reports each change into m_entered and
 * into the string shared with the page, so the button and the Enter key can submit without asking
 * the field again. A completed code goes to the page's onSubmit straight from the field's signal.
 * The resend block is redrawn by refreshResend(), which a watch set up at the end of the
 * constructor runs. Callbacks and observables may be left unset, so they are tested before use.
 */
#include "common_widgets/otp_code_field/otp_code_step.h"

#include "common_widgets/desktop_auth_layout/auth_card.h"
#include "common_widgets/desktop_auth_layout/auth_widgets.h"
#include "common_widgets/desktop_auth_layout/mobile_auth_widgets.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/primary_button/primary_button.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

// Fills in texts, sizes and object names but leaves onSubmit, onResend, onChange, busy and
// countdown unset. Until the caller adds them the step still works: an unset callback does
// nothing, and a null busy counts as not busy. `typed` may be null too, as the constructor then
// makes a string of its own.
OtpCodeStep::Options OtpCodeStep::mailCode(bool compact, std::shared_ptr<QString> typed, const QString& email)
{
    Options o;
    o.compact = compact;
    o.typed = std::move(typed);
    o.title = QStringLiteral("Check Your Mail");
    o.lead = QStringLiteral("We have sent a verification code to");
    o.contact = email;
    o.spaceBeforeContact = true;
    o.buttonLabel = QStringLiteral("Verify");
    o.desktopCells.cellSize = QSize(52, 52);
    o.desktopCells.radius = 6;
    o.resendLabel = QStringLiteral("Resend email");
    o.desktopSeparator = QStringLiteral("  \u2022  ");
    o.changeLabel = QStringLiteral("Change email");
    o.buttonObjectName = QStringLiteral("otpVerifyButton");
    o.resendObjectName = QStringLiteral("resendEmailLink");
    o.changeObjectName = QStringLiteral("changeEmailLink");
    return o;
}

OtpCodeStep::OtpCodeStep(Options options, QWidget* parent)
    : QWidget(parent)
    , m_o(std::move(options))
{
    setObjectName(QStringLiteral("otpCodeStep"));
    const bool compact = m_o.compact;
    auto* column = box::column(this, { 0, 0, 0, 0 }, 0);
    const QString picture = QStringLiteral("assets/svg/mail.svg");
    if (compact)
        column->addWidget(mobileRoundIcon(picture, this), 0, Qt::AlignHCenter);
    else
        column->addWidget(new AuthIconBadge(picture, this), 0, Qt::AlignHCenter);
    column->addSpacing(20);
    column->addWidget(compact ? mobileTitle(m_o.title, this) : authTitle(m_o.title, m_o.titleSize, this));
    column->addSpacing(10);

    auto* message = new QLabel(this);
    message->setObjectName(QStringLiteral("otpMessage"));
    // Rich text lets the contact have its own colour and weight inside one wrapping label. It also
    // means that the lead and the contact must be escaped below, or a "<" in them would be read as
    // markup.
    message->setTextFormat(Qt::RichText);
    message->setAlignment(Qt::AlignHCenter);
    message->setWordWrap(true);
    const TextStyle messageStyle = compact
        ? AppTextStyle::text14StyleW400().withColor(tokens::color(tokens::kSecondaryGrey))
        : TextStyle { m_o.messageSize, 400, tokens::color(tokens::kSecondaryGrey), {} };
    messageStyle.applyTo(message);
    // The first arg() fills the lowest marker, %1, with the colour. The second call fills %2 to %5
    // in one pass, so a "%3" that happens to stand in the lead or the contact is shown as it is
    // and not replaced by a later value.
    message->setText(QStringLiteral("<div style=\"line-height:150%;\">%2<br>%3<span style=\"color:%1;"
                                    "font-weight:%4;\">%5</span><br>Enter the code below to continue.</div>")
                         .arg(tokens::css(tokens::kTextOnSurface))
                         .arg(m_o.lead.toHtmlEscaped(), m_o.spaceBeforeContact ? QStringLiteral(" ") : QString(),
                             QString::number(compact ? 500 : m_o.desktopContactWeight), m_o.contact.toHtmlEscaped()));
    column->addWidget(message);
    column->addSpacing(compact ? qRound(ScreenUtil::h(28)) : 26);

    OtpCodeField::Style cells = m_o.desktopCells;
    if (compact) {
        cells.cellSize = QSize(44, 56);
        cells.radius = 0;
    }
    m_code = new OtpCodeField(cells, this);
    column->addWidget(m_code, 0, Qt::AlignHCenter);
    // After this the string exists in every case, so the lines below and the changed handler use
    // it without a null check.
    if (!m_o.typed)
        m_o.typed = std::make_shared<QString>();
    // The saved code is put back before the signals are connected, so restoring a full code after
    // a switch of layout does not submit it. m_entered is then read back from the field and holds
    // what the field really shows.
    m_code->setCode(*m_o.typed);
    m_entered = m_code->code();
    connect(m_code, &OtpCodeField::changed, this, [this](const QString& code) {
        m_entered = code;
        *m_o.typed = code;
    });
    connect(m_code, &OtpCodeField::completed, this, [this](const QString& code) {
        if (m_o.onSubmit)
            m_o.onSubmit(code);
    });
    // Key presses go to the inner line edit, not to this widget, so Enter has to be caught there
    // by a filter.
    m_code->editor()->installEventFilter(this);
    column->addSpacing(compact ? qRound(ScreenUtil::h(28)) : 26);

    if (compact) {
        m_button = mobilePrimaryButton(
            m_o.buttonLabel, [this] { submit(); }, m_o.busy, 50, 0, this);
    } else {
        auto* button = new AuthPrimaryButton(
            m_o.buttonLabel, [this] { submit(); },
            AuthPrimaryButton::Style { m_o.buttonRadius, m_o.buttonFontSize, m_o.busyOpacity }, this);
        // The compact button is handed the busy flag itself; this one has to be told of each
        // change. The subscription is tied to m_lifetime.
        if (m_o.busy)
            m_o.busy->subscribe(m_lifetime, [button](bool busy) { button->setBusy(busy); });
        m_button = button;
    }
    m_button->setObjectName(m_o.buttonObjectName);
    column->addWidget(m_button);
    column->addSpacing(22);

    auto* hint = authText(QStringLiteral("Didn't get the code?"), 13, 400, tokens::kSecondaryGrey, this);
    hint->setAlignment(Qt::AlignHCenter);
    column->addWidget(hint);
    column->addSpacing(6);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addStretch();
    // Without a countdown no label is made and m_countdown stays null, which refreshResend()
    // checks.
    if (m_o.countdown) {
        m_countdown = authText(QString(), 13, 500, tokens::kSecondaryGrey, this);
        m_countdown->setObjectName(QStringLiteral("resendCountdown"));
        m_countdown->setWordWrap(false);
        row->addWidget(m_countdown);
    }
    m_resend = new AuthTextLink(
        m_o.resendLabel,
        [this] {
            // Checked at the moment of the click, in addition to the inactive look that
            // refreshResend() gives the link.
            if (m_o.busy && m_o.busy->peek())
                return;
            if (m_o.onResend)
                m_o.onResend();
        },
        13, 600, this);
    m_resend->setObjectName(m_o.resendObjectName);
    row->addWidget(m_resend);
    const QString separator = compact ? QStringLiteral("or") : m_o.desktopSeparator;
    const int space = compact ? 8 : m_o.desktopSeparatorSpace;
    row->addSpacing(space);
    row->addWidget(authText(separator, 13, compact ? 400 : 600, tokens::kSecondaryGrey, this));
    row->addSpacing(space);
    auto* change = new AuthTextLink(
        m_o.changeLabel,
        [this] {
            if (m_o.onChange)
                m_o.onChange();
        },
        13, 600, this);
    change->setObjectName(m_o.changeObjectName);
    row->addWidget(change);
    row->addStretch();
    column->addLayout(row);

    // Set up last, because refreshResend() uses m_resend without a null check and the link must
    // exist before the first run.
    core::watch(m_lifetime, [this] { refreshResend(); });
}

// Shared by the button and the Enter key. It passes on m_entered whatever its length, so with two
// digits typed onSubmit gets those two; judging a short code is up to the page.
void OtpCodeStep::submit()
{
    if (m_o.busy && m_o.busy->peek())
        return;
    if (m_o.onSubmit)
        m_o.onSubmit(m_entered);
}

bool OtpCodeStep::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_code->editor() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main key and Key_Enter the one on the number pad. Returning true
        // consumes the press even when submit() does nothing because the page is busy.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            submit();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OtpCodeStep::refreshResend()
{
    const bool busy = m_o.busy && m_o.busy->value();
    // With no countdown the time left counts as 0, so the link stays visible. With one, 30 shows
    // the label and hides the link, and 0 swaps them.
    const int left = m_o.countdown ? m_o.countdown->value() : 0;
    if (m_countdown) {
        m_countdown->setVisible(left > 0);
        m_countdown->setText(QStringLiteral("Resend OTP in ") + (m_o.countdownText ? m_o.countdownText() : QString()));
    }
    m_resend->setVisible(left == 0);
    m_resend->setActive(!busy);
}
