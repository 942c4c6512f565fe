/*
 * Lays a white bar over a scroll area that fills the whole widget, and shrinks the bar as the body
 * scrolls. A change of the scroll position or of the widget's size runs relayout(), which derives
 * the bar's height and the fraction, places bar, header and toolbar, and hands the fraction to the
 * subclass through applyFraction(). The two subclasses fill the toolbar's title area and call
 * applyFraction(1) at the end of their own constructors, because the base constructor cannot reach
 * their overrides.
 */
#include "common_widgets/app_bar/collapsing_app_bar.h"

#include "common_widgets/circular_common_widget/circular_common_widget.h"
#include "common_widgets/icons/icon_button.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kToolbarHeight = 56;

// Fills its own background, since a plain child QWidget paints none by default and the body
// scrolling underneath would show through.
class WhiteBar : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
    }
};

} // namespace

// A text of exactly 15 UTF-16 units stays whole; one of 16 becomes 15 plus the dots, 18 in all.
QString CollapsingAppBarView::cutTitle(const QString& text)
{
    return text.size() > 15 ? text.left(15) + QStringLiteral("...") : text;
}

// The expanded height is kept at 57 or more, so the divisor in relayout() is never zero: a request
// for 40 gives 57.
CollapsingAppBarView::CollapsingAppBarView(
    int expandedHeight, QWidget* header, QList<QWidget*> actions, std::function<void()> onBack, QWidget* parent)
    : QWidget(parent)
    , m_expanded(std::max(expandedHeight, kToolbarHeight + 1))
{
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    useThinScrollBars(this);
    m_bodyHost = new QWidget;
    // The top margin equals the expanded height, so the body starts just below the full bar and
    // slides under it when scrolled.
    box::column(m_bodyHost, { 0, m_expanded, 0, 0 }, 0);
    m_scroll->setWidget(m_bodyHost);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { relayout(); });

    m_bar = new WhiteBar(this);
    m_bar->setObjectName(QStringLiteral("collapsingBar"));
    // A null header becomes an empty widget, so relayout() and header() need no null test.
    m_header = header ? header : new QWidget;
    m_header->setParent(m_bar);
    m_toolbar = new QWidget(m_bar);
    m_toolbar->setObjectName(QStringLiteral("collapsingToolbar"));
    // This white shows only while relayout() has the toolbar's background fill switched on.
    QPalette white = m_toolbar->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_toolbar->setPalette(white);
    auto* row = box::row(m_toolbar, { 4, 0, 8, 0 });
    QToolButton* back = iconToolButton(
        QStringLiteral("arrow_back_ios_new"), 20, tokens::color(tokens::kAccentBlue), QSize(40, 40), m_toolbar);
    back->setObjectName(QStringLiteral("collapsingBack"));
    // Calling an empty std::function throws, so without a callback the click does nothing.
    connect(back, &QToolButton::clicked, this, [onBack] {
        if (onBack)
            onBack();
    });
    row->addWidget(back);
    m_titleArea = new QWidget(m_toolbar);
    row->addWidget(m_titleArea, 1);
    for (QWidget* a : actions) {
        a->setParent(m_toolbar);
        row->addWidget(a);
    }
}

// The cast relies on the vertical layout the constructor gave the body host. A second call adds
// another widget below the first; it does not replace it.
void CollapsingAppBarView::setBody(QWidget* body)
{
    static_cast<QVBoxLayout*>(m_bodyHost->layout())->addWidget(body);
}

// The bar loses one pixel for each pixel scrolled, down to the toolbar's height: expanded to 200,
// it is 100 high at scroll position 100 and 56 at 180.
int CollapsingAppBarView::currentHeight() const
{
    return std::clamp(m_expanded - m_scroll->verticalScrollBar()->value(), kToolbarHeight, m_expanded);
}

// A resize need not change the scroll position, so relayout() is called here as well as from the
// scroll bar's signal.
void CollapsingAppBarView::resizeEvent(QResizeEvent*)
{
    m_scroll->setGeometry(rect());
    relayout();
}

// With an expanded height of 200 and the body scrolled by 72, h is 128 and the fraction is 72 /
// 144 = 0.5. The header then stands at y = 44 - 72 = -28 and is still 200 - 52 = 148 high.
void CollapsingAppBarView::relayout()
{
    const int h = currentHeight();
    m_t = std::clamp(double(h - kToolbarHeight) / double(m_expanded - kToolbarHeight), 0.0, 1.0);
    // The raised bar would cover the top of a visible scroll bar, so it ends where the scroll bar
    // begins.
    const int scrollBarWidth = m_scroll->verticalScrollBar()->isVisible() ? m_scroll->verticalScrollBar()->width() : 0;
    m_bar->setGeometry(0, 0, width() - scrollBarWidth, h);
    m_bar->raise();
    // The header keeps its full size and is cut by the shrinking bar.
    m_header->setGeometry(16, 44 - (m_expanded - h), m_bar->width() - 32, m_expanded - 44 - 8);
    m_toolbar->setGeometry(0, 0, m_bar->width(), kToolbarHeight);
    m_toolbar->raise();
    // Once the header moves up, the toolbar masks what passes under the back arrow and title.
    m_toolbar->setAutoFillBackground(h < m_expanded);
    applyFraction(m_t);
}

CustomSliverAppBar::CustomSliverAppBar(const QString& title, int expandedHeight, QWidget* header,
    QList<QWidget*> actions, std::function<void()> onBack, QWidget* parent)
    : CollapsingAppBarView(expandedHeight, header, std::move(actions), std::move(onBack), parent)
{
    setObjectName(QStringLiteral("customSliverAppBar"));
    auto* row = box::row(titleArea(), { 0, 0, 0, 0 });
    m_title = new QLabel(cutTitle(title), titleArea());
    m_title->setTextFormat(Qt::PlainText);
    m_title->setObjectName(QStringLiteral("collapsingTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    AppTextStyle::text16StyleW600().withColor(tokens::color(tokens::kTextStandard)).applyTo(m_title);
    row->addWidget(m_title);
    applyFraction(1);
}

// Asks for the title's own hidden flag, so the answer does not depend on whether the window is on
// screen yet.
bool CustomSliverAppBar::titleVisible() const
{
    return !m_title->isHidden();
}

QString CustomSliverAppBar::shownTitle() const
{
    return m_title->text();
}

// The test is strict: at exactly 0.5 the title is still hidden.
void CustomSliverAppBar::applyFraction(double t)
{
    m_title->setVisible(t < 0.5);
}

ExpandedCustomAppBar::ExpandedCustomAppBar(Person person, int expandedHeight, QWidget* header, QList<QWidget*> actions,
    std::function<void()> onBack, QWidget* parent)
    : CollapsingAppBarView(expandedHeight, header, std::move(actions), std::move(onBack), parent)
{
    setObjectName(QStringLiteral("expandedCustomAppBar"));
    auto* row = new QHBoxLayout(titleArea());
    // The same margin goes on both sides. A scaled 54 gives 10; a result below 44 would be
    // negative and is raised to 0 below.
    const int margin = qRound(ScreenUtil::w(54)) - 44; // the back button takes the first 44 px
    row->setContentsMargins(std::max(0, margin), 0, std::max(0, margin), 0);
    m_compact = new QWidget(titleArea());
    auto* compactRow = box::row(m_compact, { 0, 0, 0, 0 }, 8);
    CircularCommonWidget::Options avatar;
    avatar.radius = 15;
    avatar.name = person.name;
    avatar.profilePictureUrl = person.profilePictureUrl;
    compactRow->addWidget(new CircularCommonWidget(avatar, m_compact));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(4);
    auto* name = new QLabel(cutTitle(person.name), m_compact);
    name->setTextFormat(Qt::PlainText);
    name->setObjectName(QStringLiteral("collapsingName"));
    AppTextStyle::text14StyleW600().withColor(tokens::color(tokens::kTextStandard)).applyTo(name);
    nameRow->addWidget(name);
    if (person.verified)
        nameRow->addWidget(
            new MaterialIcon(QStringLiteral("verified"), 14, tokens::color(tokens::kAccentBlue), m_compact));
    nameRow->addStretch();
    texts->addLayout(nameRow);
    auto* email = new QLabel(person.email, m_compact);
    email->setTextFormat(Qt::PlainText);
    email->setObjectName(QStringLiteral("collapsingEmail"));
    AppTextStyle::text10StyleW400().withColor(tokens::color(tokens::kSecondaryGrey)).applyTo(email);
    texts->addWidget(email);
    compactRow->addLayout(texts, 1);
    row->addWidget(m_compact);
    m_fade = new QGraphicsOpacityEffect(this);
    CollapsingAppBarView::header()->setGraphicsEffect(m_fade);
    applyFraction(1);
}

bool ExpandedCustomAppBar::compactTitleVisible() const
{
    return !m_compact->isHidden();
}

double ExpandedCustomAppBar::headerOpacity() const
{
    return m_fade->opacity();
}

// The header fades steadily while the compact row switches at one point: at 0.25 the row is shown
// and the header is still at 25 % opacity. Both members must exist before the first call.
void ExpandedCustomAppBar::applyFraction(double t)
{
    m_compact->setVisible(t < 0.5);
    m_fade->setOpacity(t);
}
