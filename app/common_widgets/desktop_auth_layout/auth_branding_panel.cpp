/*
 * Builds a branding panel as one column of child widgets over a painted background. The base
 * constructor makes every child from the texts it is given, and the two subclasses differ only in
 * the texts they pass and, for registration, in the object name. The texts are read during
 * construction and not kept, so a panel's wording cannot change afterwards. The gradient and
 * circles are drawn in paintEvent from the current size, so they follow a resize without any
 * stored geometry.
 */
#include "common_widgets/desktop_auth_layout/auth_branding_panel.h"

#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "utils/app_clock.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"
#include "utils/svg_gen_image.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// The alpha runs from 0 to 255: the subtitle's 217 is about 85 % white and the notice's 178 about
// 70 %. Plain text keeps a "<" or "&" in a text from being read as markup, while "\n" still breaks
// the line.
QLabel* whiteText(const QString& text, double px, int weight, int alpha, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QColor c = Qt::white;
    c.setAlpha(alpha);
    TextStyle { px, weight, c, {} }.applyTo(label);
    return label;
}

// A small rounded translucent square with a white icon.
class FeatureIcon : public QWidget {
public:
    // The glyph is placed by hand, not by a layout, which works because the size is fixed: 8 + 20
    // + 8 = 36 in both directions. A change of either size needs a new offset.
    FeatureIcon(const QString& icon, QWidget* parent)
        : QWidget(parent)
    {
        setFixedSize(36, 36);
        auto* glyph = new MaterialIcon(icon, 20, Qt::white, this);
        glyph->move(8, 8);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 9, 9);
        p.fillPath(path, tokens::color(tokens::kVeilWhite18));
    }
};

} // namespace

// All children get the panel as their parent, so Qt deletes them with it. The order of the calls
// on the column is the order from top to bottom.
BrandingPanelBase::BrandingPanelBase(const BrandingTexts& texts, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("authBrandingPanel"));
    // With the width ignored, long texts cannot push the panel wider: the surrounding layout
    // decides the width and the labels wrap inside it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    auto* column = box::column(this, { 56, 56, 56, 40 }, 0);

    auto* logo = SvgGenImage(QStringLiteral("assets/svg/kestrum_CRM_Logo_Light.svg")).svg(std::nullopt, 163, 34, this);
    logo->setObjectName(QStringLiteral("brandLogo"));
    column->addWidget(logo, 0, Qt::AlignLeft);
    // This stretch and the one of 3 below the features share the spare height 2 to 3: of 100 spare
    // px, 40 go above the heading and 60 above the notice.
    column->addStretch(2);

    auto* heading = whiteText(texts.heading, 34, 700, 255, this);
    heading->setObjectName(QStringLiteral("brandHeading"));
    column->addWidget(heading);
    column->addSpacing(16);
    column->addWidget(whiteText(texts.subtitle, 14, 400, 217, this));
    column->addSpacing(36);

    // The icon keeps its fixed 36 px and the text, with stretch 1, takes the rest of the line. The
    // 18 px follow the last feature too, so they add to the space above the notice.
    for (const auto& feature : texts.features) {
        auto* line = new QHBoxLayout;
        line->setSpacing(14);
        line->addWidget(new FeatureIcon(feature.icon, this));
        line->addWidget(whiteText(feature.text, 14, 500, 255, this), 1);
        column->addLayout(line);
        column->addSpacing(18);
    }
    column->addStretch(3);
    // The year is read once, here: a panel left open over New Year shows the old one until it is
    // built again.
    auto* notice = whiteText(
        QStringLiteral("© %1 Kestrum. All rights reserved.").arg(app_clock::today().year()), 12, 400, 178, this);
    notice->setObjectName(QStringLiteral("rightsNotice"));
    column->addWidget(notice);
}

// Runs before the children paint, so the logo and texts lie on top of the gradient.
void BrandingPanelBase::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, tokens::color(tokens::kAuthGradientStart));
    g.setColorAt(0.5, tokens::color(tokens::kBrandBlue));
    g.setColorAt(1, tokens::color(tokens::kAuthGradientEnd));
    p.fillRect(r, g);
    // Three large faint circles, cut by the panel's edges.
    p.setPen(Qt::NoPen);
    p.setBrush(tokens::color(tokens::kVeilWhite8));
    // Both radii come from the width, so the shape stays a circle at any proportion. On a 600 x
    // 800 panel the centre is (570, 64) and the radius 252, which puts 222 px beyond the right
    // edge, where the widget's clip cuts them off.
    p.drawEllipse(
        QPointF(r.right() - r.width() * 0.05, r.top() + r.height() * 0.08), r.width() * 0.42, r.width() * 0.42);
    // On the same 600 x 800 panel the centre is (-60, 720), left of the panel, with a radius of
    // 300, so the circle shows only up to x = 240.
    p.drawEllipse(QPointF(r.left() - r.width() * 0.1, r.bottom() - r.height() * 0.1), r.width() * 0.5, r.width() * 0.5);
    p.setBrush(tokens::color(tokens::kVeilWhite5));
    p.drawEllipse(
        QPointF(r.right() - r.width() * 0.15, r.bottom() - r.height() * 0.3), r.width() * 0.22, r.width() * 0.22);
}

// Each feature is an icon name followed by its text, in the order of the Feature struct's fields.
AuthBrandingPanel::AuthBrandingPanel(QWidget* parent)
    : BrandingPanelBase(
        BrandingTexts { QStringLiteral("Supercharge Your\nSales Pipeline"),
            QStringLiteral("The all-in-one CRM to manage contacts,\ntrack deals, and close more business."),
            { { QStringLiteral("people"), QStringLiteral("Manage contacts & companies effortlessly") },
                { QStringLiteral("trending_up"), QStringLiteral("Track deals & leads in real-time") },
                { QStringLiteral("group"), QStringLiteral("Collaborate with your team seamlessly") },
                { QStringLiteral("auto_awesome"), QStringLiteral("AI-powered insights & analytics") } } },
        parent)
{
}

RegistrationBrandingPanel::RegistrationBrandingPanel(QWidget* parent)
    : BrandingPanelBase(
        BrandingTexts { QStringLiteral("Start Your Journey\nwith Kestrum"),
            QStringLiteral("Set up your free account in minutes\nand start closing more deals today."),
            { { QStringLiteral("person"), QStringLiteral("Build your personal & company profile") },
                { QStringLiteral("work"), QStringLiteral("Set up your industry & workspace") },
                { QStringLiteral("trending_up"), QStringLiteral("Track deals & leads from day one") },
                { QStringLiteral("auto_awesome"), QStringLiteral("AI-powered insights & automation") } } },
        parent)
{
    // Replaces the name set by the base constructor, so a lookup or style rule for
    // "authBrandingPanel" does not match this panel.
    setObjectName(QStringLiteral("registrationBrandingPanel"));
}
