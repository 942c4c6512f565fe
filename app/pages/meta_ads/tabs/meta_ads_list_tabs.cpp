// The campaigns and platforms tabs of the Meta Ads page: one read-only card
// per campaign (its status badge and six figures) and per placement
// platform (its share of the whole spend as a bar and three figures), in the
// payload's order.

#include "pages/meta_ads/tabs/meta_ads_tabs.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/profile/profile_widgets.h"
#include "controller/meta_ads_controller.h"
#include "pages/meta_ads/tabs/meta_ads_tab_frame.h"
#include "utils/design_tokens.h"
#include "utils/locale_format.h"
#include "utils/shown_text.h"
#include "utils/text_table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using namespace meta_ads_format;

// A pill in `color`: the text in it, the fill at 10 %, the border at 30 %.
class StatusBadge : public QWidget {
public:
    // The text is cut and measured with the same font that paintEvent draws with, so the fixed
    // size always fits what is painted. The size is set once here, and nothing in the class
    // changes the text afterwards.
    StatusBadge(const QString& text, QColor color, QWidget* parent)
        : QWidget(parent)
        , m_color(color)
        , m_font(dt::font(11, 600))
    {
        setObjectName(QStringLiteral("metaAdsStatusBadge"));
        // A status is a word or two; a longer one is cut to the pill's widest.
        m_text = shown_text::elided(QFontMetrics(m_font), text, Qt::ElideRight, kWidestText);
        // This property holds the text after cutting, so a long status reads here as it appears on
        // screen, not as it was passed in.
        setProperty("badgeText", m_text);
        setProperty("badgeColor", color.name(QColor::HexArgb));
        // The width is the text plus 10 px on either side: a text 50 px wide gives a badge of 70
        // px, and the widest text, 160 px, gives about 180.
        setFixedSize(QFontMetrics(m_font).horizontalAdvance(m_text) + 20, 22);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Fill and border are copies, because setAlphaF changes the colour in place and m_color
        // must keep its own alpha for the text.
        QColor fill = m_color;
        fill.setAlphaF(0.1f);
        QColor border = m_color;
        border.setAlphaF(0.3f);
        p.setPen(QPen(border, 1));
        p.setBrush(fill);
        // A 1 px pen is centred on its path, so the rectangle is pulled in by half a pixel;
        // otherwise half of the stroke would fall outside the widget and be clipped. The radius is
        // half of the fixed height of 22, which makes the ends round, so the two numbers have to
        // change together.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 11, 11);
        p.setPen(m_color);
        p.setFont(m_font);
        p.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    // In pixels, and for the text alone: the side padding is added on top.
    static constexpr int kWidestText = 160;
    QString m_text;
    QColor m_color;
    QFont m_font;
};

// Each item gets the same stretch factor, so rows with the same number of items line up in
// columns. Both rows of a campaign card rely on this by passing three items each.
QWidget* metricRow(const QList<std::pair<QString, QString>>& items, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* h = box::row(row, QMargins(0, 0, 0, 0), 8);
    for (const auto& [label, value] : items)
        h->addWidget(meta_ads_tabs::metricItem(label, value, row), 1);
    return row;
}

QWidget* campaignCard(const MetaAdsCampaignModel& c, const QString& currency, QWidget* parent)
{
    QVBoxLayout* body = nullptr;
    QWidget* card = meta_ads_tabs::card(parent, &body);
    card->setObjectName(QStringLiteral("metaAdsCampaignCard"));
    card->setProperty("campaignName", c.name);
    auto* head = new QHBoxLayout;
    auto* name = dt::label(c.name, 14, 700, tokens::kTextOnSurface, card);
    // The name takes the spare width of the row while the badge keeps its fixed size, so it is the
    // name that has to give way when the card is narrow.
    profile::elide(name);
    head->addWidget(name, 1);
    // The colour follows isActive(), while the badge's text is the status as sent. An empty status
    // is worded "Inactive", but that wording has no part in choosing the colour.
    const QColor colour = tokens::color(c.isActive() ? tokens::kSuccessGreen : tokens::kSecondaryGrey);
    head->addWidget(new StatusBadge(c.status.isEmpty() ? QStringLiteral("Inactive") : c.status, colour, card));
    body->addLayout(head);
    // A figure the answer did not send is "—", never 0.
    body->addWidget(metricRow({ { QStringLiteral("Spend"), money(orNone(c.spend), 2, currency) },
                                  { QStringLiteral("Impressions"), cardCount(orNone(c.impressions)) },
                                  { QStringLiteral("Clicks"), cardCount(orNone(c.clicks)) } },
        card));
    body->addWidget(metricRow({ { QStringLiteral("CTR"), meta_ads_format::percent(orNone(c.ctr), 2) },
                                  { QStringLiteral("Leads"), meta_ads_format::count(orNone(c.leads)) },
                                  { QStringLiteral("CPL"), money(orNone(c.cpl), 2, currency) } },
        card));
    return card;
}

// The key is lowercased first, so "Facebook" and "facebook" get the same colour. A key that is not
// in the table falls back to grey.
QColor platformColour(const QString& key)
{
    const QString k = key.toLower();
    return valueFor(k,
        { { u"facebook", QColor::fromRgba(tokens::kMetaFacebook) },
            { u"instagram", QColor::fromRgba(tokens::kMetaInstagram) },
            { u"messenger", QColor::fromRgba(tokens::kMetaMessenger) },
            { u"audience_network", tokens::color(tokens::kWarningOrange) } },
        tokens::color(tokens::kSecondaryGrey));
}

// totalSpend has to be the sum over the same list this platform comes from, or the bars of the tab
// would not add up to a whole.
QWidget* platformCard(const MetaAdsPlatformModel& p, double totalSpend, const QString& currency, QWidget* parent)
{
    QVBoxLayout* body = nullptr;
    QWidget* card = meta_ads_tabs::card(parent, &body);
    card->setObjectName(QStringLiteral("metaAdsPlatformCard"));
    card->setProperty("platform", p.displayName());
    // The colour is looked up by the raw platform key, not by the display name shown in the
    // heading.
    const QColor colour = platformColour(p.platform);
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    auto* dot = new QLabel(card);
    dot->setFixedSize(10, 10);
    QPixmap round(10, 10);
    // A new pixmap has undefined content, so it is cleared before painting; the corners outside
    // the circle stay transparent.
    round.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixmap is handed to the label.
        QPainter painter(&round);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(0, 0, 10, 10);
    }
    dot->setPixmap(round);
    head->addWidget(dot);
    head->addWidget(dt::label(p.displayName(), 14, 700, tokens::kTextOnSurface, card), 1);
    auto* spend = new QLabel(money(orNone(p.spend), 2, currency), card);
    // The text includes the payload's currency, and plain text keeps QLabel from detecting and
    // rendering markup in it.
    spend->setTextFormat(Qt::PlainText);
    dt::setLabelStyle(spend, 14, 700, colour);
    head->addWidget(spend);
    body->addLayout(head);
    // The share bar: the filled part in the platform's colour over light
    // grey. A spend not sent has no share to draw: no bar, as its "—".
    if (p.spend) {
        // The test above asks whether a spend was sent, not whether it is above zero, so a spend
        // of 0 still gets a bar, an empty one. The check on the total avoids dividing by zero when
        // every spend is 0. A spend of 25 out of 100 gives 0.25.
        auto* share = new meta_ads_tabs::ShareBar(totalSpend > 0 ? *p.spend / totalSpend : 0, colour, 5, 2.5, card);
        share->setObjectName(QStringLiteral("metaAdsShareBar"));
        body->addWidget(share);
    }
    body->addWidget(metricRow({ { QStringLiteral("Impressions"), cardCount(orNone(p.impressions)) },
                                  { QStringLiteral("Clicks"), cardCount(orNone(p.clicks)) },
                                  { QStringLiteral("Leads"), meta_ads_format::count(orNone(p.leads)) } },
        card));
    return card;
}

} // namespace

QWidget* createMetaAdsCampaignsTab(MetaAdsController* controller, QWidget* parent)
{
    return meta_ads_tabs::stateFrame(
        controller, QStringLiteral("metaAdsCampaignsTab"), QStringLiteral("No campaigns found"),
        [](const MetaAdsAnalyticsModel& a, QWidget* frame) -> QWidget* {
            // Unreadable entries count as content: with no readable campaign but three unreadable
            // ones the list is still built, so that their notice can be seen.
            if (a.campaigns.isEmpty() && a.unreadableCampaigns == 0)
                return nullptr;
            QVBoxLayout* column = nullptr;
            // cardColumn hands back two things: the widget to return and, through the pointer, the
            // layout to fill. Notices and cards are parented to the layout's own widget rather
            // than to the returned one.
            QWidget* list = meta_ads_tabs::cardColumn(frame, 16, 10, &column);
            // The notice can be null, in which case nothing is added. Both notices go in before
            // the cards and so stand at the top.
            if (QLabel* notice = dt::unreadableNotice(
                    a.unreadableCampaigns, QStringLiteral("metaAdsCampaignsUnreadable"), column->parentWidget()))
                column->addWidget(notice);
            if (QLabel* notice = dt::notShownNotice(a.notShownCampaigns, QStringLiteral("campaigns"),
                    QStringLiteral("metaAdsCampaignsNotShown"), column->parentWidget()))
                column->addWidget(notice);
            for (const MetaAdsCampaignModel& c : a.campaigns)
                column->addWidget(campaignCard(c, a.currency, column->parentWidget()));
            // The stretch takes the leftover height, so a few cards stay together at the top
            // instead of spreading out.
            column->addStretch(1);
            return list;
        },
        parent);
}

// Works in two passes over the platforms: the first sums the spends, the second builds the cards,
// since no share can be drawn until the total is complete.
QWidget* createMetaAdsPlatformsTab(MetaAdsController* controller, QWidget* parent)
{
    return meta_ads_tabs::stateFrame(
        controller, QStringLiteral("metaAdsPlatformsTab"), QStringLiteral("No platform data"),
        [](const MetaAdsAnalyticsModel& a, QWidget* frame) -> QWidget* {
            if (a.platformBreakdown.isEmpty() && a.unreadablePlatforms == 0)
                return nullptr;
            double total = 0;
            // With spends of 30, none sent and 70 the total is 100: the first and last bars show
            // 0.3 and 0.7, and the middle platform adds nothing and gets no bar.
            for (const MetaAdsPlatformModel& p : a.platformBreakdown)
                total += p.spend.value_or(0); // the share of the spends sent
            QVBoxLayout* column = nullptr;
            QWidget* list = meta_ads_tabs::cardColumn(frame, 16, 10, &column);
            if (QLabel* notice = dt::unreadableNotice(
                    a.unreadablePlatforms, QStringLiteral("metaAdsPlatformsUnreadable"), column->parentWidget()))
                column->addWidget(notice);
            if (QLabel* notice = dt::notShownNotice(a.notShownPlatforms, QStringLiteral("platforms"),
                    QStringLiteral("metaAdsPlatformsNotShown"), column->parentWidget()))
                column->addWidget(notice);
            for (const MetaAdsPlatformModel& p : a.platformBreakdown)
                column->addWidget(platformCard(p, total, a.currency, column->parentWidget()));
            column->addStretch(1);
            return list;
        },
        parent);
}
