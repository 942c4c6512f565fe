/*
 * Draws the desktop customization home: a title, a search bar and, for each section the controller
 * lets through, a heading over a grid of module cards. Typing is copied to the controller's search
 * text and run through onSearchChanged(); the change of its sections list then calls rebuild(),
 * which replaces the blocks inside the scroll area. ModuleGrid places its cards by hand with the
 * controller's card arithmetic, and a tap on a card pushes that module's option list page. A
 * separate function makes the page shown to users who may not customize.
 */
#include "pages/customization/customization_screen_desktop.h"
#include "utils/shown_text.h"

#include "common_widgets/desktop/dt_page_card.h"
#include "common_widgets/desktop/dt_search_bar.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/tap/on_tap.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/customization/customization_controller.h"
#include "pages/customization/sub_category_page_desktop.h"
#include "pages/shell/contact_page_links.h"
#include "utils/design_tokens.h"
#include "utils/plain_text.h"

#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// One module: its icon above its label, a stronger blue under the pointer.
class ModuleCard : public OnTap<QWidget> {
public:
    ModuleCard(const CustomizationItem& item, QWidget* parent)
        : OnTap(
            [item] {
                contact_links::pushPage(new SubCategoryPageDesktop(item.subCategory, item.category), item.label);
            },
            parent)
        , m_item(item)
    {
        setObjectName(QStringLiteral("moduleCard:") + item.label);
        setFixedHeight(80);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        auto* column = box::column(this, { 8, 12, 8, 12 }, 6);
        auto* icon = new MaterialIcon(item.icon, 20, dt::c(tokens::kBrandBlue), this);
        column->addWidget(icon, 0, Qt::AlignHCenter);
        m_label = dt::label(item.label, 14, 500, tokens::kBrandBlue, this);
        m_label->setAlignment(Qt::AlignCenter);
        // With no minimum width and an Ignored policy the full label makes no claim on the width,
        // so the card can be narrow and the text is cut to fit.
        m_label->setMinimumWidth(0);
        m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        column->addWidget(m_label);
        setToolTip(plainToolTip(item.label));
    }
    const CustomizationItem& item() const { return m_item; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool hot = underMouse();
        dt::paintBox(p, rect(), 10, dt::c(hot ? tokens::kBrandBlueTint : tokens::kBrandBlueWash),
            dt::c(hot ? tokens::kBrandBlue : tokens::kBrandBlueTint));
    }
    // Shortens from m_item.label and not from the text on show, so a card that grows gets its
    // letters back; 16 is the two side margins of 8.
    void resizeEvent(QResizeEvent*) override
    {
        m_label->setText(shown_text::elided(m_label->fontMetrics(), m_item.label, Qt::ElideRight, width() - 16));
    }
    // paintEvent() picks its colours by underMouse(), so entering and leaving each need a repaint.
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    CustomizationItem m_item;
    QLabel* m_label = nullptr;
};

// The section's cards in rows of equal width, 12 apart.
class ModuleGrid : public QWidget {
public:
    ModuleGrid(const QList<CustomizationItem>& items, QWidget* parent)
        : QWidget(parent)
    {
        for (const CustomizationItem& item : items)
            m_cards.append(new ModuleCard(item, this));
    }
    const QList<ModuleCard*>& cards() const { return m_cards; }
    // Tells the layout around the grid to ask heightForWidth(), as the number of rows depends on
    // the width.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        const int n = CustomizationController::cardsPerRow(width);
        // Rounds up: the five Deals modules at width 700 go 3 to a row, (5 + 2) / 3 = 2 rows, so
        // the height is 2 * 80 + 12 = 172. With no cards, max() stops the gaps from making it -12.
        const int rows = (int(m_cards.size()) + n - 1) / n;
        return rows * 80 + std::max(0, rows - 1) * 12;
    }
    QSize sizeHint() const override { return { 700, heightForWidth(700) }; }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        // Has to be the same column count as in heightForWidth(), or the last rows would fall
        // outside the height that was asked for.
        const int n = CustomizationController::cardsPerRow(width());
        const int w = CustomizationController::cardWidth(width());
        // 92 is the card height of 80 plus the gap of 12, and 80 has to agree with the fixed
        // height in ModuleCard. At width 700 the card at index 4 sits in column 1 of row 1: x =
        // 225 + 12 = 237, y = 92.
        for (int i = 0; i < m_cards.size(); ++i)
            m_cards[i]->setGeometry((i % n) * (w + 12), (i / n) * 92, w, 80);
    }

private:
    QList<ModuleCard*> m_cards;
};

} // namespace

CustomizationScreenDesktop::CustomizationScreenDesktop(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("customizationScreenDesktop"));
    core::ServiceLocator::instance().lazyPut<CustomizationController>();
    m_ctrl = core::find<CustomizationController>();
    // The field edits a text controller owned by this screen. It starts with the shared search
    // text, so a screen opened while a search is on shows the words its sections are filtered by.
    m_text = new TextEditingController(m_ctrl->searchController.text(), this);

    auto* column = box::column(this, { 24, 20, 24, 24 }, 4);
    column->addWidget(dt::label(QStringLiteral("Customization"), 22, 700, tokens::kShellTitleText, this));
    column->addWidget(dt::label(QStringLiteral("View, Manage and Customize Options For Your Agency"), 14, 400,
        tokens::kTextCaptionSlate, this));
    column->addSpacing(16);

    auto* card = new DtPageCard(this);
    column->addWidget(card, 1);
    auto* inner = box::column(card, { 20, 20, 20, 8 }, 16);
    QPointer<CustomizationController> ctrl(m_ctrl);
    m_search = new DtSearchBar({ m_text,
                                   [ctrl](const QString& text) {
                                       if (!ctrl)
                                           return;
                                       // Writes the text back to the shared controller, where a
                                       // screen made later picks it up.
                                       ctrl->searchController.setText(text);
                                       ctrl->onSearchChanged(text);
                                   },
                                   QStringLiteral("Search modules..."), 36, 300 },
        card);
    inner->addWidget(m_search, 0, Qt::AlignLeft);

    m_sections = new QWidget;
    m_sections->setObjectName(QStringLiteral("customizationSections"));
    m_sectionColumn = box::column(m_sections, { 0, 0, 4, 12 }, 20);
    // The sections sit on the card's white, not on the window's grey.
    QScrollArea* area = clearScrollOf(m_sections, card, ScrollSideways::AsNeeded);
    dt::styleScrollBars(area);
    inner->addWidget(area, 1);

    // Not queued, unlike in the compact screen: the search bar lies outside m_sections, so
    // rebuild() does not delete the widget whose input is being handled. Open sections play no
    // part in this layout, so expandedSections is not watched.
    connect(m_ctrl->sections.notifier(), &core::RxNotifier::changed, this, [this] { rebuild(); });
    rebuild();
}

CustomizationScreenDesktop::~CustomizationScreenDesktop() = default;

void CustomizationScreenDesktop::rebuild()
{
    while (QLayoutItem* item = m_sectionColumn->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto& shown = m_ctrl->sections.peek();
    if (shown.isEmpty()) {
        auto* none
            = dt::label(QStringLiteral("No modules match your search"), 14, 400, tokens::kDisabledText, m_sections);
        none->setAlignment(Qt::AlignCenter);
        none->setObjectName(QStringLiteral("noModules"));
        m_sectionColumn->addWidget(none);
        m_sectionColumn->addStretch(1);
        return;
    }
    for (const CustomizationSectionData& s : shown) {
        auto* block = new QWidget(m_sections);
        block->setObjectName(QStringLiteral("section:") + s.title);
        auto* v = box::column(block, { 0, 0, 0, 0 }, 10);
        v->addWidget(dt::label(s.title, 16, 600, tokens::kShellTitleText, block));
        v->addWidget(new ModuleGrid(s.items, block));
        m_sectionColumn->addWidget(block);
    }
    m_sectionColumn->addStretch(1);
}

// Looks in two steps because Call Remark is a card in both Contacts and Leads, and a card's object
// name holds only its label. Returns null when the search has dropped the section or the module.
QWidget* CustomizationScreenDesktop::moduleCard(const QString& section, const QString& label) const
{
    auto* block = m_sections->findChild<QWidget*>(QStringLiteral("section:") + section);
    if (!block)
        return nullptr;
    return block->findChild<QWidget*>(QStringLiteral("moduleCard:") + label);
}

QWidget* customizationRefusedPage(QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("customizationRefused"));
    auto* column = new QVBoxLayout(page);
    // This stretch and the one below the text share the spare height, which centres the sentence
    // vertically.
    column->addStretch(1);
    auto* text = dt::label(QStringLiteral("Only administrators can customize the option lists."), 15, 500,
        tokens::kTextCaptionSlate, page);
    text->setAlignment(Qt::AlignCenter);
    // A phone's route shows the same page: the sentence wraps there.
    text->setWordWrap(true);
    column->addWidget(text);
    column->addStretch(1);
    return page;
}
