#include "common_widgets/common_slider_widget/common_slider_widget.h"

#include "common_widgets/base_extenstions/app_text.h"
#include "common_widgets/base_extenstions/decorated_box.h"
#include "common_widgets/layout/box_layouts.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"
#include "utils/locale_format.h"
#include "utils/screen_util.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kSliderHeight = 40;

using tokens::px;

class SliderBadge : public QWidget {
public:
    explicit SliderBadge(QWidget* parent)
        : QWidget(parent)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        BoxDecoration deco;
        deco.color = tokens::color(tokens::kAvatarFill);
        deco.radius = BorderRadius::circular(ScreenUtil::r(4));
        deco.paint(p, QRectF(rect()));
    }
};

} // namespace

CommonSliderTrack::CommonSliderTrack(double min, double max, QWidget* parent)
    : QWidget(parent)
    , m_min(min)
    , m_max(std::max(min, max))
    , m_position(min)
{
    setFixedHeight(kSliderHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

QSize CommonSliderTrack::sizeHint() const
{
    return { 200, kSliderHeight };
}

void CommonSliderTrack::setPosition(double value)
{
    m_position = std::clamp(value, m_min, m_max);
    update();
}

double CommonSliderTrack::inset() const
{
    // Room for the press halo at both ends.
    return ScreenUtil::r(16);
}

double CommonSliderTrack::xFor(double value) const
{
    const double span = m_max - m_min;
    const double t = span <= 0 ? 0 : (std::clamp(value, m_min, m_max) - m_min) / span;
    return inset() + t * (width() - 2 * inset());
}

double CommonSliderTrack::valueAt(double x) const
{
    const double length = width() - 2 * inset();
    const double t = length <= 0 ? 0 : std::clamp((x - inset()) / length, 0.0, 1.0);
    return m_min + t * (m_max - m_min);
}

void CommonSliderTrack::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double trackHeight = std::max(1.0, ScreenUtil::h(3));
    const double cy = height() / 2.0;
    const double left = inset();
    const double right = width() - inset();
    const double x = xFor(m_position);
    const QRectF whole(left, cy - trackHeight / 2, right - left, trackHeight);
    p.setPen(Qt::NoPen);
    p.setBrush(tokens::color(tokens::kBorderGrey));
    p.drawRoundedRect(whole, trackHeight / 2, trackHeight / 2);
    p.setBrush(tokens::color(tokens::kBrandBlue));
    p.drawRoundedRect(QRectF(left, whole.top(), x - left, trackHeight), trackHeight / 2, trackHeight / 2);
    if (m_pressed) {
        QColor halo = tokens::color(tokens::kBrandBlue);
        halo.setAlphaF(0.10f);
        p.setBrush(halo);
        const double r = ScreenUtil::r(16);
        p.drawEllipse(QPointF(x, cy), r, r);
    }
    const double thumb = ScreenUtil::r(8);
    const BoxShadow shadow { tokens::color(tokens::kShadowStrong), QPointF(0, 1), 2 };
    paintBoxShadow(p, QRectF(x - thumb, cy - thumb, 2 * thumb, 2 * thumb), BorderRadius::circular(thumb), shadow);
    p.setBrush(tokens::color(tokens::kWhite));
    p.drawEllipse(QPointF(x, cy), thumb, thumb);
}

void CommonSliderTrack::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    Q_EMIT moved(valueAt(event->position().x()));
    update();
}

void CommonSliderTrack::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressed)
        Q_EMIT moved(valueAt(event->position().x()));
}

void CommonSliderTrack::mouseReleaseEvent(QMouseEvent*)
{
    m_pressed = false;
    update();
}

void CommonSliderTrack::keyPressEvent(QKeyEvent* event)
{
    // A whole step at a time, or to either end.
    double to = m_position;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        to = std::round(m_position) - 1;
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        to = std::round(m_position) + 1;
        break;
    case Qt::Key_Home:
        to = m_min;
        break;
    case Qt::Key_End:
        to = m_max;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    Q_EMIT moved(std::clamp(to, m_min, m_max));
}

CommonSliderWidget::CommonSliderWidget(const QString& label, const QString& description, core::Rx<int>& value,
    double min, double max, std::optional<QMargins> padding, QWidget* parent)
    : QWidget(parent)
    , m_value(value)
    , m_min(min)
    , m_max(max)
{
    auto* column = box::column(this,
        padding.value_or(
            QMargins(px(ScreenUtil::w(15)), px(ScreenUtil::h(12)), px(ScreenUtil::w(15)), px(ScreenUtil::h(4)))),
        0);

    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    m_caption = new AppText(
        label, AppTextStyle::text14SecondaryStyleW500().withColor(tokens::color(tokens::kSecondaryGrey)), this);
    m_caption->setMaxLines(1);
    m_caption->setOverflow(TextOverflow::ellipsis);
    m_caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    row->addWidget(m_caption, 1, Qt::AlignVCenter);
    row->addSpacing(px(ScreenUtil::w(8)));
    auto* badge = new SliderBadge(this);
    auto* badgeRow = box::row(badge, { px(ScreenUtil::w(12)), 2, px(ScreenUtil::w(12)), 2 });
    m_badge = new AppText(
        QString(), AppTextStyle::text14SecondaryStyleW600().withColor(tokens::color(tokens::kBrandBlue)), badge);
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    badgeRow->addWidget(m_badge);
    badge->setMinimumWidth(px(ScreenUtil::w(32)));
    badge->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    row->addWidget(badge, 0, Qt::AlignVCenter);
    column->addLayout(row);

    m_track = new CommonSliderTrack(min, max, this);
    column->addWidget(m_track);
    auto* text = new AppText(
        description, AppTextStyle::text12SecondaryStyleW400().withColor(tokens::color(tokens::kListCountGrey)), this);
    column->addWidget(text);

    connect(m_track, &CommonSliderTrack::moved, this,
        [this](double v) { m_value.set(int(locale_format::roundHalfAwayFromZero(v))); });
    m_value.subscribe(m_lifetime, [this](const int& v) { display(v); });
}

void CommonSliderWidget::display(int value)
{
    m_badge->setText(QString::number(value));
    m_track->setPosition(double(value));
    updateGeometry();
}
