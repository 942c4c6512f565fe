/*
 * Lays out a row from its options once, in the constructor, and paints the rounded background
 * behind it. The mouse handlers keep a hover flag, which paintEvent() turns into the background
 * colour, and run onTap on a left click.
 */
#include "pages/shared/linkedin/linkedin_common_list.h"

#include "common_widgets/circular_common_widget/circular_common_widget.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

LinkedinCommonList::LinkedinCommonList(Options options, QWidget* parent)
    : QWidget(parent)
    , m_o(std::move(options))
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    auto* row = box::row(this, { 12, 10, 12, 10 }, 12);
    // A leading widget wins over a picture address; with neither, the texts start at the row's
    // left margin.
    if (m_o.leading) {
        // From here the row owns the widget and deletes it with itself, so the caller must not
        // delete or reuse it.
        m_o.leading->setParent(this);
        row->addWidget(m_o.leading, 0, Qt::AlignVCenter);
    } else if (!m_o.image.isEmpty()) {
        CircularCommonWidget::Options avatar;
        avatar.profilePictureUrl = m_o.image;
        avatar.name = m_o.title;
        row->addWidget(new CircularCommonWidget(avatar, this), 0, Qt::AlignVCenter);
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = dt::label(m_o.title, 14, 600, tokens::kTextOnSurface, this);
    m_title->setTextFormat(Qt::PlainText);
    m_subtitle = dt::label(m_o.subtitle, 12, 400, tokens::Colour { m_o.subtitleColor.rgba() }, this);
    m_subtitle->setTextFormat(Qt::PlainText);
    // The subtitle may wrap and make the row taller, while the title stays on one line.
    m_subtitle->setWordWrap(true);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);
    if (!m_o.trailingIcon.isEmpty())
        row->addWidget(
            new MaterialIcon(m_o.trailingIcon, 20, tokens::color(tokens::kSecondaryGrey), this), 0, Qt::AlignVCenter);
}

void LinkedinCommonList::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    dt::paintBox(
        p, rect(), m_o.radius, m_hover ? tokens::color(tokens::kSurfaceMuted) : QColor(Qt::white), Qt::transparent);
}

void LinkedinCommonList::mouseReleaseEvent(QMouseEvent* event)
{
    // The release must still be inside the row, so dragging off it cancels the tap. An empty onTap
    // is allowed and does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_o.onTap)
        m_o.onTap();
}

void LinkedinCommonList::enterEvent(QEnterEvent*)
{
    // Moving on to a label or icon inside the row sends it no leave event, so the highlight holds
    // until the pointer leaves the whole row.
    m_hover = true;
    update();
}

void LinkedinCommonList::leaveEvent(QEvent*)
{
    m_hover = false;
    update();
}
