/*
 * Shows the phone academy in one of four cases: loading, failed, empty, or a player above a
 * playlist. Changes in the shared controller lead to Private::show(), which reduces the state to a
 * short key and rebuilds the bar and body only when that key differs from the one on screen.
 * Within the list case only the rows are refilled, so the player view keeps running undisturbed. A
 * tap on a row calls select() on the controller, and the change of selection comes back through a
 * subscription to mark the new row. The subscriptions are cut in the destructor, before the state
 * they use goes.
 */
#include "pages/academy/compact/academy_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/base_extenstions/app_text.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/layout/height_for_width.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "common_widgets/shimmers/shimmer.h"
#include "common_widgets/tap/on_tap.h"
#include "common_widgets/video_player/video_player_view.h"
#include "controller/academy_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "common_widgets/video_player/video_still.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A 16:9 frame with 8-point corners around the player's view (or a ring).
class PlayerFrame : public HeightForWidthWidget {
public:
    explicit PlayerFrame(QWidget* parent)
        : HeightForWidthWidget(
            QStringLiteral("academyCompactPlayer"), QSizePolicy::Expanding, QSizePolicy::Fixed, parent)
    {
    }
    // A null view means the player is not there yet and puts a ring in its place. Otherwise the
    // frame becomes the view's parent and sizes it by hand, as it has no layout. A view set
    // earlier is not deleted here; show() builds a new frame for each rebuild of the list and
    // calls this once on it.
    void setView(QWidget* view)
    {
        m_view = view;
        if (m_ring) {
            m_ring->deleteLater();
            m_ring = nullptr;
        }
        if (!view) {
            m_ring = new CircularProgress(28, tokens::color(tokens::kBrandBlue), this);
            m_ring->show();
        } else {
            view->setParent(this);
            // A child that is reparented under an already visible widget stays hidden until it is
            // shown.
            view->show();
        }
        relayout();
    }
    QWidget* view() const { return m_view; }
    // Integer arithmetic, rounded down: a width of 336 gives 336 * 9 / 16 = 189, the same pair as
    // sizeHint().
    int heightForWidth(int w) const override { return w * 9 / 16; }
    QSize sizeHint() const override { return { 336, 189 }; }

protected:
    // The layout gives the frame its 16:9 height through heightForWidth; a
    // height fixed here from a first, wider geometry would stay in the
    // screen's minimum and hold the window taller than the phone.
    void resizeEvent(QResizeEvent*) override { relayout(); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 8, 8);
        p.fillPath(path, Qt::black);
    }

private:
    // The view fills the frame and the ring is centred; a 28 px ring in a 336 × 189 frame lands at
    // (154, 80). It runs after each resize and after setView(), because neither child is in a
    // layout.
    void relayout()
    {
        if (m_view)
            m_view->setGeometry(rect());
        if (m_ring)
            m_ring->move((width() - m_ring->width()) / 2, (height() - m_ring->height()) / 2);
    }
    QWidget* m_view = nullptr;
    CircularProgress* m_ring = nullptr;
};

class PlaylistRow : public OnTap<QWidget> {
public:
    PlaylistRow(const AcademyVideo& video, bool selected, std::function<void()> onTap, QWidget* parent)
        : OnTap(std::move(onTap), parent)
        , m_selected(selected)
    {
        setObjectName(QStringLiteral("academyPlaylistRow"));
        setProperty("videoTitle", video.title);
        setProperty("selected", selected);
        auto* row = box::row(this, QMargins(8, 8, 8, 8), 8);
        // A stored thumbnail wins when it is not empty; otherwise the address is derived from the
        // video by thumbUrl().
        const QString still = video.thumbnail.value_or(QString()).isEmpty() ? video.thumbUrl() : *video.thumbnail;
        // With neither a stored thumbnail nor an id there is nothing to derive an address from, so
        // the still gets an empty URL and not one built around a missing id.
        row->addWidget(
            new VideoStill(
                video.idOrFromUrl().isEmpty() && video.thumbnail.value_or(QString()).isEmpty() ? QUrl() : QUrl(still),
                QSize(96, 56), 6, this),
            0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        // Two lines at most, the second ending in "…" when the title goes on.
        auto* title = new AppText(video.title, this);
        title->setObjectName(QStringLiteral("academyPlaylistTitle"));
        title->setFont(dt::font(14, 500));
        title->setColor(tokens::color(tokens::kTextOnSurface));
        title->setMaxLines(2);
        title->setOverflow(TextOverflow::ellipsis);
        title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Ignored makes the layout disregard the title's own width, so a long title takes the room
        // that is left and does not widen the row.
        title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        texts->addWidget(title);
        // A missing and an empty duration are treated alike: the line is left out.
        if (!video.duration.value_or(QString()).isEmpty())
            texts->addWidget(dt::label(*video.duration, 12, 400, tokens::kSecondaryGrey, this));
        texts->addStretch(1);
        row->addLayout(texts, 1);
    }

protected:
    // Only the selected row paints, a grey at 20 % opacity over its whole area. The others stay
    // transparent.
    void paintEvent(QPaintEvent*) override
    {
        if (!m_selected)
            return;
        QColor faint = tokens::color(tokens::kBorderGrey);
        faint.setAlphaF(0.2f);
        QPainter(this).fillRect(rect(), faint);
    }

private:
    bool m_selected;
};

// Follows the shape of the loaded screen, a large box for the player, a heading and rows with a
// still and two text bars, so that little moves when the list arrives.
QWidget* academyShimmer(QWidget* parent)
{
    auto* shimmer = new Shimmer(
        tokens::color(tokens::kFooterShimmerBase), tokens::color(tokens::kFooterShimmerHighlight), parent);
    shimmer->setObjectName(QStringLiteral("academyShimmer"));
    // Its rows run past a short screen's bottom and are cut there; they do
    // not make the screen taller.
    shimmer->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    auto* c = box::column(shimmer, QMargins(int(ScreenUtil::w(12)), int(ScreenUtil::h(12)), int(ScreenUtil::w(12)), 0),
        int(ScreenUtil::h(12)));
    c->addWidget(new ShimmerBox(ScreenUtil::h(200), std::nullopt, ScreenUtil::r(12), shimmer));
    c->addWidget(new ShimmerBox(ScreenUtil::h(22), ScreenUtil::w(160), 4, shimmer));
    for (int i = 0; i < 8; ++i) {
        auto* r = new QHBoxLayout;
        r->setSpacing(int(ScreenUtil::w(12)));
        r->addWidget(new ShimmerBox(ScreenUtil::h(60), ScreenUtil::w(80), 6, shimmer));
        auto* bars = new QVBoxLayout;
        bars->setSpacing(6);
        bars->addWidget(new ShimmerBox(ScreenUtil::h(12), std::nullopt, 4, shimmer));
        bars->addWidget(new ShimmerBox(ScreenUtil::h(12), ScreenUtil::w(120), 4, shimmer));
        bars->addStretch(1);
        r->addLayout(bars, 1);
        c->addLayout(r);
    }
    c->addStretch(1);
    return shimmer;
}

} // namespace

struct AcademyScreen::Private {
    AcademyScreen* q = nullptr;
    AcademyController* ctrl = nullptr;
    QVBoxLayout* column = nullptr;
    QWidget* bar = nullptr;
    QWidget* body = nullptr;
    PlayerFrame* frame = nullptr;
    VideoPlayerView* view = nullptr;
    // Null outside the list case, which is how fillRows() knows there is nothing to fill.
    QVBoxLayout* rows = nullptr;
    QWidget* rowsHost = nullptr;
    // The key of the case now on screen. It starts empty, which equals none of the keys, so the
    // first show() builds the page.
    QString shownCase;
    core::Lifetime lifetime;

    void show();
    void fillRows();
};

AcademyScreen::AcademyScreen(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("academyScreen"));
    dtFillBackground(this, Qt::white);
    d->q = this;
    // Registered before the lookup, so that find() has something to return; the pointer is used
    // below without a test.
    core::ServiceLocator::instance().lazyPut<AcademyController>();
    d->ctrl = core::find<AcademyController>();
    d->column = box::column(this, QMargins(0, 0, 0, 0), 0);
    const auto again = [this] { d->show(); };
    d->ctrl->isLoading.changes(d->lifetime, [again](bool) { again(); });
    d->ctrl->error.changes(d->lifetime, [again](const QString&) { again(); });
    d->ctrl->videos.changes(d->lifetime, [again](const QList<AcademyVideo>&) { again(); });
    d->ctrl->hasPlayer.changes(d->lifetime, [again](bool) { again(); });
    // A new selection changes only which row is marked, so it skips show() and leaves bar, body
    // and player alone.
    d->ctrl->selected.changes(d->lifetime, [this](const std::optional<AcademyVideo>&) { d->fillRows(); });
    d->show();
}

AcademyScreen::~AcademyScreen()
{
    // The callbacks hold the bare screen pointer and reach through d, so they must be cut while
    // Private still exists.
    d->lifetime.cut();
}

// Called for changes of the loading flag, the error, the videos and the player, in whatever order
// they come. Several calls for one load are cheap, because a call that finds the same case does at
// most a refill of the rows.
void AcademyScreen::Private::show()
{
    const bool loading = ctrl->isLoading.peek();
    const QString error = ctrl->error.peek();
    const bool none = ctrl->videos.peek().isEmpty();
    // Loading wins over an error, and an error over an empty list. The error text is part of the
    // key, so a different reason rebuilds the page. The list key ends in 1 with a player and 0
    // without: when the player arrives, "list:0" becomes "list:1" and the ring gives way to the
    // view.
    const QString which = loading ? QStringLiteral("loading")
        : !error.isEmpty()        ? QStringLiteral("error:") + error
        : none                    ? QStringLiteral("empty")
                                  : QStringLiteral("list:%1").arg(ctrl->ytController() != nullptr);
    // A changed playlist keeps the key, for example "list:1", so the rows are renewed without
    // rebuilding the player above them.
    if (which == shownCase) {
        if (which.startsWith(u"list"))
            fillRows();
        return;
    }
    shownCase = which;
    // The old bar and body leave the layout at once: left in it until their
    // deletion, they would add their heights to the new ones' and grow the
    // window past the phone's height.
    for (QWidget* old : { bar, body }) {
        if (!old)
            continue;
        column->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    // These belong to the old body, which is about to be deleted. They are cleared at once so that
    // a change of selection in the meantime does not touch them.
    frame = nullptr;
    view = nullptr;
    rows = nullptr;
    rowsHost = nullptr;
    const auto back = [] { core::Navigator::instance().back(); };
    bar = CustomAppBar::secondary(loading ? QString() : QStringLiteral("Academy"), {}, back, true, q);
    column->addWidget(bar);
    if (loading) {
        body = academyShimmer(q);
        column->addWidget(body, 1);
        return;
    }
    body = new QWidget(q);
    column->addWidget(body, 1);
    auto* bc = new QVBoxLayout(body);
    if (!error.isEmpty()) {
        // A failed load is no empty playlist: its reason, with Retry.
        bc->setContentsMargins(0, 0, 0, 0);
        bc->addWidget(compact_list::FailureLine::page(
                          error,
                          [c = QPointer<AcademyController>(ctrl)] {
                              // The reload is started on the controller's lifetime, not the
                              // screen's, so it is not tied to this screen staying open.
                              if (c)
                                  c->lifetime().start(c->fetchVideos());
                          },
                          body),
            1);
        return;
    }
    if (none) {
        auto* text = dt::label(
            error.isEmpty() ? QStringLiteral("No academy videos") : error, 14, 400, tokens::kTextOnSurface, body);
        text->setObjectName(QStringLiteral("academyCompactMessage"));
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignCenter);
        bc->addWidget(text, 1, Qt::AlignCenter);
        return;
    }
    bc->setContentsMargins(12, 12, 12, 12);
    bc->setSpacing(12);
    frame = new PlayerFrame(body);
    // The view is a child of the frame and goes with it at the next rebuild, while the player
    // comes from the controller and is only borrowed here.
    if (VideoPlayerController* player = ctrl->ytController()) {
        view = new VideoPlayerView(player, frame);
        frame->setView(view);
    } else {
        frame->setView(nullptr);
    }
    bc->addWidget(frame);
    bc->addWidget(dt::label(QStringLiteral("Kestro Academy"), 16, 600, tokens::kTextOnSurface, body));
    rowsHost = new QWidget;
    rows = box::column(rowsHost, QMargins(0, 0, 0, 0), 0);
    // The card shows through.
    QScrollArea* scroll = clearScrollOf(rowsHost, body);
    useThinScrollBars(body);
    bc->addWidget(scroll, 1);
    fillRows();
}

// Rebuilds all rows from the controller's current videos and selection. Nothing is patched in
// place, so it may be called as often as needed, and it does nothing outside the list case.
void AcademyScreen::Private::fillRows()
{
    if (!rows)
        return;
    // takeAt() hands over the layout item, which is deleted here. Its widget is deleted later,
    // since the refill can be running inside that very row's tap: the tap calls select(), the
    // selection changes and the rows are filled again. The closing stretch is an item without a
    // widget.
    while (QLayoutItem* item = rows->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    const std::optional<AcademyVideo>& shown = ctrl->selected.peek();
    const QList<AcademyVideo>& all = ctrl->videos.peek();
    for (int i = 0; i < all.size(); ++i) {
        const AcademyVideo& video = all[i];
        // A divider goes before each row but the first, so three videos give three rows and two
        // dividers.
        if (i > 0)
            rows->addWidget(dt::horizontalDivider(rowsHost));
        // Matched by id, not by position, so the mark follows the video when the list is
        // reordered. Without a selection no row is marked.
        const bool selected = shown.has_value() && shown->id == video.id;
        // The tap handler keeps its own copy of the video, so it does not depend on the list
        // staying unchanged.
        rows->addWidget(new PlaylistRow(
            video, selected,
            [c = QPointer<AcademyController>(ctrl), video] {
                if (c)
                    c->select(video);
            },
            rowsHost));
    }
    // Takes up the spare height, so a short playlist stays at the top and its rows are not spread
    // out.
    rows->addStretch(1);
}
