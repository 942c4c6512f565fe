/*
 * Builds a foldable card: a clickable header row with an optional step label, a title and a
 * chevron, above a content widget. The header is a plain QWidget, so the card filters its events
 * and turns a left click into setExpanded(), which changes the chevron and the content's
 * visibility together. The first chevron, "expand_less", matches m_expanded starting as true; the
 * two must agree, because setExpanded() returns early when the state does not change.
 */
#include "common_widgets/details_widgets/section_card.h"

#include "common_widgets/base_extenstions/app_text.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr int kHeaderPadding = 16;
constexpr int kHeaderMinHeight = 56;
constexpr int kStepGap = 6;
constexpr int kTitleGap = 8;
constexpr int kChevron = 20;
} // namespace

SectionCard::SectionCard(const QString& title, QWidget* child, const std::optional<QString>& stepLabel, QWidget* parent)
    : QWidget(parent)
    , m_header(new QWidget(this))
    , m_child(child)
    , m_chevron(new MaterialIcon(QStringLiteral("expand_less"), kChevron, tokens::color(tokens::kAccentBlue)))
{
    setAttribute(Qt::WA_StyledBackground, false);
    auto* column = box::column(this, { 0, 1, 0, 0 }, 0); // the top border line

    m_header->setMinimumHeight(kHeaderMinHeight);
    m_header->setCursor(Qt::PointingHandCursor);
    m_header->installEventFilter(this);
    auto* row = box::row(m_header, { kHeaderPadding, 0, kHeaderPadding, 0 }, 0);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    if (stepLabel) {
        auto* step
            = new AppText(*stepLabel, AppTextStyle::text12StyleW500().withColor(tokens::color(tokens::kSecondaryGrey)));
        step->setLineHeight(1.0);
        titles->addWidget(step);
        titles->addSpacing(kStepGap);
    }
    auto* titleLine = new QHBoxLayout;
    titleLine->setSpacing(0);
    auto* titleText
        = new AppText(title, AppTextStyle::text16StyleW500().withColor(tokens::color(tokens::kTextStandard)));
    titleText->setLineHeight(1.0);
    titleText->setMaxLines(1);
    titleText->setOverflow(TextOverflow::ellipsis);
    // The ignored width hint keeps a long title from widening the card. With stretch 1 the title
    // takes the room that is left and is cut with an ellipsis there.
    titleText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    titleLine->addWidget(titleText, 1);
    titleLine->addSpacing(kTitleGap);
    titles->addLayout(titleLine);
    row->addLayout(titles, 1);
    row->addWidget(m_chevron, 0, Qt::AlignVCenter);
    column->addWidget(m_header);
    // The content becomes a child of the card. With a null child the card is only a header, and
    // folding it changes nothing but the chevron.
    if (m_child) {
        m_child->setParent(this);
        column->addWidget(m_child);
    }
}

void SectionCard::setExpanded(bool expanded)
{
    if (m_expanded == expanded)
        return;
    m_expanded = expanded;
    m_chevron->setIcon(expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
    if (m_child)
        m_child->setVisible(expanded);
}

bool SectionCard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_header && event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        // The position is checked because a press on the header still delivers its release here
        // after the pointer was dragged away; such a release does not fold the card. Returning
        // true ends the handling of a click that did.
        if (me->button() == Qt::LeftButton && m_header->rect().contains(me->position().toPoint())) {
            setExpanded(!m_expanded);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SectionCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), tokens::color(tokens::kWhite));
    // This line lies in the 1 px top margin of the column, so the header does not cover it. It has
    // to come after the white fill.
    p.fillRect(QRect(0, 0, width(), 1), tokens::color(tokens::kBorderGrey));
}
