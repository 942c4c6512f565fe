/*
 * Draws the desktop gallery: a search field, a strip of tabs and a scrolling grid of cards. The
 * chosen tab and the query live in Private; a tab click or an edit writes one of them and calls
 * refresh, which marks the tab and hands the filtered templates to the grid. The grid deletes its
 * cards, builds new ones and places them by its own width, and places them again on a resize. A
 * left click on a card opens the preview dialog, which then runs independently of the gallery.
 */
#include "pages/workflow/workflow_template/workflow_template_screen_desktop.h"

#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "pages/shell/workflow_open.h"
#include "common_widgets/base_extenstions/app_text.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "pages/workflow/workflow_template/workflow_template_preview_dialog.h"
#include "pages/workflow/workflow_template/workflow_template_rules.h"
#include "utils/design_tokens.h"
#include "pages/workflow/workflow_template/template_emoji.h"
#include "utils/plain_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The gap in pixels, used both between columns and between rows.
constexpr int kSpacing = 16;
constexpr double kAspect = 1.45;

// The widget for one tab, distinct from the data struct workflow_templates::GalleryTab. It doesn't
// select itself on a click: the callback changes the screen's state, and refresh then sets the
// mark on each tab.
class GalleryTab : public QWidget {
public:
    GalleryTab(const QString& label, std::function<void()> tap, QWidget* parent)
        : QWidget(parent)
        , m_label(label)
        , m_tap(std::move(tap))
    {
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(38);
        // Measured in the bold font of the selected state, the wider of the two as a rule, so that
        // selecting a tab neither cuts its label nor moves its neighbours.
        setMinimumWidth(QFontMetrics(dt::font(14, 700)).horizontalAdvance(label) + 24);
        setObjectName(QStringLiteral("galleryTab"));
        setAccessibleName(label);
    }
    void setSelected(bool selected)
    {
        m_selected = selected;
        update();
    }
    bool isSelected() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(dt::font(14, m_selected ? 700 : 500));
        p.setPen(tokens::color(m_selected ? tokens::kTextOnSurface : tokens::kSecondaryGrey));
        // The label is centred in the upper 32 of the 38 px, which keeps it clear of the underline
        // at y = 34 to 37.
        p.drawText(rect().adjusted(0, 0, 0, -6), Qt::AlignCenter, m_label);
        if (m_selected) {
            p.setPen(Qt::NoPen);
            p.setBrush(tokens::color(tokens::kBrandBlue));
            // Centred and 24 px wide whatever the label: a tab 100 px wide has it from x = 38 to
            // 62.
            p.drawRoundedRect(QRectF(width() / 2.0 - 12, height() - 4, 24, 3), 1.5, 1.5);
        }
    }
    // The press is taken, so the release that follows is this widget's.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // A release outside the tab cancels the click.
        if (rect().contains(e->position().toPoint()) && m_tap)
            m_tap();
    }

private:
    QString m_label;
    std::function<void()> m_tap;
    bool m_selected = false;
};

// Holds its own copy of the template, because the list the grid is filled from is temporary.
class GalleryCard : public QWidget {
public:
    GalleryCard(const WorkflowTemplateModel& t, QWidget* parent)
        : QWidget(parent)
        , m_t(t)
    {
        setObjectName(QStringLiteral("galleryCard"));
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(t.name);
        auto* column = box::column(this, QMargins(16, 14, 16, 14), 8);
        auto* top = new QHBoxLayout;
        top->addWidget(templateEmoji(t, 36, 17, this));
        top->addStretch(1);
        if (t.popular) {
            auto* flag = new DtPaintedLabel(QStringLiteral("Popular"),
                DtCardLook { dt::withAlpha(tokens::kWfPopular.argb, 0.12), Qt::transparent, 8, 0 }, { 8, 2, 8, 2 },
                this);
            flag->setFont(dt::font(11, 700));
            QPalette pal = flag->palette();
            pal.setColor(QPalette::WindowText, tokens::color(tokens::kWfPopular));
            flag->setPalette(pal);
            top->addWidget(flag, 0, Qt::AlignTop);
        }
        column->addLayout(top);
        auto* name = dt::label(t.name, 14, 700, tokens::kTextOnSurface, this);
        name->setWordWrap(true);
        // Room for two lines of the name: with a line spacing of 17 the limit is 36 px.
        name->setMaximumHeight(QFontMetrics(name->font()).lineSpacing() * 2 + 2);
        // Ignored across, so the name takes the card's width and doesn't ask for the width of its
        // text.
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Maximum);
        column->addWidget(name);
        // Three lines at most, the last cut with "…", none cut through.
        auto* description = new AppText(t.description, this);
        description->setObjectName(QStringLiteral("templateDescription"));
        description->setFont(dt::font(12));
        description->setColor(tokens::color(tokens::kSecondaryGrey));
        description->setMaxLines(3);
        description->setOverflow(TextOverflow::ellipsis);
        description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        description->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        // The stretch gives the description the height left over, which holds the category and
        // "Preview" row at the bottom edge.
        column->addWidget(description, 1);
        auto* bottom = new QHBoxLayout;
        auto* chip = new DtPaintedLabel(t.shownCategory(),
            DtCardLook { dt::withAlpha(t.categoryColor().argb, 0.10), Qt::transparent, 8, 0 }, { 8, 2, 8, 2 }, this);
        chip->setFont(dt::font(11, 600));
        QPalette pal = chip->palette();
        pal.setColor(QPalette::WindowText, tokens::color(t.categoryColor()));
        chip->setPalette(pal);
        bottom->addWidget(chip);
        bottom->addStretch(1);
        bottom->addWidget(dt::label(QStringLiteral("Preview →"), 12, 600, tokens::kBrandBlue, this));
        column->addLayout(bottom);
        // Carries the description that the card may cut after three lines.
        setToolTip(plainToolTip(t.description));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts the 1 px border on whole pixels; on the edge itself, half of
        // it would be clipped.
        dt::paintCard(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5),
            DtCardLook { Qt::white, tokens::color(tokens::kBorderGrey), 12, 1 });
    }
    // The press is taken, so the release that follows is this widget's.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton || !rect().contains(e->position().toPoint()))
            return;
        // The preview takes its own copy of the template, and dropping the task doesn't stop it,
        // so it goes on even if a refresh deletes this card.
        QCoro::Task<> shown = WorkflowTemplatePreviewDialog::show(m_t);
        Q_UNUSED(shown);
    }

private:
    WorkflowTemplateModel m_t;
};

// The cards in rows of 2, 3 or 4 by the width, each 1.45 times as wide as high.
class GalleryGrid : public QWidget {
public:
    // The grid has no layout: arrange places the cards and the empty label by hand.
    explicit GalleryGrid(QWidget* parent)
        : QWidget(parent)
    {
        m_empty = dt::label(QStringLiteral("No templates found."), 14, 400, tokens::kSecondaryGrey, this);
        m_empty->setObjectName(QStringLiteral("noTemplates"));
        m_empty->setAlignment(Qt::AlignCenter);
        m_empty->hide();
    }
    // Replaces all the cards, and hides QWidget::show inside this class.
    void show(const QList<WorkflowTemplateModel>& templates)
    {
        // Deletes at once, not deferred. That works because refresh is called from the tabs, the
        // search field and the constructor; called from a card's own event handler, it would
        // delete the card in use.
        qDeleteAll(m_cards);
        m_cards.clear();
        for (const WorkflowTemplateModel& t : templates) {
            auto* card = new GalleryCard(t, this);
            // A child added to a parent that is already visible stays hidden until it is shown.
            card->QWidget::show();
            m_cards.append(card);
        }
        m_empty->setVisible(m_cards.isEmpty());
        // New cards have no place yet, and no resize need follow to give them one.
        arrange();
    }
    QList<QWidget*> cards() const { return m_cards; }
    int columns() const { return workflow_templates::galleryColumns(width()); }

protected:
    void resizeEvent(QResizeEvent*) override { arrange(); }

private:
    // Worked example: a width of 1000 gives 3 columns, w = (1000 - 32) / 3 = 322.67 and h = 222.
    // The fourth card (i = 3) goes to column 0 of row 1, at y = 238. w stays fractional until each
    // position is cut to whole pixels, so rounding doesn't add up along a row.
    void arrange()
    {
        const int cols = columns();
        const double w = double(width() - (cols - 1) * kSpacing) / cols;
        const int h = int(w / kAspect);
        for (int i = 0; i < m_cards.size(); ++i)
            m_cards[i]->setGeometry(int((i % cols) * (w + kSpacing)), (i / cols) * (h + kSpacing), int(w), h);
        // Rounds up, so a part-filled row counts: 7 cards in 3 columns give 3 rows, and with h =
        // 222 a height of 3 * 222 + 2 * 16 = 698.
        const int rows = int((m_cards.size() + cols - 1) / cols);
        const int height = m_cards.isEmpty() ? 200 : rows * h + (rows - 1) * kSpacing;
        // Cards placed by hand don't count in any size hint; this minimum is what tells the
        // scrolled holder how tall the grid is.
        setMinimumHeight(height);
        m_empty->setGeometry(0, 0, width(), 200);
    }

    QList<QWidget*> m_cards;
    QLabel* m_empty = nullptr;
};

} // namespace

struct WorkflowTemplateScreenDesktop::Private {
    // Index into galleryTabs() and, in the same order, into tabs.
    int selectedTab = 0;
    QString query;
    QLineEdit* search = nullptr;
    QList<GalleryTab*> tabs;
    GalleryGrid* grid = nullptr;

    void refresh()
    {
        for (int i = 0; i < tabs.size(); ++i)
            tabs[i]->setSelected(i == selectedTab);
        // Tags are left out of the search here, as withTags keeps its default of false.
        grid->show(workflow_templates::filtered(selectedTab, query));
    }
};

WorkflowTemplateScreenDesktop::WorkflowTemplateScreenDesktop(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    // Called for its effect, not its result: the gallery controller is registered before a preview
    // asks for it.
    workflow_open::templateController();
    setObjectName(QStringLiteral("workflowTemplateScreenDesktop"));
    auto* column = box::column(this, QMargins(24, 20, 24, 0), 12);

    d->search = new QLineEdit(this);
    d->search->setObjectName(QStringLiteral("templateSearch"));
    d->search->setPlaceholderText(QStringLiteral("Search templates…"));
    d->search->setFixedHeight(40);
    d->search->setClearButtonEnabled(true);
    d->search->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; border: 1px solid %2; border-radius: 8px; "
                       "padding: 0 12px; font-size: 14px; color: %3; }")
            .arg(tokens::css(tokens::kWhite), tokens::css(tokens::kBorderGrey), tokens::css(tokens::kTextOnSurface)));
    // Connected before the tabs and the grid exist, so the constructor must not set the field's
    // text: refresh would run with a null grid.
    connect(d->search, &QLineEdit::textChanged, this, [this](const QString& text) {
        d->query = text;
        d->refresh();
    });
    column->addWidget(d->search);

    auto* strip = new QHBoxLayout;
    strip->setSpacing(8);
    // Each callback keeps its own i, so the tabs must be appended in the order of galleryTabs().
    for (int i = 0; i < workflow_templates::galleryTabs().size(); ++i) {
        auto* tab = new GalleryTab(
            workflow_templates::galleryTabs()[i].label,
            [this, i] {
                d->selectedTab = i;
                d->refresh();
            },
            this);
        d->tabs.append(tab);
        strip->addWidget(tab);
    }
    strip->addStretch(1);
    column->addLayout(strip);
    column->addWidget(dt::horizontalDivider(this));

    auto* holder = new QWidget;
    QScrollArea* scroll = clearScrollOf(holder, this, ScrollSideways::AsNeeded);
    scroll->setObjectName(QStringLiteral("templateGridScroll"));
    auto* holderColumn = box::column(holder, QMargins(0, 8, 0, 20));
    d->grid = new GalleryGrid(holder);
    holderColumn->addWidget(d->grid);
    // Takes the spare height, so a short grid stays at the top.
    holderColumn->addStretch(1);
    dt::styleScrollBars(scroll);
    column->addWidget(scroll, 1);
    // The first fill. The width isn't final yet; the resize that comes with the layout arranges
    // the cards again.
    d->refresh();
}

WorkflowTemplateScreenDesktop::~WorkflowTemplateScreenDesktop() = default;

int WorkflowTemplateScreenDesktop::selectedTab() const
{
    return d->selectedTab;
}

QLineEdit* WorkflowTemplateScreenDesktop::searchField() const
{
    return d->search;
}

// Copied into a list of QWidget pointers, as the tab class is known only inside this file.
QList<QWidget*> WorkflowTemplateScreenDesktop::tabs() const
{
    QList<QWidget*> out;
    for (GalleryTab* t : d->tabs)
        out << t;
    return out;
}

// The pointers hold until the next refresh, which deletes the cards.
QList<QWidget*> WorkflowTemplateScreenDesktop::cards() const
{
    return d->grid->cards();
}

// Worked out from the grid's present width on each call, not stored.
int WorkflowTemplateScreenDesktop::columns() const
{
    return d->grid->columns();
}

void WorkflowTemplateScreenDesktop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), tokens::color(tokens::kWfHeaderBand));
}
