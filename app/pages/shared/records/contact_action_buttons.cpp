/*
 * Draws the contact buttons by hand and turns a tap into a phone call, a mail or a chat link. Each
 * factory cleans its value once, when the button is made, and the tap works on that captured copy;
 * an empty value dims the button but still lets the tap through, so that it can say what is
 * missing. Mail and WhatsApp can go through a template picker, whose choice reaches `launchEmail`
 * or `launchWhatsApp`; these prepare the text and hand it to `LinkLauncher`.
 */
#include "pages/shared/records/contact_action_buttons.h"
#include "utils/app_clock.h"
#include "utils/shown_text.h"

#include "common_widgets/template_rich_text_editor/template_html.h"

#include "common_widgets/bottom_sheet/unified_picker_bottom_sheet.h"
#include "common_widgets/email_button/email_button.h"
#include "controller/contact_actions.h"
#include "core/lifetime.h"
#include "utils/link_launcher.h"
#include "utils/query_encoder.h"
#include "utils/svg_gen_image.h"
#include "utils/template_variables.h"
#include "utils/toast.h"
#include "utils/design_tokens.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace {

constexpr int kActionButtonHeight = 48;
constexpr int kActionIconGap = 8;

} // namespace

ContactActionButton::ContactActionButton(Options options, QWidget* parent)
    : QWidget(parent)
    , m_o(std::move(options))
{
    setObjectName(QStringLiteral("contactActionButton"));
    setAccessibleName(m_o.label);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(kActionButtonHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The secondary grey ignores `enabled`, so a disabled secondary button differs by its icon alone;
// the primary blue turns half transparent.
QColor ContactActionButton::background() const
{
    if (m_o.variant == ContactActionButtonVariant::secondary)
        return QColor::fromRgba(tokens::kButtonGrey);
    QColor blue = QColor::fromRgba(tokens::kBrandBlue);
    if (!m_o.enabled)
        blue.setAlphaF(0.5);
    return blue;
}

// An explicit colour wins over the variant and over `enabled`. White on primary does not change
// when disabled, since the background already shows it.
QColor ContactActionButton::iconColor() const
{
    if (m_o.iconColor)
        return *m_o.iconColor;
    if (m_o.variant == ContactActionButtonVariant::primary)
        return Qt::white;
    return QColor::fromRgba(m_o.enabled ? tokens::kIconDark : tokens::kBadgeGrey);
}

// Adds up icon, gap, label and 24 px of padding, but is at least as wide as high: an 18 px icon
// with a 40 px label gives 18 + 48 + 24 = 90, while without a label 42 is raised to 48. The 12 px
// font has to match the one in `paintEvent`, or the hint would not suit the drawn text.
QSize ContactActionButton::sizeHint() const
{
    QFont f = font();
    f.setPixelSize(12);
    const int text = m_o.showLabel ? QFontMetrics(f).horizontalAdvance(m_o.label) + kActionIconGap : 0;
    return { std::max(kActionButtonHeight, m_o.iconSize + text + 24), kActionButtonHeight };
}

// Lets a layout squeeze the button down to a square; `paintEvent` then shortens the label to the
// room left.
QSize ContactActionButton::minimumSizeHint() const
{
    return { kActionButtonHeight, kActionButtonHeight };
}

void ContactActionButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF box = rect();
    if (m_pressed && m_o.enabled) {
        // Pressed: 96 % of its size, about the centre.
        const QSizeF s = box.size() * 0.96;
        box = QRectF(box.center() - QPointF(s.width() / 2, s.height() / 2), s);
    }
    // Half the height is the most a corner can take, so a larger `borderRadius` ends in a pill
    // shape.
    const double radius = std::min(m_o.borderRadius, box.height() / 2);
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    p.fillPath(path, background());
    if (m_pressed && m_o.enabled)
        p.fillPath(path, tokens::color(tokens::kBrandBlueHalo));

    QFont f = font();
    f.setPixelSize(12);
    QString text;
    int textWidth = 0;
    if (m_o.showLabel) {
        // The 16 px are 8 at either side: a box 100 wide with an 18 px icon leaves 100 - 18 - 8 -
        // 16 = 58 for the label. A very narrow box would go below zero, hence the floor in the
        // next step.
        const int room = int(box.width()) - m_o.iconSize - kActionIconGap - 16;
        text = shown_text::elided(QFontMetrics(f), m_o.label, Qt::ElideRight, std::max(0, room));
        textWidth = QFontMetrics(f).horizontalAdvance(text);
    }
    // Icon and label are centred as one group; without a text the gap is left out too, which puts
    // the icon in the exact middle.
    const int total = m_o.iconSize + (text.isEmpty() ? 0 : kActionIconGap + textWidth);
    const QPointF start(box.center().x() - total / 2.0, box.center().y());
    // Rendered for the device pixel ratio, so that the icon stays sharp on a scaled screen.
    const QPixmap icon
        = SvgGenImage(m_o.iconAsset).render(QSize(m_o.iconSize, m_o.iconSize), iconColor(), devicePixelRatioF());
    p.drawPixmap(QPointF(start.x(), start.y() - m_o.iconSize / 2.0), icon);
    if (!text.isEmpty()) {
        p.setFont(f);
        p.setPen(m_o.variant == ContactActionButtonVariant::primary ? QColor(Qt::white)
                                                                    : QColor::fromRgba(tokens::kTextStandard));
        p.drawText(QRectF(start.x() + m_o.iconSize + kActionIconGap, box.top(), textWidth + 2, box.height()),
            Qt::AlignVCenter | Qt::AlignLeft, text);
    }
}

// The press is recorded even when the button looks disabled; `paintEvent` asks for `enabled`
// before it shows the effect.
void ContactActionButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    update();
}

// A tap counts when the release falls inside the button, so dragging off it cancels. `enabled` is
// not asked here.
void ContactActionButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool inside = rect().contains(event->position().toPoint());
    m_pressed = false;
    update();
    // Comes last, so that no member is touched once the callback has returned.
    if (inside && m_o.onTap)
        m_o.onTap();
}

namespace contact_actions {

// A "+" is kept wherever it stands: "+12 (34) 5-6" becomes "+123456". A text such as "n/a" leaves
// nothing, which the buttons treat as a missing number.
QString cleanPhone(const QString& phone)
{
    QString out;
    for (QChar c : phone)
        if (c.isDigit() || c == u'+')
            out += c;
    return out.trimmed();
}

// Blanks inside the text go as well as those around it: " A b@C " becomes "ab@c".
QString cleanEmail(const QString& email)
{
    QString out;
    for (QChar c : email.trimmed())
        if (!c.isSpace())
            out += c;
    return out.toLower();
}

QString encodeMailto(const QString& text)
{
    // The one encoder writes a space as "%20" and "+" as "%2B" already.
    return query::encodeComponent(text);
}

// Only an empty string counts as missing; blanks alone do not, as nothing is trimmed here.
void launchEmailOrTellMissing(const QString& address, const QString& name)
{
    if (address.isEmpty())
        customSnackBar(QStringLiteral("Email Required"), ToastType::failed);
    else
        launchEmail(address, name);
}

// Starts from the default subject and message and lets the template replace each on its own, so a
// template with a subject only keeps the default message. A template body whose markup holds no
// text counts as none. With a template, placeholders are filled last, in the defaults too if they
// were kept; the phone is passed as empty because none is known here.
void launchEmail(const QString& address, const QString& name, const std::optional<Template>& tmpl)
{
    QString subject = EmailButton::subject();
    QString body = EmailButton::message(name, app_clock::today());
    if (tmpl) {
        if (tmpl->templateSubject && !tmpl->templateSubject->isEmpty())
            subject = *tmpl->templateSubject;
        // A mail link carries text: the stored HTML's text, not its markup.
        if (tmpl->templateBody && !template_html::toPlainText(*tmpl->templateBody).isEmpty())
            body = template_html::toPlainText(*tmpl->templateBody);
        subject = applyTemplateVariables(subject, address, name, QString());
        body = applyTemplateVariables(body, address, name, QString());
    }
    if (!LinkLauncher::composeEmail(address, subject, body))
        LinkLauncher::tellUnopened(LinkType::email, address);
}

// Unlike the mail, this has no default message: without a template body the text handed on is
// empty. The e-mail placeholder value is empty, as only name and phone are known.
void launchWhatsApp(const QString& phone, const QString& name, const std::optional<Template>& tmpl)
{
    QString text;
    if (tmpl && tmpl->templateBody)
        text = applyTemplateVariables(template_html::toPlainText(*tmpl->templateBody), QString(), name, phone);
    LinkLauncher::clickToChat(phone, text);
}

namespace {

// Adapts one page of templates to the picker. A failed load becomes a failed page with a fixed
// text, and the loader's own reason is dropped. The strings come by value, since a reference could
// dangle once the coroutine is suspended.
QCoro::Task<PickerPage<Template>> templatesOfKind(QString type, qint64 page, QString search)
{
    auto rows = co_await contact_actions::templatePage(std::move(type), page, std::move(search));
    if (!rows)
        co_return PickerPage<Template>::failed(QStringLiteral("Failed to load templates"));
    PickerPage<Template> out;
    out.rows = std::move(*rows);
    co_return out;
}

// Shows the picker and hands the first chosen template to `launch`. Both `launch` and `type` are
// copied into the callbacks, which run later, while the picker is open.
QCoro::Task<> pickTemplateAndLaunch(QString type, QString title, std::function<void(const Template&)> launch)
{
    UnifiedPickerOptions<Template> o;
    o.confirmButtonText = QStringLiteral("Use Template");
    o.searchHint = QStringLiteral("Search templates...");
    o.onConfirmItems = [launch](QList<Template> chosen) -> QCoro::Task<PickerOutcome> {
        // Confirming without a choice launches nothing; without this check `first` would read from
        // an empty list.
        if (!chosen.isEmpty())
            launch(chosen.first());
        co_return std::nullopt;
    };
    // Made before it is awaited: the compiler destroys a temporary of a co_await expression twice,
    // and the page callback holds a string.
    QCoro::Task<> shown = UnifiedPickerBottomSheet::show<Template>([](const Template& t) { return t.templateName; },
        [type](qint64 page, QString search) { return templatesOfKind(type, page, std::move(search)); },
        [](const Template& t) { return t.id; }, false, {}, std::move(title), std::move(o));
    co_await std::move(shown);
}

// Loads the first page just to learn whether there are templates. None, or a failed load, opens
// the chat at once without a message, so the button still works when the server does not answer.
// Otherwise the picker opens and fetches its pages itself.
QCoro::Task<> whatsAppTapped(QPointer<QWidget> button, QString phone, QString name)
{
    auto first = co_await contact_actions::templatePage(QStringLiteral("WHATSAPP"), 1, QString());
    if (!first || first->isEmpty()) {
        launchWhatsApp(phone, name);
        co_return;
    }
    // While the request ran, the button may have been deleted, which empties the pointer, or
    // hidden with its screen; a picker would then open over something else.
    if (!button || !button->isVisible())
        co_return;
    std::function<void(const Template&)> launch = [phone, name](const Template& t) { launchWhatsApp(phone, name, t); };
    co_await pickTemplateAndLaunch(
        QStringLiteral("WHATSAPP"), QStringLiteral("Select WhatsApp Template"), std::move(launch));
}

} // namespace

// The action goes straight into the options because it needs only the number. The mail and
// WhatsApp buttons set theirs afterwards, since those also need the button.
ContactActionButton* callButton(const QString& phone, QWidget* parent)
{
    const QString number = cleanPhone(phone);
    auto* b = new ContactActionButton({ QStringLiteral("Call"), QStringLiteral(":/assets/svg/call.svg"),
                                          [number] {
                                              if (number.isEmpty()) {
                                                  customSnackBar(
                                                      QStringLiteral("Phone number required"), ToastType::failed);
                                                  return;
                                              }
                                              // The tap comes from the shown button, so the screen is shown.
                                              if (!LinkLauncher::launch(QUrl(QStringLiteral("tel:") + number)))
                                                  LinkLauncher::tellUnopened(LinkType::phone, number);
                                          },
                                          !number.isEmpty(), ContactActionButtonVariant::primary, true },
        parent);
    b->setObjectName(QStringLiteral("callButton"));
    return b;
}

ContactActionButton* emailButton(const QString& email, const QString& name, QWidget* parent)
{
    const QString address = cleanEmail(email);
    auto* b = new ContactActionButton({ QStringLiteral("Email"), QStringLiteral(":/assets/svg/email.svg"), {},
                                          !address.isEmpty(), ContactActionButtonVariant::secondary, true },
        parent);
    b->setObjectName(QStringLiteral("emailButton"));
    // Set after construction because the action captures `b`, which does not exist while the
    // options are built. A plain pointer is enough: the button itself holds the action.
    b->setTapAction([address, name, b] {
        if (address.isEmpty()) {
            customSnackBar(QStringLiteral("Email Required"), ToastType::failed);
            return;
        }
        // The picker opens at once, even if there turn out to be no templates; WhatsApp asks the
        // server first.
        core::lifetimeOf(b).start(
            pickTemplateAndLaunch(QStringLiteral("EMAIL"), QStringLiteral("Select Email Template"),
                [address, name](const Template& t) { launchEmail(address, name, t); }));
    });
    return b;
}

ContactActionButton* whatsAppButton(const QString& phone, const QString& name, QWidget* parent)
{
    const QString number = cleanPhone(phone);
    auto* b = new ContactActionButton({ QStringLiteral("WhatsApp"), QStringLiteral(":/assets/svg/whatsapp.svg"), {},
                                          !number.isEmpty(), ContactActionButtonVariant::secondary, true },
        parent);
    b->setObjectName(QStringLiteral("whatsAppButton"));
    b->setTapAction([number, name, b] {
        if (number.isEmpty()) {
            customSnackBar(QStringLiteral("Phone number required"), ToastType::failed);
            return;
        }
        // A guarded pointer, because `whatsAppTapped` looks at the button again after waiting for
        // the server.
        core::lifetimeOf(b).start(whatsAppTapped(QPointer<QWidget>(b), number, name));
    });
    return b;
}

} // namespace contact_actions
