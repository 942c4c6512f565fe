/*
 * Shows the chosen agent in a clickable card and lets the user pick another from a bottom sheet.
 * Data goes one way: the card draws from the observed selection, while a pick is only reported
 * through `m_onChange`. The card therefore changes when the owner of the selection updates it, not
 * when the sheet closes. Painting and clicks of the card are both handled in the event filter.
 */
#include "pages/linkedin/compact/linkedin_add_lead/linkedin_accounts_section.h"

#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/circular_common_widget/circular_common_widget.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

// Neither pointer is owned. A null `selected` leaves the card on "Select Agent", and a null
// `agents` makes a click do nothing.
LinkedinAccountsSection::LinkedinAccountsSection(const core::RxList<LinkedinAccountModel>* agents,
    const core::Rx<std::optional<LinkedinAccountModel>>* selected, OnChange onChange, const QString& title,
    QWidget* parent)
    : QWidget(parent)
    , m_agents(agents)
    , m_selected(selected)
    , m_onChange(std::move(onChange))
{
    setObjectName(QStringLiteral("linkedinAccountsSection"));
    auto* column = box::column(this, { 0, 0, 0, 0 }, 8);
    column->addWidget(dt::label(title, 14, 600, tokens::kTextOnSurface, this));
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("linkedinAccountsSectionCard"));
    m_card->setCursor(Qt::PointingHandCursor);
    m_card->setFixedHeight(56);
    m_card->installEventFilter(this);
    auto* row = box::row(m_card, { 12, 0, 12, 0 }, 10);
    m_avatarSlot = new QWidget(m_card);
    m_avatarSlot->setFixedSize(32, 32);
    // `redraw()` uses this layout without a null check, so it has to exist before the first call.
    new QHBoxLayout(m_avatarSlot);
    m_avatarSlot->layout()->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_avatarSlot);
    m_name = dt::label(QString(), 14, 500, tokens::kTextOnSurface, m_card);
    m_name->setObjectName(QStringLiteral("linkedinAccountsSectionName"));
    row->addWidget(m_name, 1);
    row->addWidget(
        new MaterialIcon(QStringLiteral("keyboard_arrow_down"), 20, tokens::color(tokens::kSecondaryGrey), m_card));
    // Lets clicks on the name or arrow reach the card itself. It covers only children that exist
    // now, so `redraw()` sets the same attribute on the pictures it adds later.
    for (QWidget* child : m_card->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(m_card);
    if (m_selected)
        m_selected->changes(m_lifetime, [this](const auto&) { redraw(); });
    redraw();
}

void LinkedinAccountsSection::redraw()
{
    const std::optional<LinkedinAccountModel> agent = m_selected ? m_selected->peek() : std::nullopt;
    m_name->setText(agent ? agent->agentName : QStringLiteral("Select Agent"));
    // `takeAt()` hands over the layout item but not its widget, so each is disposed of separately.
    // The widget goes through `deleteLater()`, which waits for the event loop.
    while (QLayoutItem* item = m_avatarSlot->layout()->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    if (agent) {
        CircularCommonWidget::Options avatar;
        // A radius of 16 fills the 32 px slot exactly.
        avatar.radius = 16;
        avatar.name = agent->agentName;
        avatar.profilePictureUrl = agent->agentAvatarUrl;
        auto* picture = new CircularCommonWidget(avatar, m_avatarSlot);
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_avatarSlot->layout()->addWidget(picture);
    } else {
        auto* icon
            = new MaterialIcon(QStringLiteral("person"), 22, tokens::color(tokens::kSecondaryGrey), m_avatarSlot);
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_avatarSlot->layout()->addWidget(icon);
    }
}

void LinkedinAccountsSection::pick()
{
    if (!m_agents)
        return;
    // The active agents are copied at the click, so the sheet and its search work on the same
    // fixed list even if `m_agents` changes meanwhile.
    QList<LinkedinAccountModel> active;
    for (const LinkedinAccountModel& a : m_agents->peek())
        if (a.isActive)
            active << a;
    SingleSheetOptions<LinkedinAccountModel> o;
    o.heightFactor = 0.8;
    o.leadingBuilder = [](const LinkedinAccountModel& a, QWidget* parent) -> QWidget* {
        CircularCommonWidget::Options avatar;
        avatar.radius = 16;
        avatar.name = a.agentName;
        avatar.profilePictureUrl = a.agentAvatarUrl;
        return new CircularCommonWidget(avatar, parent);
    };
    // Matches any part of the name, ignoring case: "AN" finds "Dana". Empty text matches every
    // active agent, which restores the full list.
    o.onSearch = [active](QString text) -> QCoro::Task<std::optional<QList<LinkedinAccountModel>>> {
        const QString needle = text.toLower();
        QList<LinkedinAccountModel> found;
        for (const LinkedinAccountModel& a : active)
            if (a.agentName.toLower().contains(needle))
                found << a;
        co_return found;
    };
    // The answer arrives after `pick()` has returned, when the section may already be gone.
    QPointer<LinkedinAccountsSection> self(this);
    auto task = CustomBottomSheet::showSingle<LinkedinAccountModel>(
        [](const LinkedinAccountModel& a) { return a.agentName; }, active, QStringLiteral("Select Agent"), o);
    QCoro::connect(std::move(task), this, [self](const std::optional<LinkedinAccountModel>& chosen) {
        if (!self || !chosen || !self->m_onChange)
            return;
        // An entry with id 0 is reported as no selection. Closing without a choice returns above
        // instead, so the callback isn't run and the current selection stays.
        self->m_onChange(chosen->id == 0 ? std::nullopt : chosen);
    });
}

bool LinkedinAccountsSection::eventFilter(QObject* watched, QEvent* event)
{
    // The box is painted before the event goes on to the card, so it lies beneath the name and
    // icons.
    if (watched == m_card && event->type() == QEvent::Paint) {
        QPainter p(m_card);
        p.setRenderHint(QPainter::Antialiasing);
        dt::paintBox(p, QRectF(m_card->rect()), 8, Qt::white, tokens::color(tokens::kBorderGrey));
    }
    if (watched == m_card && event->type() == QEvent::MouseButtonRelease) {
        auto* e = static_cast<QMouseEvent*>(event);
        // A press that is dragged off the card and released outside, say at y = 70 on the 56 px
        // height, doesn't open the sheet.
        if (e->button() == Qt::LeftButton && m_card->rect().contains(e->position().toPoint()))
            pick();
    }
    return QWidget::eventFilter(watched, event);
}
