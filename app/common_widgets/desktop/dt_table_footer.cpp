/*
 * Lays out the page-size chip, the record total and the page navigation in one row, and derives
 * what they show from the options and total held in Private. The setters change one stored value
 * and then call refresh, which updates all three widgets together. User choices only go out
 * through the callbacks: the stored size and page stay as they are until the owner calls
 * setPageSize or setCurrentPage. An observed total takes the same path through setTotal.
 */
#include "common_widgets/desktop/dt_table_footer.h"

#include "common_widgets/desktop/dt_footer_pagination.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop/dt_paging.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "core/observable.h"
#include "utils/value_formatters.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

// The page-size chip: the size in force and a down arrow, outlined in blue.
class SizeDropdown : public QWidget {
public:
    SizeDropdown(std::function<void(int)> onChanged, QWidget* parent)
        : QWidget(parent)
        , m_onChanged(std::move(onChanged))
    {
        setObjectName(QStringLiteral("pageSizeMenu"));
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(26);
        setFocusPolicy(Qt::TabFocus);
    }

    void setSize(int size)
    {
        m_size = size;
        const QFontMetrics fm(dt::font(12, 600));
        // Left padding, digits, gap, arrow and right padding; paintEvent counts the last three
        // back from the right edge as 24 and 22. With 14 px of digits the chip is 46 wide and the
        // arrow starts at 46 - 22 = 24, which is 8 + 14 + 2.
        setFixedWidth(8 + fm.horizontalAdvance(QString::number(size)) + 2 + 16 + 6);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        dt::paintBox(p, rect(), 4, Qt::white, dt::c(tokens::kBrandBlue));
        p.setFont(dt::font(12, 600));
        p.setPen(dt::c(tokens::kBrandBlue));
        p.drawText(rect().adjusted(8, 0, -24, 0), Qt::AlignVCenter | Qt::AlignLeft, QString::number(m_size));
        icons::paint(p, QRectF(width() - 22, (height() - 16) / 2.0, 16, 16), QStringLiteral("keyboard_arrow_down"),
            dt::c(tokens::kBrandBlue));
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Acts on release inside the chip, so pressing and then dragging off it cancels.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            openMenu();
    }

private:
    void openMenu()
    {
        QList<DtMenuItem> items;
        for (int size : dt_paging::kPageSizes) {
            DtMenuItem item;
            item.text = QString::number(size);
            item.value = size;
            item.font = dt::font(13);
            // A size in force that is not among the offered ones, such as 30, leaves no entry
            // highlighted.
            item.highlighted = size == m_size;
            item.height = 36;
            items << item;
        }
        DtMenuOptions options;
        // At least 80 wide, and never narrower than the chip it belongs to.
        options.minWidth = std::max(80, width());
        DtMenu* menu = DtMenu::open(this, std::move(items), options);
        if (!menu)
            return;
        // The pointer turns null when the chip is destroyed, so a pick arriving after that does
        // nothing.
        QPointer<SizeDropdown> self(this);
        connect(menu, &DtMenu::picked, this, [self](const QVariant& v) {
            if (self && self->m_onChanged)
                self->m_onChanged(v.toInt());
        });
    }

    std::function<void(int)> m_onChanged;
    // Replaced by the real page size as soon as refresh calls setSize.
    int m_size = 20;
};

} // namespace

struct DtTableFooter::Private {
    Options o;
    qint64 total = 0;
    // Tells a real total of 0 from a missing one, as total is 0 in both cases.
    bool known = true; // false: no total to tell (a failed load), "—"
    SizeDropdown* size = nullptr;
    QLabel* totalValue = nullptr;
    DtFooterPagination* pagination = nullptr;
    core::Lifetime lifetime;

    int pageCount() const { return dt_paging::pageCount(total, o.pageSize); }
    void refresh()
    {
        totalValue->setText(known ? QString::number(total) : QString(figure::kNoFigure));
        size->setSize(o.pageSize);
        const int n = pageCount();
        // Only the shown page is clamped; o.currentPage keeps the owner's value. Page 5 set before
        // the total is known shows as 1, and after setTotal(100) with 20 rows per page it shows as
        // 5.
        pagination->setPages(dt_paging::clampPage(o.currentPage, n), n);
    }
};

DtTableFooter::DtTableFooter(Options options, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    // Comes first because the padding, the width limit and the observed total are all read from
    // d->o below.
    d->o = std::move(options);
    setObjectName(QStringLiteral("dtTableFooter"));
    setFixedHeight(44);
    auto* row = box::row(this, { d->o.horizontalPadding, 1, d->o.horizontalPadding, 0 }, 0);

    row->addWidget(dt::label(QStringLiteral("Rows per page:"), 12, 400, tokens::kSecondaryGrey, this));
    row->addSpacing(6);
    // Both callbacks go through this guarded pointer and look up the option when they run, so an
    // unset callback is simply skipped.
    QPointer<DtTableFooter> self(this);
    d->size = new SizeDropdown(
        [self](int size) {
            if (self && self->d->o.onPageSizeChanged)
                self->d->o.onPageSizeChanged(size);
        },
        this);
    row->addWidget(d->size);
    // Kept apart from the total where a narrow column takes up the stretch.
    row->addSpacing(16);
    row->addStretch(1);
    row->addWidget(dt::label(QStringLiteral("Total Results: "), 12, 400, tokens::kSecondaryGrey, this));
    d->totalValue = dt::label(QStringLiteral("0"), 12, 600, tokens::kBrandBlue, this);
    d->totalValue->setObjectName(QStringLiteral("totalResults"));
    row->addWidget(d->totalValue);
    row->addSpacing(12);
    d->pagination = new DtFooterPagination(
        [self](int page) {
            if (self && self->d->o.onPageChanged)
                self->d->o.onPageChanged(page);
        },
        this);
    row->addWidget(d->pagination);
    // The pages take their share of the window at most; in a narrower
    // column they shrink, so the footer gives way rather than the column.
    dt::watchWindowWidth(this, [this](int windowWidth) {
        const int share = int(windowWidth * 0.42);
        // In a 1440 px window the share is 604 (604.8 cut to a whole number). A limit of 300 gives
        // 300, a limit of 0 leaves 604.
        d->pagination->setMaximumWidth(d->o.paginationMaxWidth > 0 ? std::min(share, d->o.paginationMaxWidth) : share);
    });

    // Subscribed after the widgets are made, because setTotal ends in refresh, which uses all of
    // them. The lifetime sits in Private, so the subscription ends with the footer and the
    // captured this is not used afterwards.
    if (d->o.total)
        d->o.total->subscribe(d->lifetime, [this](const int& total) { setTotal(total); });
    // Fills the widgets also when no total is observed.
    d->refresh();
}

// Defined here because the unique_ptr needs the complete Private type to delete it, and the header
// only declares it.
DtTableFooter::~DtTableFooter() = default;

void DtTableFooter::setTotal(qint64 total)
{
    // Negative totals count as 0. Any call also ends the state set by setNoTotal.
    d->total = std::max<qint64>(0, total);
    d->known = true;
    d->refresh();
}

void DtTableFooter::setNoTotal()
{
    // Zeroed so that no page count from an earlier load stays on view; callers tell this from an
    // empty result with hasTotal.
    d->total = 0;
    d->known = false;
    d->refresh();
}

bool DtTableFooter::hasTotal() const
{
    return d->known;
}

void DtTableFooter::setPageSize(int pageSize)
{
    // Zero and negative sizes become 1, so the page count is worked out with a positive size.
    d->o.pageSize = std::max(1, pageSize);
    d->refresh();
}

void DtTableFooter::setCurrentPage(int page)
{
    // Stored as given, even beyond the last page, since the matching total may arrive later.
    d->o.currentPage = page;
    d->refresh();
}

qint64 DtTableFooter::total() const
{
    return d->total;
}

int DtTableFooter::pageSize() const
{
    return d->o.pageSize;
}

int DtTableFooter::pageCount() const
{
    return d->pageCount();
}

int DtTableFooter::shownPage() const
{
    // Asks the navigation, so this can differ from the value last passed to setCurrentPage.
    return d->pagination->currentPage();
}

DtFooterPagination* DtTableFooter::pagination() const
{
    return d->pagination;
}

QWidget* DtTableFooter::sizeMenuButton() const
{
    return d->size;
}

QLabel* DtTableFooter::totalValueLabel() const
{
    return d->totalValue;
}

void DtTableFooter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // The line fills the one pixel that the row's top margin leaves free.
    p.fillRect(QRect(0, 0, width(), 1), dt::c(tokens::kBorderGrey));
}
