/*
 * Builds the compact entry screen for an import and the screen of saved sheet configurations. The
 * entry cards either hand an import type to the registered BulkImportController or navigate to the
 * sheet screen. The sheet screen subscribes to the controller's loading flag, rows and error, and
 * each change runs rebuild(), which shows either a state widget or a fresh set of cards. A
 * configuration card acts through the controller as well, in coroutines that can outlive the card,
 * so they take what they need from it before they first wait. The controller is held through
 * QPointer or looked up at the moment of use, because these widgets don't own it.
 */
#include "pages/bulk_import/compact/import_source_screens.h"

#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "common_widgets/tap/on_tap.h"
#include "controller/bulk_import_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/bulk_import/compact/import_steps.h"
#include "pages/bulk_import/desktop/import_desktop_parts.h"
#include "utils/design_tokens.h"
#include "utils/toast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <utility>

using import_compact::importer;

namespace {

QLabel* plain(const QString& text, const QString& style, QWidget* parent, const QString& name = {})
{
    auto* label = new QLabel(text, parent);
    // Sheet names and file names come from the user's data, so they are fixed to plain text; with
    // automatic detection a name such as "<b>x</b>" would be rendered as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

// One card of the entry screen: a round tinted icon, a blue title and a centred description; the whole
// card is the tap target.
class EntryCard : public OnTap<QWidget> {
public:
    // The name serves twice, as object name and as the "#name" selector in the style sheet, so it
    // has to be a valid selector word. The selector also keeps the card's border off the widgets
    // inside it.
    EntryCard(const QString& name, const QString& icon, const QString& title, const QString& description,
        std::function<void()> onTap, QWidget* parent)
        : OnTap(std::move(onTap), parent)
    {
        setObjectName(name);
        setCursor(Qt::PointingHandCursor);
        // A QWidget subclass paints no style sheet background on its own; without this attribute
        // the white fill and the border would not appear.
        setAttribute(Qt::WA_StyledBackground, true);
        setStyleSheet(QStringLiteral("#%1{background:white;border:1px solid %2;border-radius:12px;}")
                          .arg(name, tokens::css(tokens::kBorderGrey)));
        auto* col = box::column(this, { 16, 18, 16, 18 }, 8);
        auto* disc = new QWidget(this);
        // The radius of 26 in the style below is half of this 52 pixel side, which turns the
        // square into a circle. Change the two together.
        disc->setFixedSize(52, 52);
        disc->setAttribute(Qt::WA_StyledBackground, true);
        disc->setStyleSheet(
            QStringLiteral("background:%1;border-radius:26px;border:none;").arg(tokens::css(tokens::kIconTileBlue)));
        auto* discLayout = box::row(disc, { 0, 0, 0, 0 });
        discLayout->addWidget(
            new MaterialIcon(icon, 26, QColor::fromRgba(tokens::kAccentBlue), disc), 0, Qt::AlignCenter);
        col->addWidget(disc, 0, Qt::AlignHCenter);
        auto* t = plain(title,
            QStringLiteral("color:%1;font-size:15px;font-weight:700;border:none;")
                .arg(tokens::css(tokens::kAccentBlue)),
            this);
        t->setAlignment(Qt::AlignHCenter);
        col->addWidget(t);
        auto* d = plain(description,
            QStringLiteral("color:%1;font-size:13px;border:none;").arg(tokens::css(tokens::kTextCaptionSlate)), this);
        d->setAlignment(Qt::AlignHCenter);
        col->addWidget(d);
    }
};

} // namespace

// ---- Entry

BulkImportContactScreen::BulkImportContactScreen(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("bulkImportContactScreen"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#bulkImportContactScreen{background:%1;}").arg(tokens::css(tokens::kSurfaceMuted)));
    auto* layout = box::column(this, { 0, 0, 0, 0 }, 0);
    layout->addWidget(CustomAppBar::secondary(
        QStringLiteral("Import Contacts"), {}, [] { core::Navigator::instance().back(); }, true, this));
    useThinScrollBars(this);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent because setWidget() further down hands it to the scroll area, which
    // then owns it and the cards in it.
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("bulkImportEntryBody"));
    auto* col = box::column(body, { 16, 20, 16, 20 }, 14);
    col->addWidget(plain(QStringLiteral("Import Your Data into Kestrum"),
        QStringLiteral("color:%1;font-size:18px;font-weight:700;").arg(tokens::css(tokens::kTextPrimarySlate)), body));
    col->addWidget(plain(QStringLiteral("Browse, Search & manage Contacts"),
        QStringLiteral("color:%1;font-size:13px;").arg(tokens::css(tokens::kTextCaptionSlate)), body));
    // Makes a tap handler for one import type. The controller is looked up when the card is
    // tapped, not when the screen is built, so a tap without a registered controller does nothing.
    const auto tap = [](ImportContactType type) {
        return [type] {
            if (BulkImportController* c = importer())
                c->onTapImport(type);
        };
    };
    m_cards << new EntryCard(QStringLiteral("importFromFileCard"), QStringLiteral("upload_file"),
        QStringLiteral("Import from File"),
        QStringLiteral("You can upload data in either CSV or XLSX format. Simply choose the file to get started"),
        tap(ImportContactType::file), body);
    // Unlike its two neighbours this card doesn't call the controller: it opens the list of saved
    // configurations, and a new sheet import starts from the add button there.
    m_cards << new EntryCard(
        QStringLiteral("uploadFromSheetCard"), QStringLiteral("table_chart"), QStringLiteral("Upload from Sheet"),
        QStringLiteral("Copy the data directly from a spreadsheet or a similar list.."),
        [] { core::Navigator::instance().to(QStringLiteral("/import-google-sheet")); }, body);
    m_cards << new EntryCard(QStringLiteral("syncWithGoogleCard"), QStringLiteral("sync"),
        QStringLiteral("Sync with Google"), QStringLiteral("Sync your Google Contacts"), tap(ImportContactType::google),
        body);
    // The order of m_cards is the order on screen, which is what cards() promises its callers.
    for (QWidget* card : m_cards)
        col->addWidget(card);
    // Takes up the spare height, so on a tall window the cards stay together at the top.
    col->addStretch(1);
    scroll->setWidget(body);
    layout->addWidget(scroll, 1);
}

// ---- One saved configuration

GoogleSheetConfigCard::GoogleSheetConfigCard(GoogleSheetConfigModel config, QWidget* parent)
    : QWidget(parent)
    , m_config(std::move(config))
{
    setObjectName(QStringLiteral("googleSheetConfigCard"));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#googleSheetConfigCard{background:white;border:1px solid %1;border-radius:10px;}")
                      .arg(tokens::css(tokens::kBorderGrey)));
    auto* row = box::row(this, { 12, 10, 6, 10 }, 8);
    row->addWidget(new MaterialIcon(QStringLiteral("description"), 24, QColor::fromRgba(tokens::kSuccessGreen), this));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // A missing tab name and an empty one are treated alike: both end up as the title "Sheet".
    const QString title = m_config.sheetTabName.value_or(QString());
    auto* t = plain(title.isEmpty() ? QStringLiteral("Sheet") : title,
        QStringLiteral("color:%1;font-size:14px;font-weight:600;border:none;")
            .arg(tokens::css(tokens::kTextPrimarySlate)),
        this, QStringLiteral("configTitle"));
    t->setWordWrap(false);
    texts->addWidget(t);
    // The second line is created only for a non-empty file name, so a card without one has no
    // blank row under its title.
    if (const QString file = m_config.fileName.value_or(QString()); !file.isEmpty()) {
        auto* s = plain(file,
            QStringLiteral("color:%1;font-size:12px;border:none;").arg(tokens::css(tokens::kTextCaptionSlate)), this,
            QStringLiteral("configSubtitle"));
        s->setWordWrap(false);
        texts->addWidget(s);
    }
    row->addLayout(texts, 1);
    // Builds one of the two action buttons. As real child buttons they take their own presses, so
    // using them doesn't set m_pressed on the card.
    const auto iconButton = [this](const QString& name, const QString& icon, QRgb colour) {
        auto* b = new QPushButton(this);
        b->setObjectName(name);
        b->setFixedSize(36, 36);
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral("QPushButton{border:none;}"));
        auto* l = box::row(b, { 0, 0, 0, 0 });
        auto* glyph = new MaterialIcon(icon, 20, QColor::fromRgba(colour), b);
        // The icon covers the middle of the button; letting mouse events through it makes a click
        // on the icon count as a click on the button.
        glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->addWidget(glyph, 0, Qt::AlignCenter);
        return b;
    };
    m_sync = iconButton(QStringLiteral("configSync"), QStringLiteral("sync"), tokens::kAccentBlue);
    m_delete = iconButton(QStringLiteral("configDelete"), QStringLiteral("delete_outline"), tokens::kDestructiveRed);
    // The coroutine runs up to its first wait inside the click. The card is the context of the
    // empty callback only: destroying the card drops that callback but doesn't stop the coroutine,
    // so sync() and remove() must not touch members after a wait.
    connect(m_sync, &QPushButton::clicked, this, [this] { QCoro::connect(sync(), this, [] {}); });
    connect(m_delete, &QPushButton::clicked, this, [this] { QCoro::connect(remove(), this, [] {}); });
    row->addWidget(m_sync);
    row->addWidget(m_delete);
    row->addWidget(
        new MaterialIcon(QStringLiteral("chevron_right"), 20, QColor::fromRgba(tokens::kTextCaptionSlate), this));
}

// The flag is overwritten by each press, whatever the button. A right press while the left one is
// still held therefore sets it back to false, and the left release that follows opens nothing.
void GoogleSheetConfigCard::mousePressEvent(QMouseEvent* event)
{
    // Only a press on the card itself opens the link: one on the sync or
    // delete icon is theirs, also when it is released off them. The press
    // goes on to the list, which may be pulled to refresh.
    m_pressed = event->button() == Qt::LeftButton;
    event->ignore();
}

// Completes a tap begun in mousePressEvent(). The flag is cleared before the checks, so one press
// can lead to one opening at most, also when the release is refused.
void GoogleSheetConfigCard::mouseReleaseEvent(QMouseEvent* event)
{
    const bool pressed = std::exchange(m_pressed, false);
    // A release outside the card cancels the tap, as it does for a button: press on the card, drag
    // off it, let go, and no link opens.
    if (!pressed || event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    const QString link = m_config.sheetUrl.value_or(QString());
    // A configuration saved without a link gets its own message, so the user can tell it from a
    // link that could not be opened.
    if (link.isEmpty()) {
        customSnackBar(QStringLiteral("No sheet URL available"), ToastType::failed);
        return;
    }
    // Only an https link on the sheets' own host is opened.
    if (!import_desktop::openSheetLink(link))
        customSnackBar(QStringLiteral("Could not launch URL"), ToastType::failed);
}

// Asks the controller to sync this configuration and reports the outcome in a toast. Without an id
// or a controller it ends silently, as there is nothing to send. After the wait only the local
// result is used, because the card may have been replaced by then.
QCoro::Task<> GoogleSheetConfigCard::sync()
{
    QPointer<BulkImportController> c = importer();
    if (!m_config.id || !c)
        co_return;
    const bool ok = co_await c->syncGoogleSheetConfig(*m_config.id);
    customSnackBar(ok ? QStringLiteral("Sync started successfully") : QStringLiteral("Failed to start sync"),
        ok ? ToastType::success : ToastType::failed);
}

// Asks first, then deletes. The card doesn't remove itself from the list on success; cards are
// replaced only when the screen's rebuild() runs.
QCoro::Task<> GoogleSheetConfigCard::remove()
{
    // Copied before the question opens: the list can be rebuilt while the dialog waits for an
    // answer, and m_config would go with the card.
    const std::optional<qint64> id = m_config.id;
    const bool yes = co_await DtConfirmDialog::ask({ QStringLiteral("Delete Configuration"),
        QStringLiteral("Are you sure you want to delete this configuration?"), QStringLiteral("Delete") });
    // Looked up after the answer, since the controller may have been unregistered while the dialog
    // was open.
    QPointer<BulkImportController> c = importer();
    if (!yes || !id || !c)
        co_return;
    const bool ok = co_await c->deleteGoogleSheetConfig(*id);
    customSnackBar(
        ok ? QStringLiteral("Configuration deleted successfully") : QStringLiteral("Failed to delete configuration"),
        ok ? ToastType::success : ToastType::failed);
}

// ---- Saved configurations

ImportGoogleSheetScreen::ImportGoogleSheetScreen(QWidget* parent)
    : QWidget(parent)
    , m_c(importer())
{
    setObjectName(QStringLiteral("importGoogleSheetScreen"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#importGoogleSheetScreen{background:%1;}").arg(tokens::css(tokens::kSurfaceMuted)));
    auto* layout = box::column(this, { 0, 0, 0, 0 }, 0);
    layout->addWidget(CustomAppBar::secondary(
        QStringLiteral("Upload from Sheet"), {}, [] { core::Navigator::instance().back(); }, true, this));
    // Holds whichever of two things is current: the holder with the scrolling list, or a temporary
    // widget named "sheetConfigsState" that rebuild() creates.
    m_stateArea = new QWidget(this);
    m_stateLayout = box::column(m_stateArea, { 0, 0, 0, 0 });
    layout->addWidget(m_stateArea, 1);

    // Wraps the refresher so that the whole list can be hidden and shown as one. rebuild() finds
    // this widget again as the parent of m_refresh, so the refresher has to stay its direct child.
    auto* holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("sheetConfigsHolder"));
    auto* hl = box::column(holder, { 0, 0, 0, 0 });
    useThinScrollBars(this);
    m_scroll = new QScrollArea(holder);
    m_scroll->setObjectName(QStringLiteral("sheetConfigsScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list = new QWidget;
    m_list->setObjectName(QStringLiteral("sheetConfigsList"));
    auto* listLayout = box::column(m_list, { 16, 16, 16, 16 }, 10);
    // This stretch must remain the last item of the list layout; rebuild() inserts the cards in
    // front of it, which keeps a short list at the top.
    listLayout->addStretch(1);
    m_scroll->setWidget(m_list);
    // The handlers below capture this pointer rather than the screen. Their work is started on the
    // controller's lifetime, so it isn't tied to the screen staying open.
    QPointer<BulkImportController> c = m_c;
    m_refresh = new AppSmartRefresh(
        m_scroll, m_c ? &m_c->configsRefresher : nullptr, true,
        [c] {
            if (c)
                c->lifetime().start(c->refreshGoogleSheetConfigs());
        },
        [c] {
            if (c)
                c->lifetime().start(c->loadMoreGoogleSheetConfigs());
        },
        nullptr, holder);
    m_refresh->setEndRoom(AppSmartRefresh::kFloatingButtonRoom);
    hl->addWidget(m_refresh);
    // Starts hidden and is shown by rebuild() once there are rows. Without a controller it stays
    // hidden.
    holder->hide();
    m_stateLayout->addWidget(holder);

    // Belongs to no layout, because it floats over the list; placeAddButton() sets its position,
    // and raise() keeps it above its siblings.
    m_add = new QPushButton(this);
    m_add->setObjectName(QStringLiteral("newSheetImportButton"));
    m_add->setFixedSize(56, 56);
    m_add->setCursor(Qt::PointingHandCursor);
    m_add->setStyleSheet(QStringLiteral("QPushButton{background:%1;border:none;border-radius:28px;}")
                             .arg(tokens::css(tokens::kAccentBlue)));
    auto* addLayout = box::row(m_add, { 0, 0, 0, 0 });
    addLayout->addWidget(new MaterialIcon(QStringLiteral("add"), 28, Qt::white, m_add), 0, Qt::AlignCenter);
    connect(m_add, &QPushButton::clicked, this, [c] {
        if (c)
            c->onTapImport(ImportContactType::sheet);
    });
    m_add->raise();
    // rebuild() uses m_c without a check, so neither the subscriptions nor the first build may be
    // reached without a controller.
    if (!m_c)
        return;
    // The handlers ignore the value they are given and let rebuild() read all three afresh, so the
    // order in which the controller changes them doesn't matter for the final picture.
    m_c->configs.state.isLoading.changes(m_lifetime, [this](const bool&) { rebuild(); });
    m_c->configs.state.rows.changes(m_lifetime, [this](const QList<GoogleSheetConfigModel>&) { rebuild(); });
    m_c->configs.state.error.changes(m_lifetime, [this](const QString&) { rebuild(); });
    // Draws what the controller already holds, as rows loaded before this screen opened may not
    // change again.
    rebuild();
}

// Reads the cards from the widget tree instead of a separate list. They come in creation order,
// which matches top to bottom because rebuild() creates them in row order.
QList<GoogleSheetConfigCard*> ImportGoogleSheetScreen::shownCards() const
{
    return m_list->findChildren<GoogleSheetConfigCard*>(Qt::FindDirectChildrenOnly);
}

// Shows the spinner, the failure, the empty text or the list, in that order of precedence. Earlier
// cards are left in the hidden list while a state is shown and are replaced when the list is next
// built.
void ImportGoogleSheetScreen::rebuild()
{
    QWidget* holder = m_refresh->parentWidget();
    // The state shown instead of the list: a spinner, or the empty text with "Reload".
    for (QWidget* w :
        m_stateArea->findChildren<QWidget*>(QStringLiteral("sheetConfigsState"), Qt::FindDirectChildrenOnly)) {
        // Detaching takes the widget out of the next findChildren() search at once, while the
        // deletion waits for the event loop. That matters when the rebuild was set off by the
        // Reload button inside this very widget, whose click handler is still running.
        w->hide();
        w->setParent(nullptr);
        w->deleteLater();
    }
    const bool loading = m_c->configs.state.isLoading.peek();
    const QList<GoogleSheetConfigModel>& configs = m_c->configs.state.rows.peek();
    // Loading wins over rows that are already there, so a refresh swaps the list for the spinner
    // until it ends.
    if (loading || configs.isEmpty()) {
        holder->hide();
        auto* state = new QWidget(m_stateArea);
        state->setObjectName(QStringLiteral("sheetConfigsState"));
        auto* col = new QVBoxLayout(state);
        col->addStretch(1);
        // Consulted only in this branch: an error that arrives while rows are still held leaves
        // the list on screen.
        const QString failed = m_c->configs.state.error.peek();
        if (loading) {
            col->addWidget(new CircularProgress(36, QColor::fromRgba(tokens::kAccentBlue), state), 0, Qt::AlignCenter);
        } else if (!failed.isEmpty()) {
            // A failed load says why with Retry, never that there are none.
            QPointer<BulkImportController> c = m_c;
            col->addWidget(compact_list::FailureLine::page(
                failed,
                [c] {
                    if (c)
                        c->lifetime().start(c->refreshGoogleSheetConfigs());
                },
                state));
        } else {
            auto* text = plain(QStringLiteral("No Google Sheet configurations found"),
                QStringLiteral("color:%1;font-size:14px;").arg(tokens::css(tokens::kTextCaptionSlate)), state,
                QStringLiteral("noSheetConfigs"));
            text->setAlignment(Qt::AlignCenter);
            col->addWidget(text);
            PrimaryButton::Options reload;
            reload.label = QStringLiteral("Reload");
            reload.width = 120;
            reload.height = 50;
            reload.backgroundColor = QColor::fromRgba(tokens::kAccentBlue);
            reload.spinnerColor = Qt::white;
            QPointer<BulkImportController> c = m_c;
            reload.onPressed = [c] {
                if (c)
                    c->lifetime().start(c->refreshGoogleSheetConfigs());
            };
            auto* button = new PrimaryButton(reload, state);
            button->setObjectName(QStringLiteral("reloadSheetConfigs"));
            col->addWidget(button, 0, Qt::AlignCenter);
        }
        col->addStretch(1);
        m_stateLayout->addWidget(state, 1);
        m_add->raise();
        return;
    }
    auto* listLayout = static_cast<QVBoxLayout*>(m_list->layout());
    // shownCards() returns a list of its own, so detaching the cards inside the loop doesn't
    // disturb the iteration. Detached cards no longer count as shown, even before they are
    // deleted.
    for (GoogleSheetConfigCard* card : shownCards()) {
        listLayout->removeWidget(card);
        card->hide();
        card->setParent(nullptr);
        card->deleteLater();
    }
    for (qsizetype i = 0; i < configs.size(); ++i) {
        auto* card = new GoogleSheetConfigCard(configs.at(i), m_list);
        // With three configurations the cards go in at 0, 1 and 2, and the closing stretch moves
        // on to index 3.
        listLayout->insertWidget(int(i), card);
    }
    holder->show();
    m_add->raise();
}

void ImportGoogleSheetScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeAddButton();
}

// Puts the button 16 pixels from the right and bottom edges. On a 360 by 640 screen the 56 pixel
// button lands at x = 360 - 56 - 16 = 288 and y = 568. No layout does this, so it has to be
// repeated on each resize.
void ImportGoogleSheetScreen::placeAddButton()
{
    m_add->move(width() - m_add->width() - 16, height() - m_add->height() - 16);
    m_add->raise();
}
