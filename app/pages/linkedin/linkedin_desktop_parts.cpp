#include "pages/linkedin/linkedin_desktop_parts.h"
#include "utils/shown_text.h"

#include "models/linkedin/linkedin_leads_model.h"
#include "pages/shared/performance/linkedin_chart_cards.h"
#include "pages/shell/contact_page_links.h"
#include "utils/toast.h"

#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "pages/shared/linkedin/linkedin_widgets.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>

LinkedinDropdown::LinkedinDropdown(const QStringList& entries, int width, QWidget* parent)
    : QAbstractButton(parent)
{
    for (const QString& e : entries)
        m_items.append({ e, e });
    setFixedSize(width, 36);
    setCursor(Qt::PointingHandCursor);
    setFont(dt::font(13, 500));
    setText(entries.value(0));
    setAccessibleName(text());
    connect(this, &QAbstractButton::clicked, this, &LinkedinDropdown::openMenu);
}

void LinkedinDropdown::setCurrent(const QString& label)
{
    setText(label);
    setAccessibleName(label);
    update();
}

void LinkedinDropdown::openMenu()
{
    QList<DtMenuItem> rows;
    for (const LinkedinDropdownItem& item : m_items) {
        DtMenuItem row;
        row.text = item.label;
        row.value = item.value;
        row.height = 36;
        row.checked = item.label == text();
        rows.append(row);
    }
    DtMenuOptions options;
    options.minWidth = width();
    options.offsetY = 38;
    m_menu = DtMenu::open(this, rows, options);
    if (!m_menu)
        return;
    QPointer<LinkedinDropdown> self(this);
    connect(m_menu, &DtMenu::picked, this, [self](const QVariant& value) {
        if (self && self->onChosen)
            self->onChosen(value.toString());
    });
    connect(m_menu, &DtMenu::closed, this, [self] {
        if (self)
            self->m_menu = nullptr;
    });
}

void LinkedinDropdown::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    dt::paintBox(p, QRectF(rect()), 8, Qt::white, QColor::fromRgba(tokens::kBorderGrey));
    p.setFont(font());
    p.setPen(QColor::fromRgba(tokens::kTextOnSurface));
    const QRect label = rect().adjusted(12, 0, -30, 0);
    p.drawText(label, Qt::AlignVCenter | Qt::AlignLeft,
        shown_text::elided(fontMetrics(), text(), Qt::ElideRight, label.width()));
    icons::paint(p, QRectF(width() - 28, (height() - 18) / 2.0, 18, 18), QStringLiteral("keyboard_arrow_down"),
        QColor::fromRgba(tokens::kSecondaryGrey));
}

namespace {
constexpr int kLinkedinPillAvatar = 36;
constexpr int kLinkedinPillStep = 24;
} // namespace

LinkedinAccountsPill::LinkedinAccountsPill(QWidget* parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Connected accounts"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFont(dt::font(12, 700));
    hide();
}

void LinkedinAccountsPill::setAgents(const QList<LinkedinAccountModel>& agents)
{
    qDeleteAll(findChildren<LinkedinAgentAvatar*>(Qt::FindDirectChildrenOnly));
    m_shown = int(std::min<qsizetype>(agents.size(), 5));
    m_overflow = agents.size() > 5 ? QStringLiteral("+") + QString::number(agents.size() - 5) : QString();
    for (int i = 0; i < m_shown; ++i) {
        auto* avatar
            = new LinkedinAgentAvatar(agents[i].agentName, agents[i].agentAvatarUrl, kLinkedinPillAvatar, this);
        avatar->setRing(true);
        avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
        avatar->move(i * kLinkedinPillStep, 0);
        avatar->show();
    }
    // Later avatars lie over earlier ones.
    setVisible(m_shown > 0);
    setFixedSize(sizeHint());
    update();
}

QSize LinkedinAccountsPill::sizeHint() const
{
    if (m_shown == 0)
        return { 0, 0 };
    int w = kLinkedinPillStep * m_shown + 12;
    if (!m_overflow.isEmpty())
        w += 8 + kLinkedinPillAvatar;
    return { w, kLinkedinPillAvatar };
}

void LinkedinAccountsPill::paintEvent(QPaintEvent*)
{
    if (m_overflow.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(kLinkedinPillStep * m_shown + 12 + 8, 0, kLinkedinPillAvatar, kLinkedinPillAvatar);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(tokens::kBorderGrey));
    p.drawEllipse(circle);
    p.setPen(QColor::fromRgba(tokens::kTextBody));
    p.setFont(font());
    p.drawText(circle, Qt::AlignCenter, m_overflow);
}

DtCardLook linkedinCardLook()
{
    return linkedin_charts::cardLook();
}

void openLinkedinContactProfile(const LinkedinLeadModel& lead)
{
    if (!lead.crmRecordId) {
        customSnackBar(
            QStringLiteral("No contact linked: This LinkedIn lead has not been imported as a CRM contact yet."),
            ToastType::warning);
        return;
    }
    contact_links::openContactProfile(*lead.crmRecordId, false, lead.fullName.value_or(QStringLiteral("Contact")));
}
