/*
 * Builds the whole empty state once, in the constructor: picture, title, optional description and
 * optional buttons in one column inside a scroll area. The options are stored first, because
 * isCompact() reads them to choose the gaps and the scroll bar policy. Stretches above and below
 * the column centre it while there is room to spare. Later changes to the options have no path
 * into the widgets, so a different state needs a new widget.
 */
#include "common_widgets/empty_state/empty_state_widget.h"

#include "common_widgets/empty_state/icon_with_rounded.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/primary_button/primary_button.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"
#include "utils/svg_gen_image.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

EmptyStateWidget::EmptyStateWidget(const QString& title, Options options, QWidget* parent)
    : QWidget(parent)
    , m_o(std::move(options))
{
    setObjectName(QStringLiteral("emptyStateWidget"));
    const bool compact = isCompact();
    auto* outer = box::column(this, { 0, 0, 0, 0 });
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The body grows with the viewport, which gives the stretches in its column the height they
    // need to centre the content.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (compact)
        m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(m_scroll);

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("emptyStateBody"));
    // The selector names the body alone, so the transparent background does not spread to the
    // labels and buttons inside it.
    body->setStyleSheet(QStringLiteral("#emptyStateBody { background: transparent; }"));
    const int side = qRound(ScreenUtil::w(40));
    auto* column = box::column(body, { side, 0, side, 0 }, 0);
    column->addStretch();

    IconWithRounded::Options icon;
    icon.svgPath = m_o.imagePath;
    // Without a colour from the caller the default in IconWithRounded::Options stands. The size is
    // different: it is set in either case, so that class's own default of 110w does not apply
    // here.
    if (m_o.iconColor)
        icon.iconColor = *m_o.iconColor;
    icon.size = m_o.size.value_or(qRound(ScreenUtil::w(164)));
    column->addWidget(new IconWithRounded(icon, body), 0, Qt::AlignHCenter);

    column->addSpacing(qRound(ScreenUtil::h(compact ? 16 : 24)));
    auto* heading = new QLabel(title, body);
    heading->setTextFormat(Qt::PlainText);
    heading->setObjectName(QStringLiteral("emptyStateTitle"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);
    TextStyle ts;
    ts.pixelSize = m_o.titleFontSize.value_or(ScreenUtil::sp(20));
    ts.weight = m_o.titleFontWeight;
    ts.color = tokens::color(tokens::kTextStandard);
    ts.applyTo(heading);
    column->addWidget(heading);

    // A description of nothing but spaces counts as none, and its gap is left out too.
    if (!m_o.description.trimmed().isEmpty()) {
        column->addSpacing(compact ? 4 : 8);
        auto* desc = new QLabel(body);
        desc->setObjectName(QStringLiteral("emptyStateDescription"));
        desc->setAlignment(Qt::AlignCenter);
        desc->setWordWrap(true);
        desc->setTextFormat(Qt::RichText);
        TextStyle ds;
        ds.pixelSize = m_o.descFontSize.value_or(ScreenUtil::sp(14));
        ds.color = tokens::color(tokens::kTextBody);
        desc->setFont(ds.font());
        // Rich text is used for the line height, so the description is escaped and a "<" in it
        // shows as typed. Both values go into one arg() call, which fills the places in a single
        // pass: a "%1" inside the description stays as it is.
        desc->setText(QStringLiteral("<div style=\"line-height:130%; color:%1;\">%2</div>")
                          .arg(ds.color.name(), m_o.description.toHtmlEscaped()));
        column->addWidget(desc);
    }

    column->addSpacing(40);
    if (m_o.isPrimaryBtnShow.value_or(false)) {
        PrimaryButton::Options p;
        p.label = m_o.buttonText;
        // A missing callback is replaced by one that does nothing, since calling an empty
        // std::function throws. The secondary button does the same.
        p.onPressed = m_o.onButtonPressed ? m_o.onButtonPressed : [] {};
        p.height = 50;
        p.cornerRadius = 8;
        p.labelColor = Qt::white;
        if (m_o.prefixIconShow)
            p.leading = [](QWidget* parent) -> QWidget* {
                const int s = qRound(ScreenUtil::w(16));
                return SvgGenImage(QStringLiteral("assets/svg/plus.svg")).svg(QColor(Qt::white), s, s, parent);
            };
        m_primary = new PrimaryButton(std::move(p), body);
        m_primary->setObjectName(QStringLiteral("emptyStatePrimary"));
        column->addWidget(m_primary);
    }
    if (m_o.isSecondaryBtnShow.value_or(false)) {
        // This gap adds to the 40 px above the buttons: with only the secondary button shown, it
        // stands 48 px below the text.
        column->addSpacing(8);
        PrimaryButton::Options s;
        s.label = m_o.secondaryButtonText;
        s.onPressed = m_o.onSecondaryBtnPressed ? m_o.onSecondaryBtnPressed : [] {};
        s.height = 50;
        s.cornerRadius = 8;
        s.backgroundColor = Qt::white;
        s.labelColor = tokens::color(tokens::kSecondaryGrey);
        s.borderColor = m_o.borderColor;
        m_secondary = new PrimaryButton(std::move(s), body);
        m_secondary->setObjectName(QStringLiteral("emptyStateSecondary"));
        column->addWidget(m_secondary);
    }
    column->addStretch();
    // The body is handed over last, with its layout in place, as QScrollArea requires; the scroll
    // area then owns it.
    m_scroll->setWidget(body);
}
