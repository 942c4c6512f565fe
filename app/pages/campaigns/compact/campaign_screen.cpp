/*
 * Shows the campaign list on compact screens with search, paging, selection and deletion. The
 * controller's list state is what the screen is drawn from: buttons and taps call the controller,
 * and its changes come back through queue() to sync(), which shows or hides each part and has the
 * rows redrawn when their key differs. Two app bars lie in the same column, and the selection mode
 * decides which one is visible. Deleting and adding run as coroutines on the screen's own
 * lifetime, while loading, refreshing and retrying are bound to the controller.
 */
#include "pages/campaigns/compact/campaign_screen.h"
#include "common_widgets/styled_button/styled_button.h"
#include "utils/shown_text.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_list_footer/app_list_footer.h"
#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/bottom_sheet/campaign_type_bottom_sheet.h"
#include "common_widgets/custom_divider/custom_divider.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/empty_state/empty_state_widget.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/list_count/showing_list_count.h"
#include "common_widgets/shimmers/team_list_shimmer.h"
#include "controller/campaigns/campaign_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "pages/campaigns/compact/campaign_compact_format.h"
#include "pages/campaigns/compact/campaigns_filter_sheet.h"
#include "pages/shared/records/compact_record_parts.h"
#include "pages/shared/lists/compact_list_screen_parts.h"
#include "pages/shared/members/compact_member_screen.h"
#include "common_widgets/profile/profile_widgets.h"
#include "pages/shared/lists/held_delete_outcome.h"
#include "utils/toast.h"
#include "utils/design_tokens.h"
#include "utils/plain_text.h"
#include "utils/queue_once.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr tokens::Colour kCampaignBlue = tokens::kBrandBlue;

// Puts a small caption over its value. The value is cut at 150 px, and the tool tip carries the
// full text. The label is made empty first, so that the cut can be measured with its own font
// before the text goes in.
QWidget* campaignInfoPair(
    const QString& label, const QString& value, tokens::Colour valueColor, const char* name, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* v = box::column(box, QMargins(0, 0, 0, 0), 2);
    v->addWidget(profile::label(label, 11, 400, tokens::kSecondaryGrey, box));
    QLabel* shown = profile::label(QString(), 13, 500, valueColor, box);
    shown->setObjectName(QString::fromLatin1(name));
    shown->setMinimumWidth(0);
    shown->setText(shown_text::elided(shown->fontMetrics(), value, Qt::ElideRight, 150));
    // Qt renders a tool tip that looks like HTML, so the value goes through plainToolTip() first.
    shown->setToolTip(plainToolTip(value));
    v->addWidget(shown);
    return box;
}

// Equal stretches give both halves the same width, which lines up the second column over the three
// rows of a campaign. The layout has no parent yet, so the caller must add it to another one.
QHBoxLayout* campaignInfoRow(QWidget* left, QWidget* right)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(left, 1);
    row->addWidget(right, 1);
    return row;
}

} // namespace

// ---- Row -------------------------------------------------------------------

CampaignListRow::CampaignListRow(qint64 id, QWidget* parent)
    : QWidget(parent)
    , m_id(id)
{
    // The id is part of the name, so campaign 42 is found as "campaignRow:42".
    setObjectName(QStringLiteral("campaignRow:") + QString::number(id));
    setCursor(Qt::PointingHandCursor);
}

// Changes only the ground colour. The check box inside the row is not touched; buildRow() sets it
// when the row is made.
void CampaignListRow::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

// A tap counts on release of the left button and only while the pointer is still inside the row,
// so dragging off the row cancels it.
void CampaignListRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped(m_id);
}

void CampaignListRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_selected ? profile::tint(kCampaignBlue, 0.05) : QColor(Qt::white));
}

// ---- Screen ----------------------------------------------------------------

struct CampaignScreen::Private : compact_screen::ListScreenParts {
    CampaignScreen* q = nullptr;
    QPointer<CampaignController> c;
    CustomAppBar* normalBar = nullptr;
    CustomAppBar* selectionBar = nullptr;
    QPushButton* selectAll = nullptr;
    MaterialIcon* selectAllBox = nullptr;
    // The selection bar's own title label, kept so that sync() can write the count into it.
    QLabel* selectionTitle = nullptr;
    // Filled in by listScroll(), which is given this pointer in the constructor; the parts of the
    // page are appended to it in their order on screen.
    QVBoxLayout* column = nullptr;
    EmptyStateWidget* empty = nullptr;
    core::Lifetime lifetime;

    // The way from a change of state to a redraw; sync() itself is called directly only once, at
    // the end of the constructor.
    void queue()
    {
        queueOnce(queued, q, [this] { sync(); });
    }

    // Adds both bars to `outer` and leaves it to sync() which one is seen. It must run before the
    // scroll area is added, so that the bars end up above the list.
    void buildBars(QVBoxLayout* outer)
    {
        selectMode = compact_member::barIconButton(QStringLiteral("checklist"), QStringLiteral("campaignSelectMode"));
        QObject::connect(selectMode, &QToolButton::clicked, q, [this] {
            if (c)
                c->toggleSelectionMode();
        });
        normalBar = CustomAppBar::secondary(
            QStringLiteral("Campaigns"), { selectMode },
            [this] {
                // The search belongs to the controller and not to this screen, so it is cleared
                // there before the page goes. Going back happens even when the controller is gone.
                if (c) {
                    c->clearSearch();
                    c->toggleSearch();
                }
                core::Navigator::instance().back();
            },
            true, q);
        normalBar->setObjectName(QStringLiteral("campaignsBar"));
        outer->addWidget(normalBar);

        QToolButton* close
            = compact_member::barIconButton(QStringLiteral("close"), QStringLiteral("campaignSelectionClose"));
        QObject::connect(close, &QToolButton::clicked, q, [this] {
            if (c)
                c->clearSelection();
        });
        // The left padding of 30 makes room for the box icon: it is placed at x 6 and is 20 wide,
        // so it ends at 26 and leaves 4 px before the text.
        selectAll = styledButton(QStringLiteral("Select All"), QStringLiteral("campaignSelectAll"),
            QStringLiteral("QPushButton{border:none;background:transparent;color:%1;"
                           "font-size:14px;padding:6px 8px 6px 30px;}")
                .arg(tokens::css(tokens::kBrandBlue)));
        selectAll->setFlat(true);
        selectAllBox = new MaterialIcon(
            QStringLiteral("check_box_outline_blank"), 20, QColor::fromRgba(kCampaignBlue), selectAll);
        selectAllBox->setObjectName(QStringLiteral("campaignSelectAllBox"));
        // Lets a click on the icon go to the button beneath it, so the box and the text act as one
        // control.
        selectAllBox->setAttribute(Qt::WA_TransparentForMouseEvents);
        selectAllBox->move(6, 6);
        QObject::connect(selectAll, &QPushButton::clicked, q, [this] {
            if (!c)
                return;
            // Compares counts, not ids: with 20 rows loaded and 20 chosen the click empties the
            // selection, with 19 chosen it selects all.
            if (c->campaigns.state.selectedIds.peek().size() == c->campaigns.state.rows.peek().size())
                c->campaigns.state.selectedIds.clear();
            else
                c->selectAllCampaigns();
        });
        CustomAppBar::Options o;
        // A starting text; sync() overwrites it with the real count.
        o.title = QStringLiteral("0 selected");
        o.leading = close;
        o.actions = { selectAll };
        o.centerTitle = true;
        o.elevation = 1;
        o.textColor = QColor::fromRgba(tokens::kTextOnSurface);
        o.shadow = true;
        selectionBar = new CustomAppBar(std::move(o), q);
        selectionBar->setObjectName(QStringLiteral("campaignsSelectionBar"));
        selectionTitle = selectionBar->titleLabel();
        outer->addWidget(selectionBar);
    }

    // Makes the band with the count, "Cancel" and "Delete". Its parent is the scrolled column, so
    // it moves with the list, unlike the selection bar above.
    void buildBand(QWidget* parent)
    {
        band = compact_screen::selectionBand(QStringLiteral("campaign"), parent);
        // The first function words the count and the second the button, which reads "Delete"
        // whatever the number.
        band->setTexts(
            { [](qsizetype n) -> QString { return QString::number(n) + QStringLiteral(" campaign(s) selected"); },
                [](qsizetype) -> QString { return QStringLiteral("Delete"); } });
        // The count wraps rather than pushing "Cancel" out of a narrow screen.
        band->count->setWordWrap(true);
        band->count->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        QObject::connect(band->cancelButton, &QPushButton::clicked, q, [this] {
            if (c)
                c->clearSelection();
        });
        QObject::connect(band->deleteButton, &QPushButton::clicked, q, [this] { lifetime.start(deleteSelected()); });
    }

    // Asks, deletes and then reports. The controller may go away while the dialog is open or the
    // deletion runs, so `ctrl` is tested again after each co_await. With nothing selected it ends
    // before asking.
    QCoro::Task<> deleteSelected()
    {
        QPointer<CampaignController> ctrl = c;
        if (!ctrl || ctrl->campaigns.state.selectedIds.peek().isEmpty())
            co_return;
        // Named, not a temporary of the awaited call.
        DtConfirmDialog::Options question;
        question.title = QStringLiteral("Delete Campaigns");
        question.message = deleteQuestion(ctrl->campaigns.state.selectedIds.peek().size());
        question.confirmLabel = QStringLiteral("Delete");
        const bool yes = co_await DtConfirmDialog::ask(question);
        if (!yes || !ctrl)
            co_return;
        // The ids are read from the state after the answer and not kept from before the question.
        const bool any = co_await ctrl->deleteRows(ctrl->campaigns.state.selectedIds.peek());
        if (!ctrl)
            co_return;
        // The message is chosen from two facts: what deleteRows() returned and whether any ids are
        // still selected afterwards. This is why the selection is read again here.
        held_delete::tell(any, ctrl->campaigns.state.selectedIds.peek().isEmpty(), ctrl->errorMessage.peek(),
            QStringLiteral("Campaigns deleted successfully"), QStringLiteral("Failed to delete campaigns"));
    }

    // A sheet closed without a choice gives no type, and then nothing opens. Only the type is
    // passed on, without an id, whereas "Edit" on the detail page sends both.
    QCoro::Task<> addCampaign()
    {
        const std::optional<QString> type = co_await CampaignTypeBottomSheet::show();
        if (type)
            core::Navigator::instance().to(
                QStringLiteral("/add-edit-campaign"), QVariantMap { { QStringLiteral("type"), *type } });
    }

    // Builds a row for one fixed state: with a leading check box while selecting, otherwise with
    // an arrow at the end. A row is not changed later; a new mode or selection gives a new key,
    // and rebuildRows() makes the rows again.
    CampaignListRow* buildRow(const Campaign& campaign, bool selecting, bool selected)
    {
        auto* row = new CampaignListRow(campaign.id, rows);
        row->setSelected(selected);
        auto* h = box::row(row, QMargins(16, 12, 16, 12), 12);
        if (selecting) {
            auto* box = new QCheckBox(row);
            box->setObjectName(QStringLiteral("campaignRowCheck"));
            box->setChecked(selected);
            // Copied, so that the handler does not hold a reference into the controller's list,
            // which may change while the row lives.
            const qint64 id = campaign.id;
            // Listens to clicked() and not toggled(), so only the user's click reaches the
            // controller and a setChecked() from code does not.
            QObject::connect(box, &QCheckBox::clicked, row, [this, id] {
                if (c)
                    c->toggleCampaignSelection(id);
            });
            h->addWidget(box, 0, Qt::AlignVCenter);
        }
        auto* body = new QVBoxLayout;
        body->setSpacing(8);
        QLabel* name = profile::label(QString(), 15, 600, tokens::kTextOnSurface, row);
        name->setObjectName(QStringLiteral("campaignRowName"));
        // Only an empty name is replaced; the cut at 260 px is then made on the text that will be
        // shown.
        const QString title = campaign.campaignName.isEmpty() ? QStringLiteral("Unknown") : campaign.campaignName;
        name->setText(shown_text::elided(name->fontMetrics(), title, Qt::ElideRight, 260));
        body->addWidget(name);
        using namespace campaign_compact;
        body->addLayout(
            campaignInfoRow(campaignInfoPair(QStringLiteral("Type"), formatCampaignType(campaign.campaignType),
                                tokens::kTextOnSurface, "campaignRowType", row),
                campaignInfoPair(QStringLiteral("Status"), formatStatus(campaign.campaignStatus),
                    campaignStatusColor(campaign.campaignStatus), "campaignRowStatus", row)));
        body->addLayout(campaignInfoRow(campaignInfoPair(QStringLiteral("Source"), campaign.sourceModelName,
                                            tokens::kTextOnSurface, "campaignRowSource", row),
            campaignInfoPair(QStringLiteral("Time Span"), formatTimeSpan(campaign), tokens::kTextOnSurface,
                "campaignRowTimeSpan", row)));
        // "Last Date" is the time the campaign was last run, not its end date.
        body->addLayout(
            campaignInfoRow(campaignInfoPair(QStringLiteral("Start Date"), formatDate(campaign.startDatetime),
                                tokens::kTextOnSurface, "campaignRowStart", row),
                campaignInfoPair(QStringLiteral("Last Date"), formatDate(campaign.lastExecutedAt),
                    tokens::kTextOnSurface, "campaignRowLast", row)));
        h->addLayout(body, 1);
        if (!selecting) {
            auto* arrow
                = new MaterialIcon(QStringLiteral("chevron_right"), 22, QColor::fromRgba(tokens::kDisabledText), row);
            arrow->setObjectName(QStringLiteral("campaignRowArrow"));
            h->addWidget(arrow, 0, Qt::AlignVCenter);
        }
        // Lets taps on the texts and icons fall through to the row. The check box is left out and
        // keeps its own click, so one click toggles the selection once. The loop has to come after
        // all children are made, since it reaches only those that exist by then.
        for (QWidget* w : row->findChildren<QWidget*>())
            if (!qobject_cast<QCheckBox*>(w))
                w->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The mode is read at the moment of the tap: it toggles the row while selecting and opens
        // the detail page otherwise.
        QObject::connect(row, &CampaignListRow::tapped, q, [this](qint64 id) {
            if (!c)
                return;
            if (c->campaigns.state.selectionMode.peek())
                c->toggleCampaignSelection(id);
            else
                core::Navigator::instance().to(
                    QStringLiteral("/campaign-detail"), QVariantMap { { QStringLiteral("id"), id } });
        });
        return row;
    }

    // Redraws the rows only when what they show has a new key, so the many syncs that do not touch
    // the list leave its widgets alone. Needs a live controller, which sync() has checked.
    void rebuildRows(bool selecting)
    {
        const QList<Campaign>& list = c->campaigns.state.rows.peek();
        const QList<qint64>& chosen = c->campaigns.state.selectedIds.peek();
        // The key holds the mode, then for each row in order its id, a mark for selected and a
        // hash of name and status. While selecting, with 7 chosen and 9 not, it reads "s,7*" and a
        // hash, then ",9 " and a hash. A new order, a tick or a renamed campaign thus changes it.
        QString key = selecting ? QStringLiteral("s") : QStringLiteral("n");
        for (const Campaign& campaign : list)
            key += u',' + QString::number(campaign.id) + (chosen.contains(campaign.id) ? u'*' : u' ')
                + QString::number(qHash(campaign.campaignName + campaign.campaignStatus));
        if (key == drawnKey)
            return;
        drawnKey = key;
        compact_record::clear(rowsLayout);
        // Each row but the first is preceded by a divider, so the list neither begins nor ends
        // with one.
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (i > 0)
                rowsLayout->addWidget(new CustomDivider(1, rows));
            rowsLayout->addWidget(buildRow(list[i], selecting, chosen.contains(list[i].id)));
        }
    }

    // Brings each part in line with the controller's state. It sets each visibility outright
    // instead of toggling it, so a second run without a change gives the same screen. When the
    // controller is gone it leaves the screen as it is.
    void sync()
    {
        if (!c)
            return;
        const bool selecting = c->campaigns.state.selectionMode.peek();
        const bool firstLoad = c->campaigns.state.isLoading.peek();
        const qsizetype loaded = c->campaigns.state.rows.peek().size();
        const qsizetype chosen = c->campaigns.state.selectedIds.peek().size();
        normalBar->setVisible(!selecting);
        selectionBar->setVisible(selecting);
        // With no rows there is nothing to select, so the way into selection mode goes too.
        selectMode->setVisible(loaded > 0);
        selectionTitle->setText(QString::number(chosen) + QStringLiteral(" selected"));
        // Without the test for loaded rows an empty list would show a ticked box, since 0 chosen
        // equals 0 loaded.
        selectAllBox->setIcon(
            chosen == loaded && loaded > 0 ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"));
        band->setVisible(selecting);
        search->setVisible(!selecting);
        band->setCount(chosen);
        count->setVisible(!firstLoad && loaded > 0);
        count->countLine()->rebuild();
        // The placeholder shows only while there is nothing else to look at; loading again with
        // rows on screen leaves those rows in place.
        shimmer->setVisible(firstLoad && loaded == 0);
        // A failed load says why with a Retry, never "No campaigns found".
        failure.show(c->campaigns.state.error.peek(), firstLoad);
        empty->setVisible(c->campaigns.state.showsEmpty());
        rows->setVisible(loaded > 0);
        rebuildRows(selecting);
        // Pulling up for the next page is offered only while the controller says there are more
        // rows.
        smart->setEnablePullUp(c->campaigns.state.hasMore.peek());
        add->setVisible(!firstLoad && !selecting);
        // The add button lies over the list and not in a layout; raise() keeps it above its
        // siblings.
        add->raise();
    }
};

// The controller must not be null, because its search and refresh controllers and its state are
// used here without a test. The parts go into the column in a fixed order, from the band down to
// the rows, and sync() then shows those that fit the state. It must come last, since it touches
// nearly all of them.
CampaignScreen::CampaignScreen(CampaignController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->c = controller;
    QVBoxLayout* outer = compact_screen::namedColumn(this, QStringLiteral("campaignScreen"));
    d->buildBars(outer);

    QScrollArea* scroll = compact_screen::listScroll(
        QStringLiteral("campaignListScroll"), QStringLiteral("campaignListColumn"), d->column);
    QWidget* columnWidget = scroll->widget();

    d->buildBand(columnWidget);
    d->column->addWidget(d->band);
    QPointer<CampaignScreen> self(this);
    InlineSearchBar::Options so;
    // The bar gets a pointer to the controller's own search controller, so the text typed is held
    // there and not in this screen.
    so.controller = &controller->searchController;
    so.onChanged = [this](const QString& text) {
        if (d->c)
            d->c->onSearchChanged(text);
    };
    so.showFilter = true;
    so.onFilterTap = [] { CampaignsFilter::show(); };
    so.filterIconPath = QStringLiteral(":/assets/svg/filter.svg");
    d->search = new InlineSearchBar(so, columnWidget);
    d->search->setObjectName(QStringLiteral("campaignSearch"));
    d->search->setContentsMargins(16, 12, 16, 4);
    d->column->addWidget(d->search);
    // The callbacks below capture this pointer instead of the screen, as the controller is all
    // they need, and each tests it before use.
    QPointer<CampaignController> c(controller);
    d->count
        = compact_screen::listCount([c] { return c ? QString::number(c->campaigns.state.total.peek()) : QString(); },
            QStringLiteral("Campaigns"), QStringLiteral("campaignCount"), columnWidget);
    d->column->addWidget(d->count);
    d->shimmer = compact_screen::listShimmer(QStringLiteral("campaignListShimmer"), columnWidget);
    d->column->addWidget(d->shimmer);
    // Retry runs the normal fetch again. It is started on the controller's lifetime, so it is not
    // tied to this screen staying open.
    d->failure = compact_list::FailureLine::make(columnWidget, [c] {
        if (c)
            c->lifetime().start(c->fetchCampaigns());
    });
    d->column->addWidget(d->failure.box);
    d->empty = compact_screen::pictureEmpty(QStringLiteral("No campaigns found"),
        QStringLiteral(":/assets/svg/teams_more.svg"), QStringLiteral("campaignListEmpty"), 420, columnWidget);
    d->column->addWidget(d->empty);
    d->rows = new QWidget(columnWidget);
    d->rows->setObjectName(QStringLiteral("campaignRows"));
    d->rowsLayout = box::column(d->rows, QMargins(0, 4, 0, 12), 0);
    d->column->addWidget(d->rows);
    // Keeps the parts at the top when they are shorter than the screen.
    d->column->addStretch(1);

    d->smart = new AppSmartRefresh(
        scroll, &controller->refreshController, controller->campaigns.state.hasMore.peek(),
        [c] {
            // The controller is the context of the task. The callback is empty because the outcome
            // reaches the screen through the state that sync() reads.
            if (c)
                QCoro::connect(c->onRefresh(), c.data(), [] {});
        },
        [c] {
            if (c)
                QCoro::connect(c->onLoading(), c.data(), [] {});
        },
        new AppListFooter, this);
    // Leaves room below the last row, so that it can be scrolled clear of the floating add button.
    d->smart->setEndRoom(AppSmartRefresh::kFloatingButtonRoom);
    outer->addWidget(d->smart, 1);

    // A child of the screen itself, not of the scrolled column, so it stays put while the list
    // moves.
    d->add = compact_member::addFab(this, QStringLiteral("campaignAddFab"));
    connect(d->add, &QToolButton::clicked, this, [this] { d->lifetime.start(d->addCampaign()); });

    // From here on a change of the list state leads to a queued redraw; the direct call after it
    // draws what the controller already holds.
    compact_screen::redrawOnChanges(controller->campaigns.state, d->lifetime, [this] { d->queue(); });
    d->sync();
}

// Kept in this file, where Private is complete, as the unique_ptr has to delete it.
CampaignScreen::~CampaignScreen() = default;

// Private calls this without an object, so it has to stay static. One wording serves for any
// number: 1 gives "delete 1 campaign(s)?".
QString CampaignScreen::deleteQuestion(qsizetype count)
{
    return QStringLiteral("Are you sure you want to delete ") + QString::number(count)
        + QStringLiteral(" campaign(s)?");
}

QAbstractButton* CampaignScreen::selectModeButton() const
{
    return d->selectMode;
}
QAbstractButton* CampaignScreen::selectAllButton() const
{
    return d->selectAll;
}
QAbstractButton* CampaignScreen::deleteButton() const
{
    return d->band->deleteButton;
}
QAbstractButton* CampaignScreen::addButton() const
{
    return d->add;
}
QLabel* CampaignScreen::selectionTitle() const
{
    return d->selectionTitle;
}

void CampaignScreen::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColor::fromRgba(tokens::kSurfaceMuted));
}

// No layout manages the add button, so its place has to be worked out again at each resize.
void CampaignScreen::resizeEvent(QResizeEvent*)
{
    compact_member::placeFab(this, d->add);
}
