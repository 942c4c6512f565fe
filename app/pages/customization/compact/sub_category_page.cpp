/*
 * Shows one option list at phone width on top of OptionListPage, which supplies the controller,
 * the list type and the row list used here. The constructor lays out the widgets once; rebuild()
 * then picks which of them show, from the loading, error and item state, and makes a fresh card
 * for every shown option. Row buttons call the controller, except Edit, which opens
 * SubCategoryItemAdd, and Delete, which goes through remove() so that the row is blanked for 300
 * ms before the item is deleted.
 */
#include "pages/customization/compact/sub_category_page.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/desktop_base/dt_icon_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "common_widgets/tap_row/tap_row.h"
#include "controller/access/access_controller.h"
#include "controller/sub_category_controller.h"
#include "core/service_locator.h"
#include "models/customization/customization_list.h"
#include "pages/customization/option_drag_list.h"
#include "pages/customization/sub_category_item_add.h"
#include "pages/shared/lists/compact_list_screen_parts.h"
#include "utils/design_tokens.h"
#include "utils/toast.h"
#include "utils/plain_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLabel* badge(const QString& text, tokens::Colour colour, QWidget* parent)
{
    return option_list::markPill(text, colour, 8, 0.1, parent);
}

class Card : public QWidget {
public:
    Card(bool raised, QWidget* parent)
        : QWidget(parent)
        , m_raised(raised)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The box stops 4 pixels short at the top and bottom: a card 60 high paints a box of 52,
        // and the rest shows as the gap between rows.
        const QRectF box = QRectF(rect()).adjusted(0, 4, 0, -4);
        dt::paintBox(p, box, 10, Qt::white, dt::c(m_raised ? tokens::kBrandBlueTint : tokens::kBorderGrey));
    }

private:
    bool m_raised;
};

class RoundAdd : public TapRow {
public:
    RoundAdd(std::function<void()> onTap, QWidget* parent)
        : TapRow(std::move(onTap), parent)
    {
        setFixedSize(56, 56);
        setObjectName(QStringLiteral("addOptionFab"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(dt::c(tokens::kBrandBlue));
        p.drawEllipse(rect());
        icons::paint(p, QRectF(rect()).adjusted(16, 16, -16, -16), QStringLiteral("add"), Qt::white);
    }
};

} // namespace

SubCategoryPage::SubCategoryPage(CustomizationSubCategory list, CustomizationCategory section, QWidget* parent)
    : OptionListPage(list, section, parent)
{
    setObjectName(QStringLiteral("subCategoryPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#subCategoryPage{background:white;}"));
    // Makes sure an AccessController exists, since rebuild() only looks it up and treats a missing
    // one as a user who is no master admin.
    core::findOrPut<AccessController>();
    auto* column = box::column(this, { 0, 0, 0, 0 }, 0);
    column->addWidget(compact_screen::backBar(customization::title(list), this));
    auto* area = new QScrollArea(this);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    column->addWidget(area, 1);
    auto* content = new QWidget;
    area->setWidget(content);
    // The add button takes up the bottom 80 pixels of its corner (56 high, 24 from the edge), so a
    // margin of 88 lets the last row scroll clear of it.
    auto* body = box::column(content, { 16, 14, 16, 88 }, 10);
    body->addWidget(dt::label(customization::title(list), 24, 700, tokens::kTextStandard, content));
    auto* description = dt::label(customization::description(list), 14, 400, tokens::kTextCaptionSlate, content);
    description->setWordWrap(true);
    body->addWidget(description);
    InlineSearchBar::Options so;
    so.controller = &m_ctrl->searchController;
    so.onChanged = searchChanged();
    m_search = new InlineSearchBar(so, content);
    body->addWidget(m_search);
    m_hints = new QWidget(content);
    auto* hints = box::row(m_hints, { 0, 0, 0, 0 });
    hints->addWidget(dt::label(QStringLiteral("Active"), 12, 500, tokens::kDisabledText, m_hints));
    hints->addStretch(1);
    hints->addWidget(dt::label(QStringLiteral("Drag to reorder"), 12, 500, tokens::kDisabledText, m_hints));
    body->addWidget(m_hints);
    m_spinner = new CircularProgress(28, dt::c(tokens::kBrandBlue), content);
    body->addWidget(m_spinner, 0, Qt::AlignHCenter);
    makeRows(content)->setFramed(false);
    body->addWidget(m_rows);
    auto* empty
        = dt::label(QStringLiteral("No ") + customization::title(list), 18, 600, tokens::kTextStandard, content);
    empty->setAlignment(Qt::AlignCenter);
    empty->setMinimumHeight(160);
    empty->setObjectName(QStringLiteral("optionsEmpty"));
    m_empty = empty;
    body->addWidget(m_empty);
    QPointer<SubCategoryPage> self(this);
    m_failure = compact_list::FailureLine::make(content, [self] {
        if (self)
            self->reload();
    });
    body->addWidget(m_failure.box);
    body->addStretch(1);
    // A child of the page and in no layout, so it stays in place while the content scrolls;
    // resizeEvent() positions it.
    m_add = new RoundAdd(
        [self] {
            if (self)
                SubCategoryItemAdd::open(self->m_list);
        },
        this);
    useThinScrollBars(this);
    // Comes last: rebuild() uses m_search, m_hints, m_spinner, m_empty and m_add without null
    // checks, so they have to exist before the first refresh can run.
    start();
}

// On a page of 360 by 640 the button lands at x = 360 - 56 - 20 = 284 and y = 640 - 56 - 24 = 560.
// raise() keeps it above the scroll area, which covers the same corner.
void SubCategoryPage::resizeEvent(QResizeEvent*)
{
    m_add->move(width() - m_add->width() - 20, height() - m_add->height() - 24);
    m_add->raise();
}

// Works in two steps: the id goes into m_removing and rebuild() draws its card with nothing but
// the handle, then the timer deletes the item through the controller. The page is the timer's
// context, so the callback does not run once the page is destroyed.
void SubCategoryPage::remove(qint64 id)
{
    // The row fades out first.
    m_removing.insert(id);
    rebuild();
    QPointer<SubCategoryPage> self(this);
    QTimer::singleShot(300, this, [self, id] {
        if (!self || !self->m_ctrl)
            return;
        self->m_ctrl->deleteItem(id);
        // Left in the set, the id would keep a row that is still in the list blank on later
        // rebuilds.
        self->m_removing.remove(id);
        customSnackBar(QStringLiteral("Deleted Successfully"), ToastType::success);
    });
}

void SubCategoryPage::rebuild()
{
    if (!m_ctrl)
        return;
    const bool loading = m_ctrl->isLoading.peek();
    // The controller can be holding a list other than this page's; its items and its error then do
    // not count here.
    const bool sameList = m_ctrl->type() == m_list;
    const auto& shown = m_ctrl->filteredItems.peek();
    const bool any = !loading && sameList && !shown.isEmpty();
    const auto* access = core::find<AccessController>();
    const bool master = access && access->isMasterAdmin();
    const bool mapping = customization::isImportMapping(m_list);
    m_search->setVisible(any);
    m_hints->setVisible(any);
    m_spinner->setVisible(loading);
    // A failed load is no empty list: its reason, with Retry.
    const QString error = sameList ? m_ctrl->loadError.peek() : QString();
    m_failure.show(error, loading);
    m_empty->setVisible(!loading && !any && error.isEmpty());
    m_rows->setVisible(any);
    m_add->setVisible(any && !master && !mapping && m_ctrl->isReady());

    QList<QPair<QWidget*, QWidget*>> rows;
    QPointer<SubCategoryPage> self(this);
    QPointer<SubCategoryController> ctrl(m_ctrl);
    if (any)
        for (const DropdownOptionModel& o : shown) {
            // Made without a parent and handed over through setRows() at the end, each paired with
            // the handle it is dragged by.
            auto* card = new Card(o.showActions, nullptr);
            OptionDragList::nameRow(card, o.label);
            card->setFixedHeight(60);
            auto* line = box::row(card, { 10, 4, 8, 4 }, 8);
            auto* handle = new MaterialIcon(QStringLiteral("drag_indicator"), 20, dt::c(tokens::kDisabledText), card);
            handle->setObjectName(QStringLiteral("dragHandle"));
            handle->setCursor(Qt::OpenHandCursor);
            line->addWidget(handle);
            // The blank card keeps the fixed height of 60, so the rows below stay where they are
            // until the item is gone.
            if (m_removing.contains(o.id)) {
                line->addStretch(1);
                rows.append({ card, handle });
                continue;
            }
            const bool hidden = o.isHidden.value_or(false);
            QColor colour = option_list::labelColour(o, dt::c(tokens::kTextStandard));
            if (hidden) {
                // A hidden option gives up its own label colour for a half transparent slate.
                colour = dt::c(tokens::kTextCaptionSlate);
                colour.setAlphaF(0.5f);
            }
            auto* label = dt::label(o.label, 14, 600, tokens::kTextStandard, card);
            // HexArgb is needed to carry that transparency: the default format of name() leaves
            // the alpha out.
            label->setStyleSheet(QStringLiteral("color:%1;").arg(colour.name(QColor::HexArgb)));
            // Ignored keeps a long label from demanding its full text width, which would squeeze
            // the badges and buttons; it takes the room that is left, down to 30 pixels.
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            label->setMinimumWidth(30);
            line->addWidget(label, 1);
            if (o.isDefault.value_or(false))
                line->addWidget(badge(QStringLiteral("Default"), tokens::kOptionDefaultPill, card));
            const bool restricted = o.isRestricted.value_or(false);
            if (restricted)
                line->addWidget(badge(option_list::restrictedMark(m_list, o), tokens::kSuccessGreen, card));
            // o refers into the controller's filtered list, which can change while the buttons
            // exist, so the callbacks keep copies.
            const qint64 id = o.id;
            const DropdownOptionModel option = o;
            const CustomizationSubCategory list = m_list;
            const auto button
                = [&](const QString& icon, tokens::Colour colourOf, const QString& tip, std::function<void()> tap) {
                      auto* b = new DtIconButton(icon, 20, dt::c(colourOf), std::move(tap), card);
                      // The tooltip is also the key by which rowButton() finds a button, so a new
                      // wording has to be used by its callers too.
                      b->setToolTip(plainToolTip(tip));
                      line->addWidget(b);
                  };
            // The first matching case wins: a restricted row has no buttons, an open menu shows
            // its actions, a closed row of an import mapping has the eye, and any other closed row
            // has the three dots unless the user is a master admin.
            if (restricted) {
                // Fixed by the server: no action.
            } else if (o.showActions) {
                if (!o.isDefault.value_or(false))
                    button(QStringLiteral("star_outline"), tokens::kBrandBlue, QStringLiteral("Set as default"),
                        [ctrl, id] {
                            if (ctrl)
                                ctrl->setDefaultItem(id);
                        });
                button(QStringLiteral("edit"), tokens::kBrandBlue, QStringLiteral("Edit"),
                    [list, option] { SubCategoryItemAdd::open(list, option); });
                button(QStringLiteral("delete_outline"), tokens::kDangerRed, QStringLiteral("Delete"), [self, id] {
                    if (self)
                        self->remove(id);
                });
                button(QStringLiteral("close"), tokens::kTextCaptionSlate, QStringLiteral("Close"), [ctrl, id] {
                    if (ctrl)
                        ctrl->toggleActions(id);
                });
            } else if (mapping) {
                button(hidden ? QStringLiteral("visibility_off") : QStringLiteral("visibility"),
                    hidden ? tokens::kDisabledText : tokens::kTextCaptionSlate,
                    hidden ? QStringLiteral("Show") : QStringLiteral("Hide"), [ctrl, id] {
                        if (!ctrl)
                            return;
                        ctrl->toggleHidden(id);
                        customSnackBar(QStringLiteral("Options updated successfully"), ToastType::success);
                    });
            } else if (!master) {
                button(QStringLiteral("more_vert"), tokens::kTextCaptionSlate, QStringLiteral("Actions"), [ctrl, id] {
                    if (ctrl)
                        ctrl->toggleActions(id);
                });
            }
            rows.append({ card, handle });
        }
    m_rows->setRows(rows);
}

QWidget* SubCategoryPage::rowButton(QWidget* row, const QString& tooltip)
{
    return OptionDragList::buttonOf(row, tooltip);
}
