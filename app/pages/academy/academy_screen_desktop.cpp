/*
 * Draws the desktop page that plays tutorial videos, with a player and its text beside or above a
 * list of tiles. A tile's click calls select() on the controller, and the controller's observable
 * values then call back into the page. A changed selection goes to onSelected(), which loads the
 * player and refills hero and list; the other changes go to refresh(), which picks what the card
 * shows. The card's sections are built when first needed and afterwards only shown or hidden, so a
 * null pointer means "not built yet". Fullscreen uses a second player, started at the position
 * read from the page's own, which pauses until the layer closes.
 */
#include "pages/academy/academy_screen_desktop.h"

#include "common_widgets/base_extenstions/app_text.h"
#include "common_widgets/desktop_base/dt_icon_button.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/layout/height_for_width.h"
#include "common_widgets/lazy_column/lazy_column.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/shimmers/shimmer.h"
#include "common_widgets/video_player/video_player_view.h"
#include "common_widgets/tap_row/tap_row.h"
#include "common_widgets/desktop/dt_load_failure.h"
#include "controller/academy_controller.h"
#include "core/list_state.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "common_widgets/video_player/video_still.h"
#include "utils/design_tokens.h"
#include "utils/queue_once.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>

namespace {

using tokens::Colour;

// The hero's title under the player, and its description: a few lines of
// the one, about a screen of the other.
constexpr int kHeroTitleLines = 3;
constexpr int kHeroDescriptionLines = 24;

// Callers name palette tokens and this turns them into real colours; whatever else DtCardLook
// holds keeps its default.
DtCardLook look(Colour fill, Colour border, double radius)
{
    DtCardLook l;
    l.fill = tokens::color(fill);
    l.border = tokens::color(border);
    l.radius = radius;
    return l;
}

// A 16:9 black box with a thin white ring: the main player before it exists.
class PlayerPlaceholder : public HeightForWidthWidget {
public:
    explicit PlayerPlaceholder(QWidget* parent)
        : HeightForWidthWidget(
            QStringLiteral("academyPlayerPlaceholder"), QSizePolicy::Expanding, QSizePolicy::Preferred, parent)
    {
        m_ring = new CircularProgress(28, Qt::white, this);
        m_ring->setStrokeWidth(2);
    }
    // Whole-number division rounds down: 640 wide gives 360 high, 700 wide gives 393.
    int heightForWidth(int w) const override { return w * 9 / 16; }
    QSize sizeHint() const override { return { 640, 360 }; }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::black); }
    void resizeEvent(QResizeEvent*) override
    {
        // The ring is in no layout, so it has to be centred by hand after each resize. A 28 px
        // ring in a 640 by 360 box lands at (306, 166).
        m_ring->move((width() - m_ring->width()) / 2, (height() - m_ring->height()) / 2);
    }

private:
    CircularProgress* m_ring;
};

// One row of the list: the still, the title in two lines at most.
class VideoListTile : public TapRow {
public:
    // The selected state is fixed for the tile's life. A new selection therefore shows only when
    // fillList() resets the rows and new tiles are made.
    VideoListTile(const AcademyVideo& video, bool selected, std::function<void()> onTap, QWidget* parent)
        : TapRow(std::move(onTap), parent)
        , m_selected(selected)
    {
        setObjectName(QStringLiteral("academyVideoTile"));
        setProperty("videoTitle", video.title);
        setProperty("selected", selected);
        setAttribute(Qt::WA_Hover);
        auto* row = box::row(this, QMargins(12, 10, 12, 10), 10);
        row->addWidget(new VideoStill(QUrl(video.thumbUrl()), QSize(96, 56), 4, this), 0, Qt::AlignTop);
        // Two lines at most, the second ending in "…" when the title goes on.
        auto* title = new AppText(video.title, this);
        title->setObjectName(QStringLiteral("academyVideoTileTitle"));
        title->setFont(dt::font(12, 500));
        title->setColor(tokens::color(selected ? tokens::kBrandBlue : tokens::kTextOnSurface));
        title->setMaxLines(2);
        title->setOverflow(TextOverflow::ellipsis);
        title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // With the Ignored policy the text's own width doesn't count, so a long title can't widen
        // the row. It gets what the margins, still and gap leave: in a 300 px tile, 300 - 24 - 96
        // - 10 = 170 px.
        title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(title, 1, Qt::AlignTop);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Selection wins over hover, so the selected row keeps its colour under the pointer.
        const Colour fill = m_selected ? tokens::kSelectedRow : (m_hovered ? tokens::kSurfaceMuted : tokens::kWhite);
        p.fillRect(rect(), tokens::color(fill));
        // The separator is the tile's own bottom pixel row and must be painted after the fill,
        // which would otherwise cover it.
        p.fillRect(QRect(0, height() - 1, width(), 1), tokens::color(tokens::kBorderGrey));
    }
    void enterEvent(QEnterEvent*) override
    {
        m_hovered = true;
        update();
    }
    void leaveEvent(QEvent*) override
    {
        m_hovered = false;
        update();
    }

private:
    bool m_selected;
    bool m_hovered = false;
};

// Calls `fn` whenever the watched widget is resized.
class ResizeWatch : public QObject {
public:
    // The parent owns the watcher. Giving it the watched widget as parent, as build() does, ends
    // both together.
    ResizeWatch(QObject* parent, std::function<void()> fn)
        : QObject(parent)
        , m_fn(std::move(fn))
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            m_fn();
        // False passes the event on to the widget; true would swallow the resize.
        return false;
    }

private:
    std::function<void()> m_fn;
};

bool sameId(const std::optional<qint64>& a, const std::optional<qint64>& b)
{
    return a == b; // two missing ids count as equal
}

// The fullscreen layer: a player of its own from `startSeconds`, and the exit button.
class FullscreenVideoOverlay : public QWidget {
public:
    FullscreenVideoOverlay(const QString& videoId, int startSeconds, QWidget* parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("academyFullscreen"));
        setAccessibleName(QStringLiteral("Fullscreen video"));
        m_player = new VideoPlayerController({ false, true, false }, this);
        m_player->load(videoId, startSeconds);
        // play() waits for the event loop's next turn, by which time this constructor is done and
        // the view exists. With the player as the timer's context, the call is dropped if the
        // player is destroyed first.
        QTimer::singleShot(0, m_player, [p = QPointer<VideoPlayerController>(m_player)] {
            if (p)
                p->play();
        });
        m_view = new VideoPlayerView(m_player, this);
        // The route is looked up at the click, not here, because this widget is constructed before
        // it is pushed and has no route yet.
        m_exit = new DtIconButton(
            QStringLiteral("fullscreen_exit"), 28, Qt::white,
            [this] {
                if (auto* route = DtOverlayRoute::of(this))
                    route->close();
            },
            this);
        m_exit->setObjectName(QStringLiteral("academyExitFullscreen"));
        m_exit->setToolTip(QStringLiteral("Exit Fullscreen"));
    }
    // The player is a child object, which Qt deletes only after this body has run, so the pointer
    // is still valid here.
    ~FullscreenVideoOverlay() override { m_player->close(); }
    VideoPlayerController* player() const { return m_player; }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::black); }
    void resizeEvent(QResizeEvent*) override
    {
        // Finds the largest 16:9 box that fits and centres it. In 1920 by 1200 the width decides:
        // 1920 by 1080, 60 px from the top. In 2560 by 1080 the height of 1440 would be too much,
        // so the height decides: 1920 by 1080, 320 px from the left.
        QSize box(width(), width() * 9 / 16);
        if (box.height() > height())
            box = QSize(height() * 16 / 9, height());
        m_view->setGeometry((width() - box.width()) / 2, (height() - box.height()) / 2, box.width(), box.height());
        m_exit->adjustSize();
        m_exit->move(width() - m_exit->width() - 8, height() - m_exit->height() - 8);
        // The button can overlap the video's corner, so it has to be kept above the view.
        m_exit->raise();
    }

private:
    VideoPlayerController* m_player;
    VideoPlayerView* m_view;
    DtIconButton* m_exit;
};

} // namespace

// The page's state and widgets. The widgets belong to Qt's parent tree, not to this struct, and
// the section pointers stay null until refresh() builds what they name.
struct AcademyScreenDesktop::Private {
    AcademyScreenDesktop* q = nullptr;
    AcademyController* ctrl = nullptr;
    // Null until a video with a usable id is selected; later selections load into this same
    // player.
    QPointer<VideoPlayerController> player;

    QScrollArea* scroll = nullptr;
    QWidget* content = nullptr;
    QVBoxLayout* contentColumn = nullptr;
    QWidget* skeleton = nullptr;
    QWidget* empty = nullptr;
    // A failed load: over the videos kept, or in their place.
    DtLoadFailure failedBand;
    // Built together with failedBand, so refresh() tests only this one's box to know whether both
    // exist.
    DtLoadFailure failedPage;
    QWidget* split = nullptr;
    QBoxLayout* splitLayout = nullptr;

    DtPaintedCard* hero = nullptr;
    QVBoxLayout* heroColumn = nullptr;
    QWidget* heroVideo = nullptr; // the placeholder or the player's view
    AppText* heroTitle = nullptr;
    AppText* heroDescription = nullptr;
    DtSecondaryButton* fullscreen = nullptr;

    DtPaintedCard* list = nullptr;
    LazyColumn* listRows = nullptr;
    // Belongs to the queueOnce call in fillList(); nothing else here reads or writes it.
    bool listQueued = false;

    // Scope of the subscriptions to the controller, which outlives this page.
    core::Lifetime lifetime;

    void build();
    QWidget* buildSkeleton();
    QWidget* buildEmpty();
    void buildSplit();
    void arrange();
    void refresh();
    void fillHero();
    void fillList();
    void initPlayer(const QString& id);
    void onSelected(const std::optional<AcademyVideo>& video);
};

AcademyScreenDesktop::AcademyScreenDesktop(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("academyScreenDesktop"));
    d->q = this;
    // The controller stays for as long as the shell's route: a later visit
    // shows the same list and selection without a new request.
    if (!core::isRegistered<AcademyController>())
        core::ServiceLocator::instance().lazyPut<AcademyController>();
    d->ctrl = core::find<AcademyController>();
    d->build();
    // A selection kept from an earlier visit gets its player here. The split doesn't exist yet, so
    // the fillHero() inside initPlayer() returns at once, and the refresh() that ends this
    // constructor puts the view in place if there are videos.
    if (const auto& shown = d->ctrl->selected.peek(); shown && !shown->idOrFromUrl().isEmpty())
        d->initPlayer(shown->idOrFromUrl());
    // Only a changed selection has to touch the player. The four handlers after it ignore the
    // value they are given, since refresh() reads the whole state again.
    d->ctrl->selected.changes(d->lifetime, [this](const std::optional<AcademyVideo>& v) { d->onSelected(v); });
    d->ctrl->isLoading.changes(d->lifetime, [this](bool) { d->refresh(); });
    d->ctrl->error.changes(d->lifetime, [this](const QString&) { d->refresh(); });
    d->ctrl->unreadable.changes(d->lifetime, [this](qint64) { d->refresh(); });
    d->ctrl->videos.changes(d->lifetime, [this](const QList<AcademyVideo>&) { d->refresh(); });
    d->refresh();
}

AcademyScreenDesktop::~AcademyScreenDesktop()
{
    // The handlers hold a bare `this` and the controller lives on, so they are cut off before
    // anything of the page is taken down.
    d->lifetime.cut();
    if (d->player)
        d->player->close();
}

AcademyController* AcademyScreenDesktop::controller() const
{
    return d->ctrl;
}

// Null as long as no video with a usable id has been selected.
VideoPlayerController* AcademyScreenDesktop::player() const
{
    return d->player;
}

void AcademyScreenDesktop::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), tokens::color(tokens::kShellBackground));
}

// Lays out the header and an empty scrolling card; refresh() adds the card's sections later.
void AcademyScreenDesktop::Private::build()
{
    auto* column = box::column(q, QMargins(24, 20, 24, 20), 16);

    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(dt::label(QStringLiteral("Academy"), 22, 700, tokens::kTextOnSurface, q));
    titles->addWidget(
        dt::label(QStringLiteral("A Comprehensive Guide On How To Use Rozad ADA"), 13, 400, tokens::kSecondaryGrey, q));
    header->addLayout(titles, 1);
    auto* add = new DtPrimaryButton(
        QStringLiteral("add"), QStringLiteral("Add New"), [this] { showAddAcademyVideoDrawer(ctrl); }, 40, q);
    add->setObjectName(QStringLiteral("academyAddNew"));
    header->addWidget(add, 0, Qt::AlignVCenter);
    column->addLayout(header);

    auto* card = new DtPaintedCard(look(tokens::kWhite, tokens::kBorderGrey, 12), q);
    card->setObjectName(QStringLiteral("academyCard"));
    // The margin of one pixel keeps the scrolled content off the card's border.
    auto* cardColumn = box::column(card, QMargins(1, 1, 1, 1));
    content = new QWidget;
    contentColumn = box::column(content, QMargins(16, 16, 16, 16), 0);
    // The card shows through.
    scroll = clearScrollOf(content, card);
    dt::styleScrollBars(scroll);
    cardColumn->addWidget(scroll);
    column->addWidget(card, 1);

    // The split follows the width inside the card.
    content->installEventFilter(new ResizeWatch(content, [this] { arrange(); }));
}

// Has the split's shape, a 7 to 3 row in a box layout, so that arrange() can turn both the same
// way and the page doesn't jump when the videos arrive.
QWidget* AcademyScreenDesktop::Private::buildSkeleton()
{
    auto* shimmer = new Shimmer(tokens::color(tokens::kBorderGrey), tokens::color(tokens::kSurfaceMuted), content);
    shimmer->setObjectName(QStringLiteral("academySkeleton"));
    auto* row = box::row(shimmer, QMargins(0, 0, 0, 0), 16);
    auto* player = new DtPaintedCard(look(tokens::kWhite, tokens::kBorderGrey, 8), shimmer);
    auto* pc = box::column(player, QMargins(0, 0, 0, 12), 10);
    pc->addWidget(new ShimmerBox(320, std::nullopt, 0, player));
    auto* bars = box::column(nullptr, QMargins(12, 0, 12, 0), 8);
    bars->addWidget(new ShimmerBox(16, 260, 4, player));
    bars->addWidget(new ShimmerBox(12, 360, 4, player));
    pc->addLayout(bars);
    pc->addStretch(1);
    row->addWidget(player, 7, Qt::AlignTop);
    auto* listCard = new DtPaintedCard(look(tokens::kWhite, tokens::kBorderGrey, 8), shimmer);
    auto* lc = box::column(listCard, QMargins(12, 12, 12, 12), 12);
    lc->addWidget(new ShimmerBox(14, 120, 4, listCard));
    // Each placeholder row has a box of the same 96 by 56 as a tile's still, with two bars for the
    // two title lines.
    for (int i = 0; i < 6; ++i) {
        auto* r = new QHBoxLayout;
        r->setSpacing(10);
        r->addWidget(new ShimmerBox(56, 96, 4, listCard));
        auto* t = new QVBoxLayout;
        t->setSpacing(6);
        t->addWidget(new ShimmerBox(12, std::nullopt, 4, listCard));
        t->addWidget(new ShimmerBox(12, 60, 4, listCard));
        t->addStretch(1);
        r->addLayout(t, 1);
        lc->addLayout(r);
    }
    row->addWidget(listCard, 3, Qt::AlignTop);
    return shimmer;
}

// The equal stretches above and below centre the icon and text in the fixed height.
QWidget* AcademyScreenDesktop::Private::buildEmpty()
{
    auto* box = new QWidget(content);
    box->setObjectName(QStringLiteral("academyEmpty"));
    box->setFixedHeight(320);
    auto* c = new QVBoxLayout(box);
    c->addStretch(1);
    c->addWidget(new MaterialIcon(QStringLiteral("video_library"), 48, tokens::color(tokens::kSecondaryGrey), box), 0,
        Qt::AlignHCenter);
    auto* text = dt::label(QStringLiteral("No videos yet"), 14, 500, tokens::kSecondaryGrey, box);
    c->addWidget(text, 0, Qt::AlignHCenter);
    c->addStretch(1);
    return box;
}

// Runs once, when refresh() first finds videos. It leaves the texts and rows blank, and refresh()
// fills them straight afterwards.
void AcademyScreenDesktop::Private::buildSplit()
{
    split = new QWidget(content);
    split->setObjectName(QStringLiteral("academySplit"));
    splitLayout = new QBoxLayout(QBoxLayout::LeftToRight, split);
    splitLayout->setContentsMargins(0, 0, 0, 0);
    splitLayout->setSpacing(16);

    hero = new DtPaintedCard(look(tokens::kBlack, tokens::kBlack, 8), split);
    hero->setObjectName(QStringLiteral("academyHero"));
    heroColumn = box::column(hero, QMargins(0, 0, 0, 0), 0);
    // Holds the player's place until fillHero() swaps in the real view.
    heroVideo = new PlayerPlaceholder(hero);
    heroColumn->addWidget(heroVideo);
    auto* info = new DtPaintedCard(look(tokens::kWhite, tokens::kWhite, 0), hero);
    auto* infoRow = box::row(info, QMargins(14, 12, 14, 12));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    // The title and the description are the server's: each shows a bounded
    // number of lines, cut with "…", laid out once per width (a wrapped label
    // would shape all it holds for every height asked of it).
    heroTitle = new AppText(QString(), info);
    heroTitle->setObjectName(QStringLiteral("academyHeroTitle"));
    heroTitle->setFont(dt::font(16, 700));
    heroTitle->setColor(tokens::color(tokens::kTextOnSurface));
    heroTitle->setMaxLines(kHeroTitleLines);
    heroDescription = new AppText(QString(), info);
    heroDescription->setObjectName(QStringLiteral("academyHeroDescription"));
    heroDescription->setFont(dt::font(12, 400));
    heroDescription->setColor(tokens::color(tokens::kSecondaryGrey));
    heroDescription->setMaxLines(kHeroDescriptionLines);
    // A word longer than the column (a link, a hostile title) breaks at its
    // edge rather than widening the page to its length.
    for (AppText* t : { heroTitle, heroDescription }) {
        t->setOverflow(TextOverflow::ellipsis);
        t->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        t->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    texts->addWidget(heroTitle);
    texts->addWidget(heroDescription);
    infoRow->addLayout(texts, 1);
    fullscreen = new DtSecondaryButton(
        QStringLiteral("fullscreen"), QStringLiteral("Fullscreen"), [this] { q->openFullscreen(); }, 36, info);
    fullscreen->setObjectName(QStringLiteral("academyFullscreenButton"));
    infoRow->addWidget(fullscreen, 0, Qt::AlignTop);
    heroColumn->addWidget(info);
    splitLayout->addWidget(hero, 7, Qt::AlignTop);

    list = new DtPaintedCard(look(tokens::kWhite, tokens::kBorderGrey, 8), split);
    list->setObjectName(QStringLiteral("academyVideoList"));
    auto* lc = box::column(list, QMargins(1, 1, 1, 1), 0);
    auto* head = dt::label(QStringLiteral("Kestro Academy"), 13, 600, tokens::kTextOnSurface, list);
    head->setContentsMargins(12, 12, 12, 12);
    lc->addWidget(head);
    lc->addWidget(dt::horizontalDivider(list));
    // The tiles are built as they scroll into view: a library of thousands
    // opens as fast as one of a screenful.
    listRows = new LazyColumn(list);
    listRows->setObjectName(QStringLiteral("academyVideoRows"));
    lc->addWidget(listRows);
    splitLayout->addWidget(list, 3, Qt::AlignTop);
}

// Puts the two halves side by side or stacks them. It runs on each resize of the content and also
// at the end of refresh(), because a section built since the last resize has not been arranged
// yet.
void AcademyScreenDesktop::Private::arrange()
{
    // The 32 is the content's left and right margin of 16 each, set in build(), and must change
    // with them. A content width of 932 leaves 900.
    const int room = content->width() - 32;
    const bool side = room >= kSideBySideWidth;
    for (QWidget* w : { split, skeleton }) {
        if (!w)
            continue;
        auto* box = qobject_cast<QBoxLayout*>(w->layout());
        if (!box)
            continue;
        box->setDirection(side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        // Side by side, 1016 px less the gap of 16 splits into 700 and 300, unless a minimum width
        // gets in the way. Stacked, the stretches are cleared, as they would otherwise share out
        // the height.
        for (int i = 0; i < box->count(); ++i)
            box->setStretch(i, side ? (i == 0 ? 7 : 3) : 0);
    }
    if (split)
        split->setProperty("sideBySide", side);
}

// Works out the card from the controller's current values alone, so handlers may call it in any
// order and as often as they like. Exactly one of skeleton, empty notice, failure page and split
// is visible; the failure band can join the split.
void AcademyScreenDesktop::Private::refresh()
{
    const bool loading = ctrl->isLoading.peek();
    const bool none = ctrl->videos.peek().isEmpty();
    // A reload with videos already there keeps them on screen instead of going back to the
    // skeleton.
    const bool showSkeleton = loading && none;
    // A failure is never "No videos yet": its reason, with Refresh. Videos of
    // the answer that could not be read are told the same way.
    const QString failure = ctrl->error.peek();
    // Loading hides an old error, so pressing Refresh clears it at once. After that a failed
    // request takes precedence over the text about unreadable videos.
    const QString error = loading ? QString()
        : !failure.isEmpty()      ? failure
                                  : core::ListStateBase::unreadableText(ctrl->unreadable.peek());
    if (!error.isEmpty() && !failedPage.box) {
        // The request runs on the controller's lifetime, not the page's, so leaving the page
        // doesn't end it.
        const auto retry = [c = QPointer<AcademyController>(ctrl)] {
            if (c)
                c->lifetime().start(c->fetchVideos());
        };
        failedBand = DtLoadFailure::make(content, DtLoadFailure::Kind::Band, retry);
        // Index 0 keeps the band above the other sections, whichever were built before it.
        contentColumn->insertWidget(0, failedBand.box);
        failedPage = DtLoadFailure::make(content, DtLoadFailure::Kind::Page, retry);
        contentColumn->addWidget(failedPage.box);
    }
    if (failedPage.box) {
        failedBand.setText(error);
        failedPage.setText(error);
        // With an error and three videos the band shows above them; with an error and none the
        // page shows instead; without an error both are hidden.
        failedBand.box->setVisible(!error.isEmpty() && !none);
        failedPage.box->setVisible(!error.isEmpty() && none);
    }
    const bool failedEmpty = !error.isEmpty() && none;
    if (showSkeleton && !skeleton) {
        skeleton = buildSkeleton();
        contentColumn->addWidget(skeleton);
    }
    // Having no videos counts as empty only once loading has ended without an error.
    if (!showSkeleton && none && !failedEmpty && !empty) {
        empty = buildEmpty();
        contentColumn->addWidget(empty);
    }
    if (!none && !split) {
        buildSplit();
        contentColumn->addWidget(split);
    }
    if (skeleton)
        skeleton->setVisible(showSkeleton);
    if (empty)
        empty->setVisible(!showSkeleton && none && !failedEmpty);
    if (split) {
        split->setVisible(!none);
        if (!none) {
            fillHero();
            fillList();
        }
    }
    contentColumn->setAlignment(Qt::AlignTop);
    arrange();
}

// Safe to call early: without a split it does nothing, and refresh() calls it again once the split
// is built.
void AcademyScreenDesktop::Private::fillHero()
{
    if (!split)
        return;
    const std::optional<AcademyVideo>& shown = ctrl->selected.peek();
    heroTitle->setText(shown ? shown->title : QStringLiteral("How to manage Rozad ADA"));
    const QString description = shown ? shown->description.value_or(QString()) : QString();
    heroDescription->setText(description);
    // A hidden label takes no room in the layout, so a missing description leaves no gap under the
    // title.
    heroDescription->setVisible(!description.isEmpty());
    fullscreen->setEnabled(shown && !shown->idOrFromUrl().isEmpty() && player);
    // Happens once: after the swap the cast succeeds and the block is skipped, so the same view
    // stays while the player loads other videos.
    if (player && !qobject_cast<VideoPlayerView*>(heroVideo)) {
        auto* view = new VideoPlayerView(player, hero);
        // replaceWidget() hands back the old layout item, which the caller must delete. The
        // placeholder widget itself is not deleted with it, hence the deleteLater().
        delete heroColumn->replaceWidget(heroVideo, view);
        heroVideo->deleteLater();
        heroVideo = view;
        // A child made after its parent is already on screen starts hidden.
        view->show();
    }
}

void AcademyScreenDesktop::Private::fillList()
{
    // After this turn: a tile's click rebuilds the list, and the tile must
    // outlive its own click.
    queueOnce(listQueued, list, [this] {
        // Read when the queued work runs, not when it was asked for, so the rows show the latest
        // selection and videos.
        const std::optional<AcademyVideo>& shown = ctrl->selected.peek();
        // Without this flag, having no selection would match a video without an id, because
        // sameId() treats two missing ids as equal.
        const bool any = shown.has_value();
        const std::optional<qint64> selectedId = any ? shown->id : std::nullopt;
        // The row builder captures this copy because tiles are made later, during scrolling. An
        // index then still means the same video even if the controller's list has changed
        // meanwhile.
        const QList<AcademyVideo> videos = ctrl->videos.peek();
        // A pick or a reload keeps the user's place in the list.
        listRows->reset(
            int(videos.size()),
            [this, videos, any, selectedId](int i, QVBoxLayout* column) {
                const AcademyVideo& video = videos[i];
                column->addWidget(new VideoListTile(
                    video, any && sameId(video.id, selectedId),
                    [c = QPointer<AcademyController>(ctrl), video] {
                        if (c)
                            c->select(video);
                    },
                    listRows));
            },
            listRows->place());
    });
}

// Both callers make sure that no player exists yet and that the id isn't empty.
void AcademyScreenDesktop::Private::initPlayer(const QString& id)
{
    player = new VideoPlayerController({ false, true, true }, q);
    player->load(id);
    QTimer::singleShot(0, player, [p = player] {
        if (p)
            p->play();
    });
    // Must come after the player is set: it swaps the placeholder for the view and enables the
    // fullscreen button, and both depend on the player.
    fillHero();
}

void AcademyScreenDesktop::Private::onSelected(const std::optional<AcademyVideo>& video)
{
    if (video && !video->idOrFromUrl().isEmpty()) {
        const QString id = video->idOrFromUrl();
        if (!player) {
            initPlayer(id);
        } else {
            // Loading into the existing player keeps the hero's view valid, as that view is bound
            // to this object.
            player->load(id);
            QTimer::singleShot(0, player, [p = player] {
                if (p)
                    p->play();
            });
        }
    }
    // A selection can arrive before the split exists; refresh() then fills both halves when it
    // builds it.
    if (split) {
        fillHero();
        fillList();
    }
}

// Reads the position first, then pauses the page's player, then opens the layer, so the fullscreen
// player takes up where the page stopped and the two don't play together.
void AcademyScreenDesktop::openFullscreen()
{
    const std::optional<AcademyVideo>& shown = d->ctrl->selected.peek();
    if (!shown || shown->idOrFromUrl().isEmpty())
        return;
    const QString id = shown->idOrFromUrl();
    // The position comes back through a callback, and the page may be gone by then, so each step
    // checks this pointer first.
    QPointer<AcademyScreenDesktop> self(this);
    const auto open = [self, id](double seconds) {
        if (!self)
            return;
        OverlayOptions options;
        // An opaque barrier that ignores clicks, with the layer filling the whole area, leaves
        // nothing of the page visible or reachable behind it.
        options.barrierOpacity = 1.0;
        options.dismissOnBarrier = false;
        options.placement = [](const QRect& area, QWidget*) { return area; };
        // The position is cut to whole seconds: 83.7 starts at 83.
        DtOverlayRoute* route = DtOverlayRoute::push(new FullscreenVideoOverlay(id, int(seconds), nullptr), options);
        if (!route)
            return;
        // The page's player resumes where it was paused, not where fullscreen ended. With the page
        // as context, Qt drops the connection if the page is destroyed first.
        QObject::connect(route, &DtOverlayRoute::closing, self, [self](const std::optional<QVariant>&) {
            if (self && self->d->player)
                self->d->player->play();
        });
    };
    // Without a player there is no position to read and nothing to pause, so the layer starts from
    // the beginning.
    if (!d->player) {
        open(0);
        return;
    }
    d->player->readPosition([self, open](double seconds) {
        if (!self)
            return;
        if (self->d->player)
            self->d->player->pause();
        open(seconds);
    });
}
