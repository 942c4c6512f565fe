/*
 * Lays out an option list page once in the constructor, then lets rebuild turn the controller's
 * state into what is visible: skeleton, spinner, rows, empty text or load failure. Rows are made
 * afresh on each rebuild, so they must hold nothing that has to survive it. Their buttons go
 * through the page: setting a default calls its controller directly, editing opens the dialog, and
 * deleting asks first and then syncs.
 */
#include "pages/customization/sub_category_page_desktop.h"

#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop_base/dt_icon_button.h"
#include "common_widgets/desktop/dt_page_card.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop/dt_scrolling_page.h"
#include "common_widgets/desktop/dt_search_bar.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/progress/circular_progress.h"
#include "controller/sub_category_controller.h"
#include "core/service_locator.h"
#include "models/customization/customization_list.h"
#include "pages/customization/option_drag_list.h"
#include "pages/customization/sub_category_item_add_desktop.h"
#include "pages/shell/desktop_nav_controller.h"
#include "utils/design_tokens.h"
#include "utils/plain_text.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QLabel* pill(const QString& text, tokens::Colour colour, QWidget* parent)
{
    return option_list::markPill(text, colour, 9, 0.12, parent);
}

} // namespace

namespace {

// One option's row: drag handle, coloured label, marks and hover buttons. The page comes as an
// argument of its own because rebuild makes the row without a parent and then hands it to the drag
// list.
class OptionRow : public QWidget {
public:
    OptionRow(int index, CustomizationSubCategory sub, const DropdownOptionModel& o, SubCategoryPageDesktop* page,
        QWidget* parent)
        : QWidget(parent)
        , m_option(o)
    {
        OptionDragList::nameRow(this, o.label);
        setAttribute(Qt::WA_Hover);
        setFixedHeight(52);
        setAutoFillBackground(false);
        auto* line = box::row(this, { 12, 0, 12, 0 }, 10);
        auto* handle = new MaterialIcon(QStringLiteral("drag_indicator"), 20, dt::c(tokens::kDisabledText), this);
        handle->setObjectName(QStringLiteral("dragHandle"));
        handle->setCursor(Qt::OpenHandCursor);
        m_handle = handle;
        line->addWidget(handle);
        const QColor colour = option_list::labelColour(o, dt::c(tokens::kTextOnSurface));
        auto* label = dt::label(o.label, 14, 600, tokens::kTextOnSurface, this);
        // name() yields #rrggbb, so an alpha in the option's colour is dropped and the text is
        // opaque.
        label->setStyleSheet(QStringLiteral("color:%1;").arg(colour.name()));
        // Ignored across, so a long label cannot widen the row: it takes the space that is left,
        // down to 40 px, and the tooltip carries the full text.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        label->setMinimumWidth(40);
        label->setToolTip(plainToolTip(o.label));
        line->addWidget(label, 1);
        // A flag that is not set counts as false, here and for the restricted mark.
        if (o.isDefault.value_or(false))
            line->addWidget(pill(QStringLiteral("Default"), tokens::kOptionDefaultPill, this));
        const bool restricted = o.isRestricted.value_or(false);
        if (restricted)
            line->addWidget(pill(option_list::restrictedMark(sub, o), tokens::kOptionRestrictedPill, this));
        line->addStretch(0);
        m_actions = new QWidget(this);
        auto* actions = box::row(m_actions, { 0, 0, 0, 0 }, 4);
        QPointer<SubCategoryPageDesktop> guard(page);
        // Copied, because o refers to an element of the controller's filtered list, which can
        // change while the row still exists. The lambdas keep copies of their own.
        const DropdownOptionModel option = o;
        // A restricted option gets no buttons: m_actions stays empty and hovering changes just the
        // background. The star is also left out for the option that already is the default.
        if (!restricted) {
            if (!o.isDefault.value_or(false)) {
                auto* star = new DtIconButton(
                    QStringLiteral("star_outline"), 18, dt::c(tokens::kBrandBlue),
                    [guard, option] {
                        if (guard && guard->controller())
                            guard->controller()->setDefaultItem(option.id);
                    },
                    m_actions);
                star->setToolTip(QStringLiteral("Set as default"));
                actions->addWidget(star);
            }
            auto* edit = new DtIconButton(
                QStringLiteral("edit"), 18, dt::c(tokens::kBrandBlue),
                [guard, option] {
                    if (guard)
                        guard->openAddDialog(&option);
                },
                m_actions);
            edit->setToolTip(QStringLiteral("Edit"));
            actions->addWidget(edit);
            auto* bin = new DtIconButton(
                QStringLiteral("delete_outline"), 18, dt::c(tokens::kDangerRed),
                [guard, option] {
                    if (guard)
                        guard->confirmDelete(option);
                },
                m_actions);
            bin->setToolTip(QStringLiteral("Delete"));
            actions->addWidget(bin);
        }
        // A hidden widget takes no room in a Qt layout, so the label has the extra width until the
        // pointer enters and the buttons appear.
        m_actions->setVisible(false);
        line->addWidget(m_actions);
        m_first = index == 0;
    }

    QWidget* handle() const { return m_handle; }

protected:
    // Qt sends a parent no leave event when the pointer moves onto its child, so the buttons stay
    // visible while the pointer is over them.
    void enterEvent(QEnterEvent*) override
    {
        m_hovered = true;
        m_actions->setVisible(true);
        update();
    }
    void leaveEvent(QEvent*) override
    {
        m_hovered = false;
        m_actions->setVisible(false);
        update();
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (m_hovered)
            p.fillRect(rect().adjusted(0, 0, 0, 0), dt::c(tokens::kSurfaceMuted));
        // The separator is the top pixel line of a row and the first row skips it, so 3 rows get 2
        // lines. It is painted after the hover fill, which would otherwise cover it.
        if (!m_first)
            p.fillRect(QRect(0, 0, width(), 1), dt::c(tokens::kBorderGrey));
    }

private:
    DropdownOptionModel m_option;
    QWidget* m_handle = nullptr;
    QWidget* m_actions = nullptr;
    bool m_hovered = false;
    bool m_first = false;
};

} // namespace

SubCategoryPageDesktop::SubCategoryPageDesktop(
    CustomizationSubCategory list, CustomizationCategory section, QWidget* parent)
    : OptionListPage(list, section, parent)
{
    setObjectName(QStringLiteral("subCategoryPageDesktop"));

    QWidget* content = dtScrollingPage(this);
    auto* column = box::column(content, { 24, 16, 24, 24 }, 16);

    // The breadcrumb: back to the customization home. Its link is the only
    // way back the page draws: the top bar's arrow stands just above it.
    auto* crumb = new QHBoxLayout;
    crumb->setSpacing(8);
    // The navigator is looked up at the click, not when the page is built; if none is registered,
    // the link does nothing.
    const auto back = [] {
        if (auto* nav = core::find<DesktopNavController>())
            nav->pop();
    };
    auto* home = new CustomTextButton(QStringLiteral("Customization"), back, content);
    crumb->addWidget(home);
    crumb->addWidget(dt::label(QStringLiteral("/"), 14, 400, tokens::kDisabledText, content));
    crumb->addWidget(dt::label(customization::title(list), 14, 700, tokens::kShellTitleText, content));
    crumb->addStretch(1);
    column->addLayout(crumb);

    m_skeleton = new CircularProgress(36, dt::c(tokens::kBrandBlue), content);
    m_skeleton->setObjectName(QStringLiteral("optionsLoading"));
    column->addWidget(m_skeleton, 0, Qt::AlignHCenter);

    m_panel = new DtPageCard(content);
    column->addWidget(m_panel);
    column->addStretch(1);
    auto* inner = box::column(m_panel, { 20, 20, 20, 20 }, 14);
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(dt::label(customization::title(list), 20, 700, tokens::kShellTitleText, m_panel));
    titles->addWidget(dt::label(customization::description(list), 14, 400, tokens::kTextCaptionSlate, m_panel));
    header->addLayout(titles, 1);
    QPointer<SubCategoryPageDesktop> self(this);
    // An import mapping list gets no add button. m_add then stays null, which rebuild has to
    // check.
    if (!customization::isImportMapping(list)) {
        m_add = new DtPrimaryButton(
            QStringLiteral("add"), QStringLiteral("Add New"),
            [self] {
                if (self)
                    self->openAddDialog(nullptr);
            },
            40, m_panel);
        m_add->setObjectName(QStringLiteral("addOption"));
        header->addWidget(m_add, 0, Qt::AlignTop);
    }
    inner->addLayout(header);
    // The search bar works on the controller's own text object, so the base class must have set
    // m_ctrl before this point.
    m_search
        = new DtSearchBar({ &m_ctrl->searchController, searchChanged(), QStringLiteral("Search…"), 40, 320 }, m_panel);
    inner->addWidget(m_search, 0, Qt::AlignLeft);
    m_spinner = new CircularProgress(24, dt::c(tokens::kBrandBlue), m_panel);
    inner->addWidget(m_spinner, 0, Qt::AlignHCenter);
    inner->addWidget(makeRows(m_panel));
    m_empty = dt::label(QString(), 14, 400, tokens::kTextCaptionSlate, m_panel);
    m_empty->setObjectName(QStringLiteral("optionsEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setMinimumHeight(80);
    m_empty->setWordWrap(true);
    inner->addWidget(m_empty);
    m_failure = DtLoadFailure::make(m_panel, DtLoadFailure::Kind::Page, [self] {
        if (self)
            self->reload();
    });
    m_failure.box->hide();
    inner->addWidget(m_failure.box);
    // Last, because rebuild uses the widgets above without null checks. The base constructor could
    // not trigger it either: a virtual call made there does not reach this override.
    start();
}

// Derives each widget's visibility anew from the controller. A first load with no items shows the
// skeleton alone; a reload with 5 items keeps the panel, shows the spinner and hides the rows
// until it ends.
void SubCategoryPageDesktop::rebuild()
{
    if (!m_ctrl)
        return;
    const bool loading = m_ctrl->isLoading.peek();
    // Looks at the unfiltered items, so a search without matches does not bring the skeleton back
    // during a reload.
    const bool none = m_ctrl->items.peek().isEmpty();
    m_skeleton->setVisible(loading && none);
    m_panel->setVisible(!(loading && none));
    m_spinner->setVisible(loading);
    const auto& shown = m_ctrl->filteredItems.peek();
    // The controller may hold a different list from this page's. Its options must not appear under
    // this title, so rows are made just when the types agree.
    const bool sameList = m_ctrl->type() == m_list;
    m_rows->setVisible(!loading && sameList && !shown.isEmpty());
    QList<QPair<QWidget*, QWidget*>> rows;
    if (sameList && !loading)
        for (int i = 0; i < shown.size(); ++i) {
            auto* row = new OptionRow(i, m_list, shown[i], this, nullptr);
            rows.append({ row, row->handle() });
        }
    // Called in every state: while loading or with another list held, the empty list replaces the
    // earlier rows.
    m_rows->setRows(rows);
    // A failed load is no empty list: its reason, with Refresh.
    const QString error = m_ctrl->loadError.peek();
    // The rows do not look at this flag, so options still held after a failed reload appear
    // together with the reason, while the empty text gives way to it.
    const bool failed = !loading && sameList && !error.isEmpty();
    m_failure.setText(QStringLiteral("The options could not be loaded: ") + error);
    m_failure.box->setVisible(failed);
    // Also covers a search that matches nothing, since shown is the filtered list.
    m_empty->setVisible(!loading && !failed && (shown.isEmpty() || !sameList));
    m_empty->setText(QStringLiteral("No ") + customization::title(m_list).toLower() + QStringLiteral(" yet."));
    if (m_add)
        m_add->setEnabled(m_ctrl->isReady());
}

QWidget* SubCategoryPageDesktop::action(QWidget* row, const QString& tooltip)
{
    // The tooltip is the search key, so callers must pass "Edit", "Delete" or "Set as default"
    // exactly as OptionRow sets them.
    return OptionDragList::buttonOf(row, tooltip);
}

// Null opens the form for a new option. Otherwise the option is copied at once, so the pointer
// need not outlive this call; the edit button passes the address of its lambda's copy.
void SubCategoryPageDesktop::openAddDialog(const DropdownOptionModel* option)
{
    SubCategoryItemAddDesktop::open(option ? std::optional<DropdownOptionModel>(*option) : std::nullopt);
}

void SubCategoryPageDesktop::confirmDelete(const DropdownOptionModel& option)
{
    DtConfirmDialog::Options o;
    o.title = QStringLiteral("Delete item");
    o.message = QStringLiteral("Delete \"%1\"? This cannot be undone.").arg(option.label);
    o.confirmLabel = QStringLiteral("Delete");
    QPointer<SubCategoryController> ctrl(m_ctrl);
    const qint64 id = option.id;
    // The coroutine frame holds the dialog options, the controller and the id, but not the page. A
    // yes given after the page has gone therefore still deletes, as long as the controller lives.
    auto run = [](DtConfirmDialog::Options o, QPointer<SubCategoryController> ctrl, qint64 id) -> QCoro::Task<> {
        const bool yes = co_await DtConfirmDialog::ask(std::move(o));
        if (!yes || !ctrl)
            co_return;
        // The deletion must come before the sync, so that the list being sent no longer has the
        // option.
        ctrl->deleteItem(id);
        co_await ctrl->syncImmediate();
    };
    QCoro::connect(run(std::move(o), ctrl, id), this, [] {});
}
