#pragma once

// The desktop campaign pages' links: a Material icon, `side` px square and
// 3 px down, then the text 4 px after it, both in brand blue.

#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "utils/design_tokens.h"

#include <QAbstractButton>
#include <QPainter>

class CampaignIconLink : public QAbstractButton {
public:
    CampaignIconLink(const QString& icon, int side, const QString& text, QWidget* parent)
        : QAbstractButton(parent)
        , m_icon(icon)
        , m_side(side)
    {
        setText(text);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        icons::paint(p, QRectF(0, 3, m_side, m_side), m_icon, dt::c(tokens::kBrandBlue));
        p.setFont(dt::font(13, 600));
        p.setPen(dt::c(tokens::kBrandBlue));
        p.drawText(rect().adjusted(m_side + 4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
    }

private:
    QString m_icon;
    int m_side;
};
