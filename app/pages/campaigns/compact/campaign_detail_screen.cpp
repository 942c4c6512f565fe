/*
 * Builds the compact page of one campaign from the controller's values and swaps it with a loading
 * placeholder. The constructor lays out the app bar and a stack, subscribes to six controller
 * values and draws once. Each later change goes through queue() to sync(), which shows either the
 * shimmer or a freshly built content widget. Nothing in the content is updated in place:
 * buildContent() replaces the whole widget, so a pointer into the page does not outlive a rebuild.
 * The free helpers make the pieces it is put together from: cards, label and value lines, count
 * tiles and recipient rows.
 */
#include "pages/campaigns/compact/campaign_detail_screen.h"
#include "common_widgets/styled_button/styled_button.h"
#include "utils/shown_text.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "pages/campaigns/compact/campaign_detail_shimmer.h"
#include "controller/campaigns/campaign_detail_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "pages/campaigns/compact/campaign_compact_format.h"
#include "common_widgets/profile/profile_widgets.h"
#include "pages/shared/lists/compact_list_screen_parts.h"
#include "utils/design_tokens.h"
#include "utils/queue_once.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr tokens::Colour kDetailGrey = tokens::kSecondaryGrey;
constexpr tokens::Colour kDetailInk = tokens::kTextOnSurface;

// A full-width white card with a thin border.
class CampaignDetailCard : public QWidget {
public:
    CampaignDetailCard(const QString& title, QWidget* parent)
        : QWidget(parent)
    {
        column = box::column(this, QMargins(14, 14, 14, 14), 8);
        heading = new QHBoxLayout;
        heading->setSpacing(6);
        heading->addWidget(profile::label(title, 15, 700, kDetailInk, this));
        heading->addStretch(1);
        column->addLayout(heading);
    }
    // Callers append their lines here, below the heading row that the constructor put in first.
    QVBoxLayout* column;
    // Holds the title at index 0 and a stretch behind it, so an extra widget inserted at index 1
    // lands right beside the title.
    QHBoxLayout* heading;

protected:
    // The box covers the whole widget, so it is the column's margins of 14 that keep the labels
    // off the border.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        dt::paintBox(p, QRectF(rect()), 10, Qt::white, QColor::fromRgba(tokens::kBorderGrey), 1);
    }
};

// Adds one label and value line to `into` and returns the value label, so that a caller can rename
// it. An empty value reads "N/A", which lets callers pass an empty string for whatever is absent.
// The value wraps by default; with `oneLine` it is cut at 170 px with an ellipsis at its end.
QLabel* campaignDetailKv(QVBoxLayout* into, QWidget* parent, const QString& label, const QString& value,
    tokens::Colour color = kDetailInk, bool oneLine = false)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    QLabel* l = profile::label(label, 13, 400, kDetailGrey, parent);
    // The fixed width makes the values of all lines start at the same x, and the top alignment
    // keeps the label level with the first line of a wrapped value.
    l->setFixedWidth(120);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    row->addWidget(l);
    QLabel* v = profile::label(value.isEmpty() ? QStringLiteral("N/A") : value, 13, 500, color, parent);
    v->setObjectName(QStringLiteral("kv:") + label);
    if (oneLine)
        v->setText(shown_text::elided(v->fontMetrics(), v->text(), Qt::ElideRight, 170));
    else
        v->setWordWrap(true);
    row->addWidget(v, 1);
    // The row was made without a parent; `into` takes ownership of it here.
    into->addLayout(row);
    return v;
}

// Writes the status line that the basic and the overview card share. Text and colour are both
// worked out from the raw status, so it must be passed unformatted: "IN_PROGRESS" gives the
// readable name in blue, and an empty status gives a grey "N/A".
QLabel* campaignDetailStatus(QVBoxLayout* into, QWidget* parent, const QString& status, const char* name)
{
    QLabel* v = campaignDetailKv(into, parent, QStringLiteral("Campaign Status"),
        campaign_compact::formatStatus(status), campaign_compact::campaignStatusColor(status), true);
    // Replaces the name made from the label, since both status lines on the page would otherwise
    // be called "kv:Campaign Status".
    v->setObjectName(QString::fromLatin1(name));
    return v;
}

// One colour sets the look of the tile: the count is drawn in it and the ground is a 0.10 tint of
// it. A count of zero is shown as "0" and the tile stays, so the row of tiles keeps its shape.
QWidget* campaignStatTile(const QString& label, qint64 count, tokens::Colour color, QWidget* parent)
{
    auto* tile = new QWidget(parent);
    tile->setObjectName(QStringLiteral("stat:") + label);
    dtFillBackground(tile, profile::tint(color, 0.10));
    auto* v = box::column(tile, QMargins(4, 10, 4, 10), 2);
    QLabel* n = profile::label(QString::number(count), 18, 700, color, tile);
    n->setObjectName(QStringLiteral("statCount"));
    n->setAlignment(Qt::AlignHCenter);
    v->addWidget(n);
    QLabel* l = profile::label(label, 11, 400, kDetailGrey, tile);
    l->setAlignment(Qt::AlignHCenter);
    v->addWidget(l);
    return tile;
}

// Makes one table line of six cells with the stretches 3, 2, 2, 2, 2 and 2. There is no grid: the
// columns line up because each row has the same width and the same factors. At 900 px, less five
// gaps of 8, a share is 860 / 13, about 66 px, so the name gets about 198 px and each other cell
// about 132, as long as the texts fit. A change to one factor moves all the cells behind it.
QWidget* campaignRecipientRow(const CampaignRecipient& r, const QString& campaignType, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("campaignRecipientRow"));
    auto* h = box::row(row, QMargins(0, 8, 0, 8), 8);
    const auto cell = [row](const QString& text, tokens::Colour color, const char* name) {
        QLabel* l = profile::label(text, 12, 400, color, row);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    h->addWidget(cell(r.recipientName, kDetailInk, "recipientName"), 3);
    // Only an absent phone reads "-"; an empty string is shown as it came.
    h->addWidget(cell(r.recipientPhone.value_or(QStringLiteral("-")), kDetailInk, "recipientPhone"), 2);
    // The channel follows from the campaign's type and not from the recipient, so it is the same
    // in each row of a campaign.
    const campaign_compact::Channel channel = campaign_compact::channelOf(campaignType);
    auto* channelBox = new QWidget(row);
    auto* ch = box::row(channelBox, QMargins(0, 0, 0, 0), 4);
    ch->addWidget(new MaterialIcon(channel.icon, 16, QColor::fromRgba(channel.color), channelBox));
    QLabel* channelText = profile::label(channel.label, 12, 400, kDetailInk, channelBox);
    channelText->setObjectName(QStringLiteral("recipientChannel"));
    ch->addWidget(channelText, 1);
    h->addWidget(channelBox, 2);
    // The recipient's status is shown as sent, "DELIVERED" in capitals, unlike the campaign
    // status, which is reworded. Absent and empty both read "N/A".
    const QString status = r.messageStatus && !r.messageStatus->isEmpty() ? *r.messageStatus : QStringLiteral("N/A");
    h->addWidget(cell(status, campaign_compact::recipientStatusColor(r.messageStatus), "recipientStatus"), 2);
    h->addWidget(cell(campaign_compact::formatDate(r.scheduledTime), kDetailInk, "recipientScheduled"), 2);
    h->addWidget(
        cell(campaign_compact::formatDate(r.sentAt, QStringLiteral("Not Available")), kDetailInk, "recipientSent"), 2);
    return row;
}

} // namespace

// The widget pointers are plain because their Qt parents own the widgets. The controller is not
// owned here, so it sits in a QPointer that turns null when the controller is deleted.
struct CampaignDetailScreen::Private {
    CampaignDetailScreen* q = nullptr;
    QPointer<CampaignDetailController> c;
    QPushButton* edit = nullptr;
    QStackedWidget* stack = nullptr;
    // Null until the first time sync() finds the controller loading, then kept for later loads.
    CampaignDetailShimmer* shimmer = nullptr;
    QScrollArea* scroll = nullptr;
    // Root of the page now shown in `scroll`; null before the first build and replaced by each
    // one.
    QWidget* content = nullptr;
    bool queued = false;
    core::Lifetime lifetime;

    // Change handlers come here and not straight to sync(), because sync() rebuilds the whole page
    // and destroys the widgets of the last one.
    void queue()
    {
        queueOnce(queued, q, [this] { sync(); });
    }

    // Picks the page of the stack from the loading state. While loading, "Edit" is hidden and the
    // former content stays untouched behind the shimmer; afterwards the content is built anew.
    // With the controller gone the screen is left as it stands.
    void sync()
    {
        if (!c)
            return;
        const bool loading = c->isLoadingAll();
        edit->setVisible(!loading);
        if (loading) {
            if (!shimmer) {
                shimmer = new CampaignDetailShimmer(stack);
                stack->addWidget(shimmer);
            }
            stack->setCurrentWidget(shimmer);
            return;
        }
        // Built before the switch, so the scroll area comes to the front with the fresh content
        // already in it.
        buildContent();
        stack->setCurrentWidget(scroll);
    }

    // Needs a live controller, which sync() has checked. Both ways out, with and without a
    // campaign, must hand the new widget to `scroll`.
    void buildContent()
    {
        // hide() takes the old page off the screen before the new one is built. setWidget() then
        // destroys the old widget when it takes the new one, and the pending deleteLater() goes
        // with it.
        if (content) {
            content->hide();
            content->deleteLater();
        }
        content = new QWidget(scroll->viewport());
        content->setObjectName(QStringLiteral("campaignDetailContent"));
        auto* col = box::column(content, QMargins(16, 16, 16, 24), 12);
        const std::optional<Campaign>& campaign = c->campaign.peek();
        if (!campaign) {
            col->addStretch(1);
            col->addWidget(
                new MaterialIcon(QStringLiteral("campaign"), 48, QColor::fromRgba(tokens::kDisabledText), content), 0,
                Qt::AlignHCenter);
            QLabel* missing = profile::label(QStringLiteral("Campaign not found"), 15, 600, kDetailGrey, content);
            missing->setObjectName(QStringLiteral("campaignNotFound"));
            col->addWidget(missing, 0, Qt::AlignHCenter);
            // With 1 part of the spare height above and 2 below, the note sits a little over the
            // middle: 300 px to spare become 100 above and 200 below.
            col->addStretch(2);
            scroll->setWidget(content);
            return;
        }
        const Campaign& cp = *campaign;
        // An unnamed campaign is titled "Campaign" here, while its "Campaign Name" line below
        // reads "N/A".
        QLabel* title = profile::label(
            cp.campaignName.isEmpty() ? QStringLiteral("Campaign") : cp.campaignName, 22, 700, kDetailInk, content);
        title->setObjectName(QStringLiteral("campaignDetailTitle"));
        title->setWordWrap(true);
        col->addWidget(title);

        using namespace campaign_compact;
        // The card goes in twice on each line: its column receives the line and the card itself
        // becomes the parent of the labels.
        auto* basic = new CampaignDetailCard(QStringLiteral("Basic Details"), content);
        basic->setObjectName(QStringLiteral("campaignBasicCard"));
        campaignDetailKv(basic->column, basic, QStringLiteral("Campaign Name"), cp.campaignName);
        campaignDetailKv(basic->column, basic, QStringLiteral("Campaign Type"), formatCampaignType(cp.campaignType));
        // This is the status in the campaign record. The overview card shows the one in the
        // summary, which is loaded separately, so the two can differ.
        campaignDetailStatus(basic->column, basic, cp.campaignStatus, "campaignRecordStatus");
        campaignDetailKv(basic->column, basic, QStringLiteral("Source"), cp.sourceModelName);
        campaignDetailKv(basic->column, basic, QStringLiteral("Start Date"), formatDate(cp.startDatetime));
        // The record's own end, not the time of its last run.
        campaignDetailKv(basic->column, basic, QStringLiteral("End Date"),
            formatDate(cp.endDatetime, QStringLiteral("Not Available")));
        col->addWidget(basic);

        auto* span = new CampaignDetailCard(QStringLiteral("Time Span"), content);
        span->setObjectName(QStringLiteral("campaignSpanCard"));
        auto* info = new MaterialIcon(QStringLiteral("info_outline"), 16, QColor::fromRgba(kDetailGrey), span);
        info->setToolTip(QStringLiteral("Execution time range for scheduling"));
        span->heading->insertWidget(1, info);
        campaignDetailKv(span->column, span, QStringLiteral("Unit"), cp.timeSpanType.value_or(QString()));
        // The test is on presence, not on the number: a range of 0 reads "0", while an absent one
        // goes in as an empty string and reads "N/A".
        campaignDetailKv(span->column, span, QStringLiteral("Start Range"),
            cp.timeSpanStartRange ? QString::number(*cp.timeSpanStartRange) : QString());
        campaignDetailKv(span->column, span, QStringLiteral("End Range"),
            cp.timeSpanEndRange ? QString::number(*cp.timeSpanEndRange) : QString());
        col->addWidget(span);

        // A missing summary does not remove the card; it is filled from a default-made one. The
        // local has to stay in scope as long as `s`, which refers into it.
        const CampaignSummary summary = c->summary.peek().value_or(CampaignSummary {});
        auto* overview = new CampaignDetailCard(QStringLiteral("Overview"), content);
        overview->setObjectName(QStringLiteral("campaignOverviewCard"));
        auto* tiles = new QHBoxLayout;
        tiles->setSpacing(6);
        const SummaryRecipientStats& s = summary.recipientStats;
        tiles->addWidget(campaignStatTile(QStringLiteral("Recipients"), s.total, tokens::kBrandBlue, overview), 1);
        tiles->addWidget(
            campaignStatTile(QStringLiteral("Delivered"), s.delivered, tokens::kMaterialGreen, overview), 1);
        tiles->addWidget(campaignStatTile(QStringLiteral("Pending"), s.pending, tokens::kMaterialOrange, overview), 1);
        tiles->addWidget(campaignStatTile(QStringLiteral("Failed"), s.failed, tokens::kMaterialRed, overview), 1);
        overview->column->addLayout(tiles);
        campaignDetailStatus(overview->column, overview, summary.campaignStatus, "campaignSummaryStatus");
        // Both times come from the campaign and not from the summary, and are given with hour and
        // minute, where the dates in the basic card show the day alone.
        campaignDetailKv(overview->column, overview, QStringLiteral("Created On"), formatCreatedOn(cp.createdOn));
        campaignDetailKv(overview->column, overview, QStringLiteral("Updated At"), formatCreatedOn(cp.updatedAt));
        col->addWidget(overview);

        auto* recipients = new CampaignDetailCard(QStringLiteral("Recipients"), content);
        recipients->setObjectName(QStringLiteral("campaignRecipientsCard"));
        auto* strip = new QScrollArea(recipients);
        strip->setObjectName(QStringLiteral("campaignRecipientsStrip"));
        strip->setProperty("scrollsSideways", true); // the 900 px rows are meant to scroll
        strip->setFrameShape(QFrame::NoFrame);
        strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Leaves the table at the size that adjustSize() gives it, instead of having the area fit
        // it to the viewport.
        strip->setWidgetResizable(false);
        strip->viewport()->setAutoFillBackground(false);
        // Made without a parent; setWidget() hands it to the strip.
        auto* table = new QWidget;
        table->setObjectName(QStringLiteral("campaignRecipientsTable"));
        auto* rows = box::column(table, QMargins(0, 0, 0, 0), 0);
        const QList<CampaignRecipient>& held = c->recipients.peek();
        // A rule goes before each row but the first, so three recipients get two rules and none at
        // the edges.
        for (qsizetype i = 0; i < held.size(); ++i) {
            if (i > 0)
                rows->addWidget(profile::rule(tokens::kBorderGrey));
            rows->addWidget(campaignRecipientRow(held[i], cp.campaignType, table));
        }
        // The order matters: the rows must be in and the width fixed before adjustSize() settles
        // the height, and the strip's own height is taken from the table after that.
        table->setFixedWidth(900);
        table->adjustSize();
        strip->setWidget(table);
        table->setAutoFillBackground(false); // setWidget turned it on
        // Room for all rows and the sideways bar, since the strip has its vertical bar turned off
        // and the page does the vertical scrolling. Rows of 400 px with a bar of 10 give 410.
        strip->setFixedHeight(table->sizeHint().height() + strip->horizontalScrollBar()->sizeHint().height());
        recipients->column->addWidget(strip);
        col->addWidget(recipients);

        // Each test guards the next dereference: the template may be absent, its body may be
        // absent, and a body of blanks alone gets no card.
        if (cp.messageTemplateInfo && cp.messageTemplateInfo->templateBody
            && !cp.messageTemplateInfo->templateBody->trimmed().isEmpty()) {
            auto* preview = new CampaignDetailCard(QStringLiteral("Template Preview"), content);
            preview->setObjectName(QStringLiteral("campaignTemplateCard"));
            QLabel* body = profile::label(*cp.messageTemplateInfo->templateBody, 13, 400, kDetailInk, preview);
            body->setObjectName(QStringLiteral("campaignTemplateBody"));
            // Keeps tags in the body as typed; in QLabel's default mode a text that looks like
            // HTML would be rendered.
            body->setTextFormat(Qt::PlainText);
            body->setWordWrap(true);
            dtFillBackground(body, profile::tint(tokens::kBrandBlue, 0.05));
            body->setContentsMargins(10, 10, 10, 10);
            preview->column->addWidget(body);
            col->addWidget(preview);
        }
        col->addStretch(1);
        scroll->setWidget(content);
    }
};

// The controller must not be null, because its values are subscribed to here without a test. The
// first sync() has to come last, as it uses the button, the stack and the scroll area.
CampaignDetailScreen::CampaignDetailScreen(CampaignDetailController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->c = controller;
    QVBoxLayout* outer = compact_screen::namedColumn(this, QStringLiteral("campaignDetailScreen"));
    d->edit = styledButton(QStringLiteral("Edit"), QStringLiteral("campaignDetailEdit"),
        QStringLiteral("QPushButton{border:none;background:transparent;color:%1;font-size:15px;font-weight:600;"
                       "padding:6px 12px;}")
            .arg(tokens::css(tokens::kBrandBlue)));
    d->edit->setFlat(true);
    // The button is hidden only while loading, so it can also be clicked on the "Campaign not
    // found" page; the test for a campaign makes that click do nothing.
    connect(d->edit, &QPushButton::clicked, this, [this] {
        if (!d->c || !d->c->campaign.peek())
            return;
        const Campaign& cp = *d->c->campaign.peek();
        core::Navigator::instance().to(QStringLiteral("/add-edit-campaign"),
            QVariantMap { { QStringLiteral("id"), cp.id },
                { QStringLiteral("type"), campaign_compact::setupType(cp.campaignType) } });
    });
    outer->addWidget(CustomAppBar::secondary(
        QStringLiteral("Campaign Detail"), { d->edit }, [] { core::Navigator::instance().back(); }, true, this));
    d->stack = new QStackedWidget(this);
    d->scroll = clearScroll(d->stack, QStringLiteral("campaignDetailScroll"));
    useThinScrollBars(d->scroll);
    // The stack starts with the content page alone; sync() adds the shimmer when it is first
    // needed.
    d->stack->addWidget(d->scroll);
    outer->addWidget(d->stack, 1);

    // A generic lambda, because the watched values differ in type. The new value is ignored, as
    // sync() reads the controller again.
    const auto onChange = [this](const auto&) { d->queue(); };
    core::onAnyChange(d->lifetime, onChange, controller->isLoadingDetail, controller->isLoadingSummary,
        controller->isLoadingRecipients, controller->campaign, controller->summary, controller->recipients);
    // Draws the state as it is now, so a controller that has already loaded does not have to
    // change before the page appears.
    d->sync();
}

// Defined here because Private is complete only in this file, and the unique_ptr needs the
// complete type to delete it.
CampaignDetailScreen::~CampaignDetailScreen() = default;

// Set from the constructor on, though the button is hidden while the campaign loads.
QAbstractButton* CampaignDetailScreen::editButton() const
{
    return d->edit;
}

void CampaignDetailScreen::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColor::fromRgba(tokens::kSurfaceMuted));
}
