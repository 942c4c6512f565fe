/*
 * Shows a small outlined button and, on a left click, hands a prepared message to the user's mail
 * program. The address and name are stored at construction, while the text is put together at the
 * click, so it carries the date of that day. If the launcher reports that the mail program could
 * not be opened, the user is told so.
 */
#include "common_widgets/email_button/email_button.h"

#include "common_widgets/layout/box_layouts.h"
#include "utils/app_clock.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"
#include "utils/link_launcher.h"
#include "utils/locale_format.h"
#include "utils/svg_gen_image.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

EmailButton::EmailButton(QString email, QString name, QWidget* parent)
    : QWidget(parent)
    , m_email(std::move(email))
    , m_name(std::move(name))
{
    setObjectName(QStringLiteral("emailButton"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(112, 40);
    // The stretches at both ends of the row centre the icon and the word within the fixed width,
    // with 4 px between them.
    auto* row = box::row(this, { 0, 0, 0, 0 }, 4);
    row->addStretch();
    row->addWidget(SvgGenImage(QStringLiteral("assets/svg/email.svg")).svg(std::nullopt, 16, 16, this));
    auto* label = new QLabel(QStringLiteral("Email"), this);
    AppTextStyle::text14SecondaryStyleW500().applyTo(label);
    row->addWidget(label);
    row->addStretch();
}

QString EmailButton::subject()
{
    return QStringLiteral("Thank you for reaching out");
}

// The date is a parameter and the clock is not read here, so the same name and day give the same
// text.
QString EmailButton::message(const QString& name, QDate today)
{
    const QString date = locale_format::format(today, u"MMMM d, y");
    const QString text = QStringLiteral("Hi ") + name + QStringLiteral(",\n\n")
        + QStringLiteral("Thank you for reaching out to us on ") + date
        + QStringLiteral(". We're excited to connect with you!\n\n")
        + QStringLiteral("Our team is dedicated to providing excellent service. We've received your inquiry and "
                         "will get back to you within 24 hours.\n\n")
        + QStringLiteral("If you have any urgent questions, feel free to reply to this email.\n\n")
        + QStringLiteral("Best regards,\n\n") + QStringLiteral("The Team");
    return text.trimmed();
}

void EmailButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(tokens::color(tokens::kBorderGrey), 1));
    // The inset keeps the 1 px outline inside the widget: for 112 by 40 the rectangle runs from
    // 0.5 to 111.5 and from 0.5 to 39.5.
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void EmailButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing the button outside the widget cancels the click. composeEmail() returning false
    // leads to the notice, which gets the same trimmed address.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        if (!LinkLauncher::composeEmail(m_email.trimmed(), subject(), message(m_name, app_clock::today())))
            LinkLauncher::tellUnopened(LinkType::email, m_email.trimmed());
}
