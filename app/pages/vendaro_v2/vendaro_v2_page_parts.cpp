#include "pages/vendaro_v2/vendaro_v2_page_parts.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/desktop/dt_card_box.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/progress/circular_progress.h"
#include "core/navigator.h"
#include "pages/shared/email_ui.h"
#include "pages/vendaro_v2/vendaro_v2_widgets.h"
#include "utils/design_tokens.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vendaro_v2_parts {

void pushPage(QWidget* page, const QString& name)
{
    page->setObjectName(page->objectName().isEmpty() ? name : page->objectName());
    core::Navigator::instance().push(page, name);
}

bool closePage(QWidget* page)
{
    auto& nav = core::Navigator::instance();
    if (!page || nav.currentPage() != page)
        return false;
    return nav.back();
}

QLabel* sectionLabel(const QString& text, QWidget* parent)
{
    return email_ui::text(text, 14, 600, tokens::kTextOnSurface, parent);
}

QLabel* note(const QString& text, QWidget* parent, double px)
{
    QLabel* l = email_ui::text(text, px, 400, tokens::kSecondaryGrey, parent);
    l->setWordWrap(true);
    return l;
}

QWidget* field(const QString& label, QWidget* input, const QString& helper, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* col = box::column(box, QMargins(0, 0, 0, 0), 6);
    if (!label.isEmpty())
        col->addWidget(sectionLabel(label, box));
    input->setParent(box);
    col->addWidget(input);
    if (!helper.isEmpty())
        col->addWidget(note(helper, box, 10));
    return box;
}

Page::Page(const QString& objectName, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(objectName);
}

void Page::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), tokens::color(tokens::kSurfaceMuted));
}

PageFrame pageFrame(Page* page, const QString& title, std::function<void()> onBack, bool centerTitle)
{
    PageFrame f;
    f.page = page;
    const QString objectName = page->objectName();
    f.outer = box::column(f.page, QMargins(0, 0, 0, 0), 0);
    QPointer<QWidget> guard(page);
    CustomAppBar::Options bar;
    bar.title = title;
    bar.showBackButton = true;
    bar.centerTitle = centerTitle;
    bar.onBackPressed = onBack ? onBack : std::function<void()>([guard] { closePage(guard); });
    f.outer->addWidget(new CustomAppBar(bar, f.page));
    f.column = email_ui::scrollColumn(f.page, &f.scroll, objectName + QStringLiteral("Scroll"));
    f.column->setContentsMargins(24, 16, 24, 24);
    f.column->setSpacing(14);
    f.outer->addWidget(f.scroll, 1);
    return f;
}

QWidget* menuRow(
    const QString& icon, const QString& title, const QString& subtitle, std::function<void()> onTap, QWidget* parent)
{
    auto* row = vendaro_ui::tapCard(QString(), std::move(onTap), parent, false);
    auto* h = box::row(row, QMargins(14, 12, 14, 12), 12);
    auto [iconBox, iconLayout] = dtCardBox<QHBoxLayout>(
        DtCardLook { .fill = dt::withAlpha(tokens::kBrandBlue, 0.10), .radius = 10 }, row, { 0, 0, 0, 0 });
    iconBox->setFixedSize(40, 40);
    iconLayout->addWidget(new MaterialIcon(icon, 22, tokens::color(tokens::kBrandBlue), iconBox), 0, Qt::AlignCenter);
    h->addWidget(iconBox);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // Both wrap where the row is narrow (a phone's), the chevron kept in view.
    for (QLabel* text : { email_ui::text(title, 15, 700, tokens::kTextOnSurface, row),
             email_ui::text(subtitle, 12, 400, tokens::kSecondaryGrey, row) }) {
        text->setWordWrap(true);
        texts->addWidget(text);
    }
    h->addLayout(texts, 1);
    h->addWidget(new MaterialIcon(QStringLiteral("chevron_right"), 22, tokens::color(tokens::kSecondaryGrey), row));
    return row;
}

QWidget* badge(const QString& text, const QColor& color, QWidget* parent, const QString& icon, double fillAlpha,
    double borderAlpha)
{
    DtCardLook look;
    QColor fill = color;
    fill.setAlphaF(float(fillAlpha));
    QColor border = color;
    border.setAlphaF(float(borderAlpha));
    look.fill = fill;
    look.border = borderAlpha > 0 ? border : QColor(Qt::transparent);
    look.radius = 10;
    auto* box = new DtPaintedCard(look, parent);
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto* h = box::row(box, QMargins(8, 2, 8, 2), 4);
    if (!icon.isEmpty())
        h->addWidget(new MaterialIcon(icon, 12, color, box));
    auto* l = email_ui::text(text, 11, 600, tokens::Colour { color.rgba() }, box);
    l->setObjectName(QStringLiteral("badgeText"));
    h->addWidget(l);
    return box;
}

FloatingButton::FloatingButton(const QString& icon, const QString& label, QWidget* parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_label(label)
    , m_ring(new CircularProgress(18, Qt::white, this))
{
    setCursor(Qt::PointingHandCursor);
    setText(label);
    m_ring->setStrokeWidth(2);
    m_ring->hide();
    resize(sizeHint());
    if (parent)
        parent->installEventFilter(this);
    place();
    raise();
}

void FloatingButton::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    m_ring->setVisible(busy);
    update();
}

QSize FloatingButton::sizeHint() const
{
    if (m_label.isEmpty())
        return { 56, 56 };
    return { 60 + QFontMetrics(dt::font(14, 600)).horizontalAdvance(m_label), 52 };
}

void FloatingButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(tokens::color(tokens::kBrandBlue));
    p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    const QRectF iconRect(m_label.isEmpty() ? (width() - 24) / 2.0 : 18, (height() - 24) / 2.0, 24, 24);
    m_ring->move(int(iconRect.center().x()) - 9, int(iconRect.center().y()) - 9);
    if (!m_busy)
        icons::paint(p, iconRect, m_icon, Qt::white);
    if (!m_label.isEmpty()) {
        p.setPen(Qt::white);
        p.setFont(dt::font(14, 600));
        p.drawText(QRectF(48, 0, width() - 60, height()), Qt::AlignVCenter | Qt::AlignLeft, m_label);
    }
}

bool FloatingButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        place();
        raise();
    }
    return QAbstractButton::eventFilter(watched, event);
}

void FloatingButton::place()
{
    QWidget* p = parentWidget();
    if (!p)
        return;
    move(p->width() - width() - 24, p->height() - height() - 24);
    // The page's content ends above the button: it lies over none of the
    // page's controls, however the page is scrolled.
    if (QLayout* layout = p->layout()) {
        QMargins margins = layout->contentsMargins();
        const int band = height() + 24 + 8;
        if (margins.bottom() < band) {
            margins.setBottom(band);
            layout->setContentsMargins(margins);
        }
    }
}

PillSwitch::PillSwitch(QWidget* parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

void PillSwitch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(isChecked() ? tokens::color(tokens::kBrandBlue) : tokens::color(tokens::kSlateBorder));
    p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    p.setBrush(Qt::white);
    const double knob = height() - 4;
    p.drawEllipse(QRectF(isChecked() ? width() - knob - 2 : 2, 2, knob, knob));
}

Footer footer(const QString& secondaryLabel, std::function<void()> onSecondary, const QString& primaryLabel,
    std::function<void()> onPrimary, QWidget* parent)
{
    TwoButtonBarLook look;
    look.barName = QStringLiteral("vendaroFooter");
    look.secondaryName = QStringLiteral("footerSecondary");
    look.primaryName = QStringLiteral("footerPrimary");
    look.sideMargin = 24;
    look.primarySpinner = QColor(Qt::white);
    return twoButtonBar(look, secondaryLabel, std::move(onSecondary), primaryLabel, std::move(onPrimary), parent);
}

} // namespace vendaro_v2_parts
