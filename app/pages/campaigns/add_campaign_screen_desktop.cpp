/*
 * Lays out a page with a heading, a link back and two cards side by side, where each card's button
 * pushes a setup page with its own type string. The constructor builds everything once and keeps
 * the two buttons in an array for setupButton to hand out. Going forward and going back both look
 * the navigation controller up at the moment of the click, so the page can also stand where none
 * is registered. Whether the link back is visible is decided anew at every show, because it
 * depends on the stack the page is in at that time.
 */
#include "pages/campaigns/add_campaign_screen_desktop.h"

#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "pages/shell/desktop_nav_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/campaigns/campaign_icon_link.h"
#include "pages/shell/contact_page_links.h"
#include "pages/shell/desktop_page_registry.h"
#include "utils/design_tokens.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// "Back To Campaign": a chevron and the text in blue.
class CampaignBackLink : public CampaignIconLink {
public:
    explicit CampaignBackLink(QWidget* parent)
        : CampaignIconLink(QStringLiteral("chevron_left"), 18, QStringLiteral("Back To Campaign"), parent)
    {
        // The base paints the text from 18 + 4 = 22 px on, so 26 leaves 4 px for rounding. The
        // width has to be measured in the font the base paints with (13, 600), or the text is cut.
        setFixedSize(int(QFontMetricsF(dt::font(13, 600)).horizontalAdvance(text())) + 26, 24);
    }
};

class CampaignTypeCard : public QWidget {
public:
    CampaignTypeCard(const QString& icon, QRgb iconColor, const QString& title, const QString& description,
        std::function<void()> onSetup, QWidget* parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_StyledBackground, false);
        auto* col = box::column(this, QMargins(20, 20, 20, 20), 10);
        col->addWidget(new MaterialIcon(icon, 36, QColor::fromRgba(iconColor), this));
        auto* t = dt::label(title, 16, 700, tokens::kTextOnSurface, this);
        t->setTextFormat(Qt::PlainText);
        col->addWidget(t);
        auto* d = dt::label(description, 13, 400, tokens::kSecondaryGrey, this);
        d->setWordWrap(true);
        // The description takes the spare height, which puts the Setup buttons of both cards on
        // one line even when their texts wrap to different heights.
        col->addWidget(d, 1);
        setup = new DtPrimaryButton(QStringLiteral("add"), QStringLiteral("Setup"), std::move(onSetup), 40, this);
        col->addWidget(setup);
        setMinimumWidth(260);
    }
    // A child of the card, not owned here; the page copies the pointer into its own array.
    DtPrimaryButton* setup = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        dt::paintBox(p, QRectF(rect()), 10, Qt::white, dt::c(tokens::kBorderGrey), 1);
    }
};

// The type travels as the new page's argument, which is all that tells the two campaigns apart.
// Without a registered navigation controller the click does nothing.
void openCampaignSetup(const QString& type)
{
    if (!core::isRegistered<DesktopNavController>())
        return;
    contact_links::pushPage(
        desktoppages::freshPage(QStringLiteral("CampaignSetupScreenDesktop"), type, QStringLiteral("Campaign Setup")),
        QStringLiteral("Campaign Setup"));
}

} // namespace

AddCampaignScreenDesktop::AddCampaignScreenDesktop(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("addCampaignScreenDesktop"));
    auto* outer = box::column(this, QMargins(24, 20, 24, 24), 4);
    outer->addWidget(dt::label(QStringLiteral("Campaign"), 20, 700, tokens::kTextOnSurface, this));
    outer->addWidget(
        dt::label(QStringLiteral("Create and manage your marketing campaigns"), 13, 400, tokens::kSecondaryGrey, this));
    auto* back = new CampaignBackLink(this);
    m_back = back;
    // A registered controller with nothing to pop counts the same as none: the application's
    // navigator then goes back instead.
    QObject::connect(back, &QAbstractButton::clicked, this, [] {
        auto* nav = core::isRegistered<DesktopNavController>() ? core::find<DesktopNavController>() : nullptr;
        if (nav && nav->canPop())
            nav->pop();
        else
            core::Navigator::instance().back();
    });
    outer->addWidget(back);
    outer->addSpacing(12);

    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("campaignTypeCard"));
    // The id selector keeps border and background on this one widget; without it the labels and
    // both type cards inside would take them over too.
    card->setStyleSheet(QStringLiteral("#campaignTypeCard { background: white; border: 1px solid %1; "
                                       "border-radius: 10px; }")
                            .arg(tokens::css(tokens::kBorderGrey)));
    auto* col = box::column(card, QMargins(32, 28, 32, 32), 8);
    auto* badge = new MaterialIcon(QStringLiteral("campaign"), 40, dt::c(tokens::kBrandBlue), card);
    col->addWidget(badge, 0, Qt::AlignHCenter);
    col->addWidget(dt::label(QStringLiteral("Campaign"), 20, 700, tokens::kTextOnSurface, card), 0, Qt::AlignHCenter);
    col->addWidget(dt::label(QStringLiteral("Manage campaigns that connect, convert, and grow."), 13, 400,
                       tokens::kSecondaryGrey, card),
        0, Qt::AlignHCenter);
    col->addSpacing(16);
    auto* row = new QHBoxLayout;
    row->setSpacing(20);
    auto* whatsapp = new CampaignTypeCard(
        QStringLiteral("chat"), tokens::kTemplateWhatsappGreen, QStringLiteral("Whatsapp Campaign"),
        QStringLiteral("Outreach and connect smarter with your audience through WhatsApp."),
        [] { openCampaignSetup(QStringLiteral("whatsapp")); }, card);
    auto* email = new CampaignTypeCard(
        QStringLiteral("mail_outline"), tokens::kGmailRed, QStringLiteral("Email Campaign"),
        QStringLiteral("Deliver tailored email campaigns that engage your audience and drive results."),
        [] { openCampaignSetup(QStringLiteral("email")); }, card);
    // setupButton's index follows this order: 0 is WhatsApp, 1 is e-mail.
    m_setup[0] = whatsapp->setup;
    m_setup[1] = email->setup;
    row->addWidget(whatsapp, 1);
    row->addWidget(email, 1);
    col->addLayout(row);
    // Takes the height left over, so the two type cards stay as tall as their content asks.
    col->addStretch(1);
    outer->addWidget(card, 1);
}

QAbstractButton* AddCampaignScreenDesktop::setupButton(int card) const
{
    // An index outside 0 and 1 gives null instead of reading past the array; setupButton(2), for
    // one, returns null.
    return card >= 0 && card < 2 ? m_setup[card] : nullptr;
}

void AddCampaignScreenDesktop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), dt::c(tokens::kSurfaceMuted));
}

void AddCampaignScreenDesktop::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // On the shell's stack the top bar's arrow is the way back; the page's
    // own link shows only where nothing else leads back.
    auto* nav = core::isRegistered<DesktopNavController>() ? core::find<DesktopNavController>() : nullptr;
    // Hidden just when all three hold: a controller is registered, it can pop, and its stack
    // contains this page. The constructor could not decide this, since the page is not on a stack
    // yet while it is being built.
    m_back->setVisible(!(nav && nav->canPop() && nav->stackPages().contains(this)));
}

QWidget* createAddCampaignScreenDesktop(QWidget* parent)
{
    return new AddCampaignScreenDesktop(parent);
}
