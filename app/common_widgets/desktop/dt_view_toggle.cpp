#include "common_widgets/desktop/dt_view_toggle.h"

#include "common_widgets/desktop_base/dt_button_base.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"

#include <QHBoxLayout>
#include <QPainter>

namespace {

class Segment : public DtButtonBase {
public:
    Segment(QString label, QString icon, std::function<bool()> selected, std::function<void()> onTap, QWidget* parent)
        : DtButtonBase(std::move(onTap), parent)
        , m_icon(std::move(icon))
        , m_selected(std::move(selected))
    {
        setText(label);
        setFont(dt::font(12, 600));
        const QFontMetrics fm(font());
        setFixedSize(12 + 15 + 6 + fm.horizontalAdvance(text()) + 12, 30);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const bool on = m_selected();
        if (on)
            dt::paintBox(
                p, rect(), 6, dt::withAlpha(tokens::kBrandBlue, 0.10), dt::withAlpha(tokens::kBrandBlue, 0.40));
        else
            dt::paintBox(p, rect(), 6, stateOverlay(dt::c(tokens::kSecondaryGrey)), Qt::transparent);
        const QColor color = dt::c(on ? tokens::kBrandBlue : tokens::kSecondaryGrey);
        icons::paint(p, QRectF(12, (height() - 15) / 2.0, 15, 15), m_icon, color);
        p.setFont(font());
        p.setPen(color);
        p.drawText(rect().adjusted(12 + 15 + 6, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
    }

private:
    QString m_icon;
    std::function<bool()> m_selected;
};

} // namespace

DtViewToggle::DtViewToggle(bool isGrid, std::function<void(bool)> onChanged, QWidget* parent)
    : QWidget(parent)
    , m_isGrid(isGrid)
    , m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("dtViewToggle"));
    setFixedHeight(40);
    auto* row = box::row(this, { 5, 5, 5, 5 }, 0);
    m_list = seg(QStringLiteral("List"), QStringLiteral("format_list_bulleted"), false);
    m_grid = seg(QStringLiteral("Grid"), QStringLiteral("grid_view"), true);
    row->addWidget(m_list);
    row->addWidget(m_grid);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QWidget* DtViewToggle::seg(const QString& label, const QString& icon, bool grid)
{
    return new Segment(
        label, icon, [this, grid] { return m_isGrid == grid; },
        [this, grid] {
            if (m_onChanged)
                m_onChanged(grid);
        },
        this);
}

void DtViewToggle::setGrid(bool isGrid)
{
    m_isGrid = isGrid;
    m_list->update();
    m_grid->update();
}

void DtViewToggle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    dt::paintBox(p, rect(), 8, Qt::white, dt::c(tokens::kBorderGrey));
}
