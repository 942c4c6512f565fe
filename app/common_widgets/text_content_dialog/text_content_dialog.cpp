/*
 * Shows long text in two sizes: a clamped preview that works out from its width whether a link is
 * needed, and a dialog sized to the whole text within fixed limits. The preview's heightForWidth
 * tells the parent layout how much room it needs, and relayout, run on every resize, places text
 * and link by hand from the same measurements. A click on the link passes the full text to
 * TextContentDialog::show, which pushes the dialog as an overlay route and waits for its result.
 * The dialog does not close itself: both its buttons emit closeRequested, which show connects to
 * the route.
 */
#include "common_widgets/text_content_dialog/text_content_dialog.h"

#include "common_widgets/base_extenstions/app_text.h"
#include "common_widgets/base_extenstions/decorated_box.h"
#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "utils/design_tokens.h"
#include "utils/plain_text.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kTextContentDialogRadius = 12;
constexpr int kSideGap = 48;
constexpr int kVerticalGap = 32;
constexpr int kMaxWidth = 640;
constexpr int kMaxHeight = 560;
constexpr int kTitlePx = 16;
constexpr int kBodyPx = 13;
constexpr double kBodyLineHeightPercent = 155;
constexpr int kCloseIcon = 20;
constexpr int kLinkGap = 6;
constexpr QMargins kTextContentDialogHeaderPadding { 20, 16, 12, 14 };
constexpr QMargins kBodyPadding { 20, 18, 20, 18 };
constexpr QMargins kFooterPadding { 16, 12, 16, 12 };

QWidget* divider(QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    dtFillBackground(line, tokens::color(tokens::kPanelBorder));
    return line;
}

// A round 36 px button (the 20 px icon plus 8 on each side). Hover and press are read when
// painting, so entering and leaving must ask for a repaint or the tint would lag behind the
// pointer.
class IconButton : public QAbstractButton {
public:
    IconButton(const QString& icon, const QString& tip, QWidget* parent)
        : QAbstractButton(parent)
        , m_icon(icon)
    {
        setFixedSize(kCloseIcon + 16, kCloseIcon + 16);
        setToolTip(plainToolTip(tip));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (underMouse() || isDown()) {
            QColor hover = tokens::color(tokens::kSecondaryGrey);
            hover.setAlphaF(isDown() ? 0.16f : 0.08f);
            p.setPen(Qt::NoPen);
            p.setBrush(hover);
            p.drawEllipse(rect());
        }
        QRectF r(0, 0, kCloseIcon, kCloseIcon);
        r.moveCenter(QRectF(rect()).center());
        icons::paint(p, r, m_icon, tokens::color(tokens::kSecondaryGrey));
    }
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    QString m_icon;
};

// The link is placed by hand at its sizeHint, not by a layout, so that hint is its real size and
// click area. The extra 4 px in width and 2 in height leave the highlight a small edge around the
// text.
class ReadMoreLink : public QAbstractButton {
public:
    ReadMoreLink(const QString& label, const TextStyle& style, QWidget* parent)
        : QAbstractButton(parent)
    {
        setText(label);
        setFont(style.withWeight(600).font());
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        const QFontMetrics fm(font());
        return { fm.horizontalAdvance(text()) + 4, fm.height() + 2 };
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (underMouse() || isDown()) {
            QColor highlight = tokens::color(tokens::kBrandBlue);
            highlight.setAlphaF(isDown() ? 0.16f : 0.08f);
            p.setPen(Qt::NoPen);
            p.setBrush(highlight);
            p.drawRoundedRect(QRectF(rect()), 4, 4);
        }
        p.setFont(font());
        p.setPen(tokens::color(tokens::kBrandBlue));
        p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    }
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }
};

// Centres the content in the area, at most 640 x 560 and clear of the side and vertical gaps. In
// an area of 600 x 400 the width is 600 - 96 = 504 and the height at most 400 - 64 = 336. The
// inner max(0, ...) keeps the upper bound from falling below the lower one in a tiny area, which
// std::clamp does not allow.
QRect dialogPlacement(const QRect& area, QWidget* content)
{
    const int width = std::min(kMaxWidth, area.width() - 2 * kSideGap);
    const int maxHeight = std::min(kMaxHeight, area.height() - 2 * kVerticalGap);
    const int wanted = content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
    QRect r(0, 0, std::max(0, width), std::clamp(wanted, 0, std::max(0, maxHeight)));
    r.moveCenter(area.center());
    return r;
}

} // namespace

TextContentDialog::TextContentDialog(const QString& title, const QString& content, QWidget* parent)
    : QWidget(parent)
    , m_body(new QTextBrowser)
    , m_header(new QWidget(this))
    , m_footer(new QWidget(this))
{
    // paintEvent fills only a rounded panel, so the corners outside it must stay see-through.
    setAttribute(Qt::WA_TranslucentBackground);
    auto* column = box::column(this, { 0, 0, 0, 0 }, 0);

    auto* headerRow = box::row(m_header, kTextContentDialogHeaderPadding);
    auto* titleText = new AppText(title, TextStyle { kTitlePx, 700, tokens::color(tokens::kTextOnSurface) }, m_header);
    titleText->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* close = new IconButton(QStringLiteral("close"), QStringLiteral("Close"), m_header);
    headerRow->addWidget(titleText, 1, Qt::AlignVCenter);
    headerRow->addWidget(close, 0, Qt::AlignVCenter);
    column->addWidget(m_header);
    column->addWidget(divider(this));

    const QString trimmed = content.trimmed();
    const bool empty = trimmed.isEmpty();
    m_body->setFrameShape(QFrame::NoFrame);
    m_body->setOpenLinks(false);
    m_body->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_body->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // bodyBox already supplies kBodyPadding; the document's default margin would come on top of
    // it.
    m_body->document()->setDocumentMargin(0);
    m_body->setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; }"));
    QFont bodyFont;
    bodyFont.setPixelSize(kBodyPx);
    m_body->document()->setDefaultFont(bodyFont);
    // Set as plain text, so markup in the content appears as typed. This has to come before the
    // formats below: they are merged into the blocks that exist at that moment, and replacing the
    // text later would lose the line height.
    m_body->setPlainText(empty ? kEmptyText : trimmed);
    QTextCursor cursor(m_body->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat block;
    block.setLineHeight(kBodyLineHeightPercent, QTextBlockFormat::ProportionalHeight);
    cursor.mergeBlockFormat(block);
    QTextCharFormat chars;
    chars.setForeground(tokens::color(empty ? tokens::kSecondaryGrey : tokens::kTextOnSurface));
    cursor.mergeCharFormat(chars);
    auto* bodyBox = new QWidget(this);
    auto* bodyLayout = box::column(bodyBox, kBodyPadding);
    bodyLayout->addWidget(m_body);
    // Only the body stretches. When the placement caps the height, header and footer keep theirs
    // and the text scrolls inside the browser.
    column->addWidget(bodyBox, 1);
    column->addWidget(divider(this));

    auto* footerRow = box::row(m_footer, kFooterPadding);
    footerRow->addStretch(1);
    auto* closeButton = new CustomTextButton(
        QStringLiteral("Close"), [this] { Q_EMIT closeRequested(); }, m_footer);
    footerRow->addWidget(closeButton);
    column->addWidget(m_footer);

    connect(close, &QAbstractButton::clicked, this, &TextContentDialog::closeRequested);
}

QSize TextContentDialog::sizeHint() const
{
    // Measured on a copy: the shown document keeps the width it is laid out at.
    std::unique_ptr<QTextDocument> doc(m_body->document()->clone());
    // At a width of 640 the text gets 600. The floor of 1 matters before the dialog has a real
    // width, because a text width of -1 would switch wrapping off.
    const int bodyWidth = std::max(1, width() - kBodyPadding.left() - kBodyPadding.right());
    doc->setTextWidth(bodyWidth);
    const int body = int(std::ceil(doc->size().height())) + kBodyPadding.top() + kBodyPadding.bottom();
    // The 2 stands for the two dividers of 1 px each. The height belongs to the present width(),
    // while the hinted width is always kMaxWidth, so a caller has to resize the dialog before
    // asking.
    return { kMaxWidth, m_header->sizeHint().height() + 2 + body + m_footer->sizeHint().height() };
}

void TextContentDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    BoxDecoration deco;
    deco.color = tokens::color(tokens::kWhite);
    deco.radius = BorderRadius::circular(kTextContentDialogRadius);
    deco.paint(p, QRectF(rect()));
}

// Both parameters are references held across a coroutine, so they may be read only before the
// co_await; by then the dialog has been built from them. The host is checked first, so nothing is
// allocated when there is nowhere to show it.
QCoro::Task<> TextContentDialog::show(const QString& title, const QString& content)
{
    OverlayHost* host = OverlayHost::instance();
    if (!host)
        co_return;
    auto* dialog = new TextContentDialog(title, content);
    OverlayOptions options;
    options.barrierOpacity = kBarrierOpacity;
    options.placement = [](const QRect& area, QWidget* c) {
        // The body's height depends on the width, so measure at the width it gets.
        const int width = std::min(kMaxWidth, area.width() - 2 * kSideGap);
        c->resize(width, c->height());
        // Must follow the resize, since sizeHint() wraps the text at the current width().
        return dialogPlacement(area, c);
    };
    DtOverlayRoute* route = DtOverlayRoute::push(dialog, options);
    QObject::connect(dialog, &TextContentDialog::closeRequested, route, [route] { route->close(); });
    co_await route->result();
}

ClampedTextReadMore::ClampedTextReadMore(const QString& text, const QString& dialogTitle, int maxLines,
    const TextStyle& style, const QString& linkLabel, QWidget* parent)
    : QWidget(parent)
    , m_fullText(text)
    , m_title(dialogTitle)
    , m_blank(text.trimmed().isEmpty())
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Blank text takes no room and leaves m_text and m_link null. The measuring and layout methods
    // therefore test m_blank before touching either.
    if (m_blank) {
        setFixedSize(0, 0);
        return;
    }
    m_text = new AppText(text, style, this);
    m_text->setMaxLines(maxLines);
    m_text->setOverflow(TextOverflow::ellipsis);
    auto* link = new ReadMoreLink(linkLabel, style, this);
    m_link = link;
    // Hidden explicitly, or showing the parent would show the link as well.
    m_link->hide();
    connect(link, &QAbstractButton::clicked, this, [this] { TextContentDialog::show(m_title, m_fullText); });
}

bool ClampedTextReadMore::isLinkShown() const
{
    // isHidden() tells whether the link itself was hidden. isVisible() would also be false while a
    // parent is not yet shown, and relayout would then see a change that never happened.
    return m_link && !m_link->isHidden();
}

// Depends on the width alone, not on whether the link is shown now, so a layout can try several
// widths. A clamped text 60 high with a link 18 high gives 60 + 6 + 18 = 84; text that fits gives
// just its own height.
int ClampedTextReadMore::heightForWidth(int width) const
{
    if (m_blank)
        return 0;
    int h = m_text->heightForWidth(width);
    if (m_text->didExceedMaxLines(width))
        h += kLinkGap + m_link->sizeHint().height();
    return h;
}

QSize ClampedTextReadMore::sizeHint() const
{
    if (m_blank)
        return { 0, 0 };
    const int w = m_text->sizeHint().width();
    return { w, heightForWidth(w) };
}

void ClampedTextReadMore::resizeEvent(QResizeEvent*)
{
    relayout(width());
}

void ClampedTextReadMore::relayout(int width)
{
    if (m_blank)
        return;
    const int textHeight = m_text->heightForWidth(width);
    m_text->setGeometry(0, 0, width, textHeight);
    const bool overflow = m_text->didExceedMaxLines(width);
    // updateGeometry() can make the parent lay out again and so lead back here. Calling it only
    // when the link appears or goes lets that settle instead of repeating on each resize.
    if (overflow != isLinkShown()) {
        m_link->setVisible(overflow);
        updateGeometry();
    }
    if (overflow)
        m_link->setGeometry(QRect(QPoint(0, textHeight + kLinkGap), m_link->sizeHint()));
}
