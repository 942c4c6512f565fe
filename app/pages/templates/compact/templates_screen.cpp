/*
 * Builds the compact page that lists templates as cards and lets the user search, select, delete
 * and add them. The controller holds the rows, selection, loading flag and error; the widgets only
 * show them. Taps and menu choices change the controller or navigate, a change in the watched
 * state queues a sync, and the sync makes a new app bar and new cards from the current values.
 * Bulk deletion and the new-template sheet run as coroutines that wait for the user's answer. The
 * page can be built without a controller, but then it stays bare.
 */
#include "pages/templates/compact/templates_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_list_footer/app_list_footer.h"
#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/base_extenstions/app_html_view.h"
#include "common_widgets/common_pop_menu/common_pop_menu.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/empty_state/empty_state_widget.h"
#include "common_widgets/icons/icon_button.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/list_count/showing_list_count.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/shimmers/team_list_shimmer.h"
#include "controller/templates/template_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/shared/records/compact_record_parts.h"
#include "pages/shared/lists/compact_list_screen_parts.h"
#include "pages/templates/compact/template_sheets.h"
#include "utils/methods.h"
#include "utils/svg_gen_image.h"
#include "utils/toast.h"
#include "utils/design_tokens.h"
#include "utils/queue_once.h"

#include <QCheckBox>
#include <QCoreApplication>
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

// A 22 px glyph in a 40 px square. The parent may be left out, as for the app bar action, which is
// handed over through the bar's options.
QToolButton* tplIconButton(const QString& icon, const QString& name, QRgb color, QWidget* parent = nullptr)
{
    QToolButton* b = iconToolButton(icon, 22, QColor::fromRgba(color), QSize(40, 40), parent);
    b->setObjectName(name);
    return b;
}

// The update date wins over the creation date, and an empty string counts as missing: updatedOn ""
// with a createdOn set gives "Created ...". With neither, the result is empty and the card's date
// label stays blank.
QString tplCardDate(const Template& t)
{
    if (t.updatedOn && !t.updatedOn->isEmpty())
        return QStringLiteral("Updated ") + formatDate(*t.updatedOn);
    if (t.createdOn && !t.createdOn->isEmpty())
        return QStringLiteral("Created ") + formatDate(*t.createdOn);
    return QString();
}

// One template: type chip and trailing control, the name, one line of its
// subject or content, the status and active chips and the date. A tap
// outside the trailing control selects in selection mode, opens the preview
// otherwise.
class TemplateCompactCard : public QWidget {
public:
    // A card is a snapshot of its template and does not listen to the controller. Changed rows or
    // selection show up because sync() builds new cards.
    TemplateCompactCard(const Template& t, bool selecting, bool selected, QPointer<TemplateController> c)
        : m_id(t.id)
        , m_selecting(selecting)
        , m_c(std::move(c))
    {
        setObjectName(QStringLiteral("templateCard"));
        setProperty("templateId", t.id);
        setCursor(Qt::PointingHandCursor);
        auto* v = box::column(this, { 12, 10, 8, 12 }, 6);
        auto* top = new QHBoxLayout;
        // The type is compared without regard to case, and whatever is not WHATSAPP gets the Email
        // chip.
        const bool whatsapp = t.templateType.toUpper() == u"WHATSAPP";
        auto* chip = new QWidget(this);
        chip->setObjectName(QStringLiteral("tplCardTypeChip"));
        chip->setProperty("label", whatsapp ? QStringLiteral("WhatsApp") : QStringLiteral("Email"));
        chip->setAttribute(Qt::WA_StyledBackground);
        // The rule is bound to the chip's object name because a bare style would also pass down to
        // the icon and label inside it.
        chip->setStyleSheet(QStringLiteral("#tplCardTypeChip{background:%1;border-radius:10px;}")
                                .arg(tokens::css(tokens::kIconTileBlue)));
        auto* chipRow = box::row(chip, { 8, 3, 8, 3 }, 4);
        chipRow->addWidget(whatsapp
                ? SvgGenImage(QStringLiteral(":/assets/svg/whatsapp.svg")).svg(std::nullopt, 14, 14, chip)
                : SvgGenImage(QStringLiteral(":/assets/svg/email.svg"))
                      .svg(QColor::fromRgba(tokens::kBrandBlue), 16, 16, chip));
        chipRow->addWidget(profile::label(
            whatsapp ? QStringLiteral("WhatsApp") : QStringLiteral("Email"), 12, 600, tokens::kBrandBlue, chip));
        top->addWidget(chip);
        top->addStretch(1);
        if (selecting) {
            auto* box = new QCheckBox(this);
            box->setObjectName(QStringLiteral("tplCardCheck"));
            // The initial tick is set before toggled is connected. The other way round, building a
            // card that is already selected would emit toggled and flip its selection in the
            // controller.
            box->setChecked(selected);
            const qint64 id = t.id;
            QPointer<TemplateController> ctrl = m_c;
            connect(box, &QCheckBox::toggled, this, [ctrl, id](bool) {
                if (ctrl)
                    ctrl->toggleTemplateSelection(id);
            });
            m_trailing = box;
        } else {
            // The menu entry outlives the constructor, while t refers to an element of a list
            // local to sync(). Edit therefore works on its own copy, which is the template as it
            // was when the card was built.
            const Template copy = t;
            QPointer<TemplateController> ctrl = m_c;
            const qint64 id = t.id;
            auto* more = new CommonPopMenu({ { QStringLiteral("View"), QStringLiteral("visibility"), std::nullopt,
                                                 [id] {
                                                     core::Navigator::instance().to(QStringLiteral("/template-preview"),
                                                         QVariantMap { { QStringLiteral("id"), id } });
                                                 } },
                                               { QStringLiteral("Edit"), QStringLiteral("edit"), std::nullopt,
                                                   [ctrl, copy] {
                                                       if (ctrl)
                                                           ctrl->editTemplate(copy);
                                                   } } },
                this);
            more->setObjectName(QStringLiteral("tplCardMore"));
            m_trailing = more;
        }
        top->addWidget(m_trailing);
        v->addLayout(top);
        QLabel* name = profile::label(t.templateName.isEmpty() ? QStringLiteral("Untitled Template") : t.templateName,
            14, 700, tokens::kTextOnSurface, this);
        name->setObjectName(QStringLiteral("tplCardName"));
        profile::elide(name);
        v->addWidget(name);
        // A non-empty subject wins over the content preview. When both are empty no line is added
        // and the card is simply shorter.
        const bool hasSubject = t.templateSubject && !t.templateSubject->isEmpty();
        const QString preview = t.contentPreview();
        if (hasSubject || !preview.isEmpty()) {
            AppHtmlViewOptions o;
            o.maxLines = 1;
            o.overflow = TextOverflow::ellipsis;
            o.textColor = QColor::fromRgba(tokens::kSecondaryGrey);
            auto* line = new AppHtmlView(hasSubject ? *t.templateSubject : preview, o, this);
            line->setObjectName(QStringLiteral("tplCardLine"));
            // Lets a click on this line fall through to the card, whose mouseReleaseEvent decides
            // what a tap does.
            line->setAttribute(Qt::WA_TransparentForMouseEvents);
            v->addWidget(line);
        }
        auto* bottom = new QHBoxLayout;
        bottom->setSpacing(6);
        // The status text is only recased for display, so "APPROVED" reads "Approved"; the colour
        // is chosen from the raw status.
        bottom->addWidget(template_compact::filledChip(template_compact::capitalised(t.templateStatus),
            template_compact::statusColor(t.templateStatus), QStringLiteral("tplStatusChip"), this));
        bottom->addWidget(template_compact::outlinedChip(
            t.isActive ? QStringLiteral("Active") : QStringLiteral("Inactive"), QStringLiteral("tplActiveChip"), this));
        bottom->addStretch(1);
        QLabel* date = profile::label(tplCardDate(t), 11, 400, tokens::kSecondaryGrey, this);
        date->setObjectName(QStringLiteral("tplCardDate"));
        // Beside a long status it breaks after "Updated" rather than squeeze the chips.
        date->setWordWrap(true);
        // An explicit minimum replaces the label's own minimum size hint, which lets the row
        // narrow the date far enough for the wrap to happen.
        date->setMinimumWidth(1);
        date->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        bottom->addWidget(date);
        v->addLayout(bottom);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        dt::paintBox(p, QRectF(rect()), 10, Qt::white, QColor::fromRgba(tokens::kBorderGrey), 1);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Qt sends the release to the widget that was pressed, even if the pointer has left it.
        // Checking the position lets the user cancel a tap by dragging off the card.
        if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
            return;
        // The trailing control is a direct child of the card, although it sits in a nested layout,
        // so its geometry and the event position share the same coordinates.
        if (m_trailing && m_trailing->geometry().contains(event->position().toPoint()))
            return;
        // The tap changes the controller's selection, not the check box. The box gets its new tick
        // when the cards are rebuilt; ticking it here as well would toggle the id twice.
        if (m_selecting) {
            if (m_c)
                m_c->toggleTemplateSelection(m_id);
            return;
        }
        // The id is copied because the card may be gone when the timer fires. The application
        // object is the timer's context, so the navigation still takes place in that case.
        const qint64 id = m_id;
        // After the click: the route change deletes this card's page later.
        QTimer::singleShot(0, QCoreApplication::instance(), [id] {
            core::Navigator::instance().to(
                QStringLiteral("/template-preview"), QVariantMap { { QStringLiteral("id"), id } });
        });
    }

private:
    qint64 m_id;
    bool m_selecting;
    QPointer<TemplateController> m_c;
    // The check box in selection mode, the View/Edit menu otherwise. Its area is left out of the
    // card's own tap handling.
    QWidget* m_trailing = nullptr;
};

// Used for the dialog's first text and for its updates, so both stay worded alike: 3 gives "...
// delete 3 template(s)?".
QString tplDeleteQuestion(qsizetype n)
{
    return QStringLiteral("Are you sure you want to delete ") + QString::number(n) + QStringLiteral(" template(s)?");
}

// Asks for confirmation, then deletes the selected rows and reports the outcome. The controller is
// held by QPointer and checked again after each wait, since it may be destroyed while the dialog
// is open or the deletion is running.
QCoro::Task<> tplBulkDelete(QPointer<TemplateController> c)
{
    if (!c)
        co_return;
    auto* dialog = new DtConfirmDialog({ QStringLiteral("Delete Templates"),
        tplDeleteQuestion(c->templates.state.selectedIds.peek().size()), QStringLiteral("Delete") });
    dialog->setObjectName(QStringLiteral("tplDeleteDialog"));
    QPointer<DtConfirmDialog> guard(dialog);
    // Keeps the number in the question in step with the selection while the dialog is open. The
    // subscription is tied to the dialog's lifetime, and the guard covers a dialog that is already
    // gone.
    c->templates.state.selectedIds.changes(core::lifetimeOf(dialog), [guard](const QList<qint64>& ids) {
        if (guard)
            guard->setMessage(tplDeleteQuestion(ids.size()));
    });
    DtOverlayRoute* route = DtConfirmDialog::open(dialog);
    if (!route)
        co_return;
    const std::optional<QVariant> result = co_await route->result();
    // A dialog closed without an answer and an answer of false both end here, with nothing
    // deleted.
    if (!c || !result || !result->toBool())
        co_return;
    // The ids are read now, not before the dialog opened, so what is deleted matches the count
    // last shown in the question.
    const BulkOutcome outcome = co_await c->deleteRows(c->templates.state.selectedIds.peek());
    if (c)
        bulk::tell(outcome, TemplateController::deleteTexts());
}

// Waits for the type sheet. Closing it without a choice yields no value, and then no form opens.
QCoro::Task<> tplStartNew()
{
    const std::optional<QVariantMap> chosen = co_await TemplateTypeBottomSheet::show();
    if (chosen)
        template_compact::startNewTemplate(*chosen);
}

} // namespace

struct TemplatesScreen::Private {
    QPointer<TemplateController> c;
    QWidget* q = nullptr;
    QWidget* barHolder = nullptr;
    QVBoxLayout* barLayout = nullptr;
    // The bar now on show, either the normal or the selection one; each sync() replaces it.
    QWidget* bar = nullptr;
    QScrollArea* scroll = nullptr;
    AppSmartRefresh* smart = nullptr;
    QWidget* column = nullptr;
    QVBoxLayout* columnLayout = nullptr;
    compact_list::SelectionBar* selectionBand = nullptr;
    // Null when the page has no controller, so code that uses it must first make sure there is
    // one.
    InlineSearchBar* search = nullptr;
    CommonListCountSortWidget* count = nullptr;
    QWidget* area = nullptr;
    QVBoxLayout* areaLayout = nullptr;
    QToolButton* fab = nullptr;
    // What the list area showed at the last sync: "shimmer", "cards", "failed" or "empty".
    QString state;
    bool queued = false;
    // The state listeners are registered on this, so they belong to the page and not to the longer
    // list of things the controller serves.
    core::Lifetime lifetime;

    explicit Private(QWidget* owner)
        : q(owner)
        , lifetime(owner)
    {
    }

    // State changes come here instead of calling sync() directly. A rebuild discards the bar and
    // cards, and one of them may be the sender of the click being handled. The flag marks a
    // pending rebuild, so that several changes in a row can share it.
    void queue()
    {
        queueOnce(queued, q, [this] { sync(); });
    }

    QWidget* normalBar()
    {
        QList<QWidget*> actions;
        // The selection button is offered only when rows are loaded, as an empty list has nothing
        // to select.
        if (c && !c->templates.state.rows.peek().isEmpty()) {
            QToolButton* select
                = tplIconButton(QStringLiteral("checklist"), QStringLiteral("tplSelectMode"), tokens::kTextStandard);
            QPointer<TemplateController> ctrl = c;
            QObject::connect(select, &QToolButton::clicked, select, [ctrl] {
                if (ctrl)
                    ctrl->toggleSelectionMode();
            });
            actions.append(select);
        }
        CustomAppBar::Options o;
        o.title = QStringLiteral("Templates");
        o.centerTitle = true;
        o.showBackButton = true;
        o.actions = actions;
        QPointer<TemplateController> ctrl = c;
        // The search text and its open state live in the controller, not in this page, so they are
        // dealt with here before leaving. Navigation goes ahead even if the controller is gone.
        o.onBackPressed = [ctrl] {
            if (ctrl) {
                ctrl->clearSearch();
                ctrl->toggleSearch();
            }
            core::Navigator::instance().back();
        };
        auto* bar = new CustomAppBar(o);
        bar->setObjectName(QStringLiteral("tplAppBar"));
        return bar;
    }

    QWidget* selectionBar()
    {
        auto* bar = new QWidget;
        bar->setObjectName(QStringLiteral("tplSelectionAppBar"));
        bar->setFixedHeight(56);
        dtFillBackground(bar, Qt::white);
        auto* row = box::row(bar, { 4, 0, 8, 0 });
        QToolButton* close
            = tplIconButton(QStringLiteral("close"), QStringLiteral("tplSelectionClose"), tokens::kTextStandard, bar);
        QPointer<TemplateController> ctrl = c;
        QObject::connect(close, &QToolButton::clicked, close, [ctrl] {
            if (ctrl)
                ctrl->clearSelection();
        });
        row->addWidget(close);
        const qsizetype n = c ? c->templates.state.selectedIds.peek().size() : 0;
        const qsizetype loaded = c ? c->templates.state.rows.peek().size() : 0;
        QLabel* title
            = profile::label(QString::number(n) + QStringLiteral(" selected"), 16, 600, tokens::kTextOnSurface, bar);
        title->setObjectName(QStringLiteral("tplSelectionTitle"));
        title->setAlignment(Qt::AlignCenter);
        row->addWidget(title, 1);
        auto* all = new QPushButton(bar);
        all->setObjectName(QStringLiteral("tplSelectAll"));
        all->setAccessibleName(QStringLiteral("Select All"));
        all->setFlat(true);
        all->setCursor(Qt::PointingHandCursor);
        all->setFixedHeight(40);
        all->setMinimumWidth(110);
        all->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
        // Compares with the loaded rows, not the total: 20 selected of 20 loaded is ticked even if
        // 50 exist. The test for loaded > 0 keeps an empty list, where 0 equals 0, from looking
        // fully selected.
        const bool everything = loaded > 0 && n == loaded;
        all->setProperty("ticked", everything);
        auto* allRow = box::row(all, { 4, 0, 4, 0 }, 4);
        allRow->addWidget(
            new MaterialIcon(everything ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"), 20,
                QColor::fromRgba(tokens::kBrandBlue), all));
        allRow->addWidget(profile::label(QStringLiteral("Select All"), 14, 600, tokens::kBrandBlue, all));
        // The icon and label cover the button and would take its clicks. This must run after both
        // have been added, as it reaches only children that exist by then.
        for (QWidget* child : all->findChildren<QWidget*>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        QObject::connect(all, &QPushButton::clicked, all, [ctrl] {
            if (!ctrl)
                return;
            // The numbers are read again at the click rather than taken from when the bar was
            // built. If all loaded rows are selected, only the ids are emptied and this code
            // leaves the selection mode alone; otherwise everything loaded gets selected.
            const qsizetype count = ctrl->templates.state.rows.peek().size();
            if (count > 0 && ctrl->templates.state.selectedIds.peek().size() == count)
                ctrl->templates.state.selectedIds.clear();
            else
                ctrl->selectAllTemplates();
        });
        row->addWidget(all);
        return bar;
    }

    // Redraws the page from the controller's current values. It can run at any time and any number
    // of times, because it replaces the bar and the list area instead of adding to them.
    void sync()
    {
        // Covers a page built without a controller and a controller destroyed while a rebuild was
        // pending. The search row used below exists only if there was a controller.
        if (!c)
            return;
        const bool selecting = c->templates.state.selectionMode.peek();
        const bool loading = c->templates.state.isLoading.peek();
        const QList<Template> rows = c->templates.state.rows.peek();
        // The bar.
        if (bar) {
            // The old bar may hold the button whose click led here, so it is deleted later, from
            // the event loop. Hiding it at once keeps two bars from showing together until then.
            bar->hide();
            bar->deleteLater();
        }
        bar = selecting ? selectionBar() : normalBar();
        barLayout->addWidget(bar);
        // The selection band or the search row.
        selectionBand->setVisible(selecting);
        const qsizetype n = c->templates.state.selectedIds.peek().size();
        selectionBand->setCount(n);
        search->setVisible(!selecting);
        count->setVisible(!loading && !rows.isEmpty());
        smart->setEnablePullUp(c->templates.state.hasMore.peek());
        // No adding while a load runs or while the user is selecting.
        fab->setVisible(!loading && !selecting);
        // The list area.
        compact_record::clear(areaLayout);
        // A failed load says why with a Retry, over the cards it keeps or in
        // their place, never as "No templates found".
        const QString error = c->templates.state.error.peek();
        // An error is held back while loading, so the line disappears during a retry once the page
        // is redrawn. Retry runs on the controller's lifetime, as the load fills the controller's
        // state.
        if (!loading && !error.isEmpty()) {
            QPointer<TemplateController> ctrl = c;
            const compact_list::FailureLine failure = compact_list::FailureLine::make(nullptr, [ctrl] {
                if (ctrl)
                    ctrl->lifetime().start(ctrl->fetchTemplates());
            });
            failure.show(error, false);
            areaLayout->addWidget(failure.box);
        }
        // The order of these cases matters. Loading with no rows shows the shimmer, but a refresh
        // with 10 rows keeps its cards. A failure with rows shows the line above the cards. A
        // failure without rows adds nothing more, since the line is already in place, and only a
        // clean load with no rows says "No templates found".
        if (loading && rows.isEmpty()) {
            state = QStringLiteral("shimmer");
            areaLayout->addWidget(new TeamListShimmer(8));
        } else if (!rows.isEmpty()) {
            state = QStringLiteral("cards");
            const QList<qint64> chosen = c->templates.state.selectedIds.peek();
            for (const Template& t : rows)
                areaLayout->addWidget(new TemplateCompactCard(t, selecting, chosen.contains(t.id), c));
        } else if (!error.isEmpty()) {
            state = QStringLiteral("failed");
        } else {
            state = QStringLiteral("empty");
            EmptyStateWidget::Options o;
            o.imagePath = QStringLiteral(":/assets/svg/template_more.svg");
            o.isPrimaryBtnShow = false;
            o.isSecondaryBtnShow = false;
            auto* empty = new EmptyStateWidget(QStringLiteral("No templates found"), o);
            empty->setObjectName(QStringLiteral("tplEmpty"));
            empty->setMinimumHeight(420);
            areaLayout->addWidget(empty);
        }
        placeFab();
    }

    // The button floats outside the layouts, so it is placed by hand, 16 px from the right and
    // bottom edges. For a 56 px button on a 400 by 800 page that is x = 328, y = 728. Raising it
    // keeps it above the list, its sibling.
    void placeFab()
    {
        fab->move(q->width() - fab->width() - 16, q->height() - fab->height() - 16);
        fab->raise();
    }
};

TemplatesScreen::TemplatesScreen(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(this))
{
    // May be null. The pointers passed on below are then null too, and the handlers check for it.
    d->c = core::find<TemplateController>();
    TemplateController* c = d->c;
    QVBoxLayout* v = compact_screen::screenColumn(
        this, QStringLiteral("templatesScreen"), QColor::fromRgba(tokens::kSurfaceMuted));
    d->barHolder = new QWidget(this);
    d->barLayout = box::column(d->barHolder, { 0, 0, 0, 0 });
    v->addWidget(d->barHolder);

    d->column = new QWidget;
    d->columnLayout = box::column(d->column, { 0, 0, 0, 0 }, 0);
    d->scroll = clearScrollOf(d->column);
    d->scroll->setObjectName(QStringLiteral("tplListScroll"));
    QPointer<TemplateController> ctrl(c);
    d->smart = new AppSmartRefresh(
        d->scroll, c ? &c->refreshController : nullptr, true,
        [ctrl] {
            if (ctrl)
                ctrl->lifetime().start(ctrl->onRefresh());
        },
        [ctrl] {
            if (ctrl)
                ctrl->lifetime().start(ctrl->onLoading());
        },
        new AppListFooter, this);
    // Leaves free space after the last card so that the floating button does not cover it at the
    // end of the scroll.
    d->smart->setEndRoom(AppSmartRefresh::kFloatingButtonRoom);
    v->addWidget(d->smart, 1);

    // The band sits in the scrolled column and moves with the cards, while the app bar stays fixed
    // above the scroll area.
    d->selectionBand = new compact_list::SelectionBar(false, d->column);
    d->selectionBand->setObjectName(QStringLiteral("tplSelectionBand"));
    d->selectionBand->setTexts(
        { [](qsizetype n) -> QString { return QString::number(n) + QStringLiteral(" template(s) selected"); },
            [](qsizetype) -> QString { return QStringLiteral("Delete"); } });
    d->selectionBand->count->setObjectName(QStringLiteral("tplSelectionText"));
    d->selectionBand->deleteButton->setObjectName(QStringLiteral("tplSelectionDelete"));
    d->selectionBand->cancelButton->setObjectName(QStringLiteral("tplSelectionCancel"));
    d->columnLayout->addWidget(d->selectionBand);

    InlineSearchBar::Options so;
    so.controller = c ? &c->searchController : nullptr;
    so.onChanged = [ctrl](const QString& text) {
        if (ctrl)
            ctrl->onSearchChanged(text);
    };
    so.hintText = QStringLiteral("Search");
    // The search row edits the text object owned by the controller, so it is built only when there
    // is one.
    if (so.controller) {
        d->search = new InlineSearchBar(so, d->column);
        d->search->setObjectName(QStringLiteral("tplSearch"));
        d->search->setContentsMargins(16, 12, 16, 4);
        d->columnLayout->addWidget(d->search);
    } else {
        d->search = nullptr;
    }
    d->count = new CommonListCountSortWidget(
        [ctrl] { return ctrl ? QString::number(ctrl->templates.state.total.value()) : QStringLiteral("0"); },
        QStringLiteral("Templates"), true, false, d->column);
    d->count->setObjectName(QStringLiteral("tplCount"));
    // In line with the cards under it.
    d->count->setContentsMargins(16, 0, 16, 0);
    d->columnLayout->addWidget(d->count);
    d->area = new QWidget(d->column);
    d->areaLayout = box::column(d->area, { 16, 4, 16, 12 }, 10);
    d->columnLayout->addWidget(d->area);
    // Takes up the spare height, so a short list stays at the top instead of spreading out.
    d->columnLayout->addStretch(1);

    d->fab = centredGlyphButton(
        QSize(56, 56),
        [](QWidget* on) -> QWidget* { return new MaterialIcon(QStringLiteral("add"), 28, Qt::white, on); }, this);
    d->fab->setObjectName(QStringLiteral("tplAdd"));
    d->fab->setStyleSheet(QStringLiteral("QToolButton{background:%1;border:none;border-radius:28px;}")
                              .arg(tokens::css(tokens::kBrandBlue)));
    connect(d->fab, &QToolButton::clicked, this, [this] { core::lifetimeOf(this).start(tplStartNew()); });

    // Without a controller there is nothing to listen to or draw: no app bar or cards are made,
    // and the state reads "empty". The add button is already connected at this point.
    if (!c) {
        d->state = QStringLiteral("empty");
        return;
    }
    connect(d->selectionBand->cancelButton, &QPushButton::clicked, this, [ctrl] {
        if (ctrl)
            ctrl->clearSelection();
    });
    connect(d->selectionBand->deleteButton, &QPushButton::clicked, this,
        [this, ctrl] { core::lifetimeOf(this).start(tplBulkDelete(ctrl)); });
    // The listeners keep this raw pointer, so they are registered on the lifetime held inside the
    // same object and must not be moved to one that outlasts it.
    Private* p = d.get();
    // Takes its argument as auto because the watched values have different types; the value is
    // ignored, as sync() reads them all afresh.
    const auto queue = [p](const auto&) { p->queue(); };
    core::onAnyChange(d->lifetime, queue, c->templates.state.rows, c->templates.state.isLoading,
        c->templates.state.selectionMode, c->templates.state.selectedIds, c->templates.state.hasMore);
    // The first view is drawn directly, from whatever the controller already holds, without
    // waiting for a change.
    d->sync();
}

// Defined here, where Private is a complete type, because the unique_ptr needs that to delete it.
TemplatesScreen::~TemplatesScreen() = default;

// The layouts follow a new size by themselves, but the floating button has to be moved.
void TemplatesScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    d->placeFab();
}

// Reflects the last redraw, so it can lag behind the controller while a queued sync is pending.
QString TemplatesScreen::listState() const
{
    return d->state;
}
