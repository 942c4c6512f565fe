/*
 * Starts the entry controller's flow for one contact and keeps the button's enabled state in step
 * with it. The number is cleaned once, in the constructor; sync() combines it with the
 * controller's isBusy, at construction and on each change of that flag. A click tests the same
 * conditions again before it starts the flow.
 */
#include "pages/shared/records/whatsapp_button.h"

#include "controller/whatsapp/whatsapp_entry_controller.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "pages/shared/records/whatsapp_template_sheets.h"
#include "utils/svg_gen_image.h"
#include "utils/design_tokens.h"

#include <QPointer>

QString WhatsAppButton::cleanPhone(const QString& phone)
{
    // Digits and "+" are kept wherever they stand: "+44 (0)20-7" becomes "+440207", and "n/a"
    // becomes an empty string, which disables the button.
    QString out;
    for (const QChar ch : phone)
        if (ch.isDigit() || ch == u'+')
            out += ch;
    return out.trimmed();
}

WhatsAppButton::WhatsAppButton(qint64 contactId, const QString& phone, const QString& name, QWidget* parent)
    : QPushButton(QStringLiteral("WhatsApp"), parent)
    , m_id(contactId)
    , m_phone(cleanPhone(phone))
    , m_name(name)
{
    setObjectName(QStringLiteral("whatsAppButton"));
    setFixedHeight(40);
    setCursor(Qt::PointingHandCursor);
    setIcon(QIcon(SvgGenImage(QStringLiteral(":/assets/svg/whatsapp.svg"))
                      .render(QSize(16, 16), QColor::fromRgba(tokens::kTextStandard), devicePixelRatioF())));
    setIconSize(QSize(16, 16));
    setStyleSheet(QStringLiteral("QPushButton{background:white;color:%1;border:1px solid %2;"
                                 "border-radius:0px;padding:0 12px;font-weight:500;}"
                                 "QPushButton:disabled{color:%3;}")
                      .arg(tokens::css(tokens::kTextStandard), tokens::css(tokens::kLightGrey),
                          tokens::css(tokens::kNeutralGrey)));
    WhatsAppEntryController* entry = core::findOrPut<WhatsAppEntryController>();
    // The subscription is bound to the button's lifetime, so a change of isBusy does not reach
    // sync() on a destroyed button.
    if (entry)
        entry->isBusy.changes(core::lifetimeOf(this), [this](bool) { sync(); });
    sync();
    connect(this, &QPushButton::clicked, this, [this] {
        WhatsAppEntryController* flow = core::findOrPut<WhatsAppEntryController>();
        if (!flow || flow->isBusy.peek() || m_phone.isEmpty())
            return;
        // The flow outlives the button: it belongs to the entry controller.
        flow->lifetime().start(flow->WhatsAppInitialise(m_id, m_name, m_phone, whatsapp_entry_ui::steps()));
    });
}

void WhatsAppButton::sync()
{
    // A null controller counts as not busy here, so the number alone then decides; the click
    // handler still refuses to start without one.
    WhatsAppEntryController* entry = core::findOrPut<WhatsAppEntryController>();
    setEnabled(!m_phone.isEmpty() && !(entry && entry->isBusy.peek()));
}
