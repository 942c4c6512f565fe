/*
 * A section is a column of a header and a body that holds the entries. A click on the header calls
 * toggle(), which flips the expanded flag and then brings the chevron, header and body in line
 * with it. The header keeps no copy of the flag but reads it from the section while painting.
 * Whoever shows or hides entries has to call refreshVisibility() afterwards, since nothing here
 * watches them.
 */
#include "pages/shell/sidebar_section.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/tap/on_tap.h"
#include "pages/shell/desktop_motion.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kSidebarSectionHeaderHeight = 34;
constexpr int kChevronTurnMs = 250;
constexpr int kFadeMs = 220;

QFont headerFont()
{
    // Used for painting and by prepareFonts(), so the font loaded ahead is the one drawn.
    return dt::font(10, 600, 1.2);
}

// The clickable header: the title, a chevron, and when expanded a blue mark
// on its left edge over a faint blue gradient.
class SectionHeader : public OnTap<QWidget> {
public:
    // The section passes itself as the parent too, so the header does not outlive the pointer it
    // keeps.
    SectionHeader(const QString& title, SidebarSection* section, QWidget* parent)
        : OnTap([section] { section->toggle(); }, parent)
        , m_title(title.toUpper())
        , m_section(section)
    {
        setObjectName(QStringLiteral("sidebarSectionHeader"));
        setFixedHeight(kSidebarSectionHeaderHeight);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(m_title);
    }
    QString text() const { return m_title; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const bool open = m_section->isExpanded();
        if (open) {
            QLinearGradient g(0, 0, width(), 0);
            g.setColorAt(0, dt::withAlpha(tokens::kBrandBlue, 0.07));
            g.setColorAt(1, dt::withAlpha(tokens::kBrandBlue, 0.0));
            p.fillRect(rect(), g);
            p.fillRect(QRect(0, 0, 2, height()), dt::c(tokens::kBrandBlue));
        }
        p.setFont(headerFont());
        p.setPen(dt::c(open ? tokens::kBrandBlue : tokens::kDisabledText));
        // The 40 px on the right keep the title clear of the chevron, which the row layout holds
        // 16 px from the edge.
        p.drawText(rect().adjusted(20, 0, -40, 0), Qt::AlignVCenter | Qt::AlignLeft, m_title);
    }

private:
    QString m_title;
    SidebarSection* m_section;
};

} // namespace

void SidebarSection::prepareFonts()
{
    dt::prepareFont(headerFont());
}

SidebarSection::SidebarSection(QString title, bool initiallyExpanded, QWidget* parent)
    : QWidget(parent)
    , m_title(std::move(title))
    , m_isExpanded(initiallyExpanded)
{
    setObjectName(QStringLiteral("sidebarSection"));
    setAccessibleName(m_title);
    auto* column = box::column(this, QMargins(0, 6, 0, 2), 2);

    m_header = new SectionHeader(m_title, this, this);
    auto* headerRow = box::row(m_header, QMargins(0, 0, 16, 0));
    headerRow->addStretch(1);
    m_chevron = new RotatingChevron(
        16, kChevronTurnMs, dt::c(m_isExpanded ? tokens::kBrandBlue : tokens::kDisabledText), m_header);
    // Starts in its resting place: pointing up while expanded.
    m_chevron->setOpen(m_isExpanded, false);
    headerRow->addWidget(m_chevron);
    column->addWidget(m_header);

    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("sidebarSectionBody"));
    m_bodyLayout = box::column(m_body, QMargins(0, 0, 0, 0), 2);
    // The first state is set at once; only toggle() fades.
    m_body->setVisible(m_isExpanded);
    column->addWidget(m_body);
}

void SidebarSection::addEntry(QWidget* entry)
{
    // The layout makes the entry a child of the body, while this list keeps a plain pointer for
    // refreshVisibility(), so an entry must stay alive as long as the section is used.
    m_entries.append(entry);
    m_bodyLayout->addWidget(entry);
}

void SidebarSection::toggle()
{
    // Flipped first, because every step below, and the header's later repaint, reads the new
    // value.
    m_isExpanded = !m_isExpanded;
    m_chevron->setOpen(m_isExpanded);
    m_chevron->setColor(dt::c(m_isExpanded ? tokens::kBrandBlue : tokens::kDisabledText));
    m_header->update();
    crossFade(m_body, m_isExpanded, kFadeMs);
}

void SidebarSection::refreshVisibility()
{
    // Tests isHidden() because isVisible() is false for every entry while the body is collapsed or
    // the section itself is hidden, and the section could then never come back. One entry not
    // hidden is enough to show it; an empty section is hidden.
    const bool any = std::any_of(m_entries.cbegin(), m_entries.cend(), [](QWidget* e) { return !e->isHidden(); });
    setVisible(any);
}
