/*
 * Builds the content that explains calendar access and, on Next, replaces it with a notice. The
 * constructor stacks a painted badge, a lead line, the bullets, a note and the button, whose click
 * runs next(). That closes the layer holding the content first and then calls
 * showWebVersionDialog(), which pushes a NoticeDialog on the overlay host and ties its OK button
 * to the new layer. No calendar request is made here.
 */
#include "common_widgets/bottom_sheet/google_calendar_connect_sheet.h"

#include "common_widgets/base_extenstions/app_text.h"
#include "common_widgets/base_extenstions/decorated_box.h"
#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The badge icon is centred, so 96 and 44 leave (96 - 44) / 2 = 26 px of tinted disc on each side
// of it.
constexpr int kBadge = 96;
constexpr int kBadgeIcon = 44;
constexpr int kBulletGap = 6;
constexpr int kDialogWidth = 360;
constexpr int kDialogPadding = 24;
constexpr int kDialogRadius = 12;

// The list is built on the first call and handed out by reference, so the constructor's loop walks
// it without a copy.
const QStringList& bullets()
{
    static const QStringList b {
        QStringLiteral("Checking calendar availability to prevent double bookings"),
        QStringLiteral("Suggesting optimal meeting times based on your availability"),
        QStringLiteral("Automatically adding events to your calendar"),
    };
    return b;
}

class Badge : public QWidget {
public:
    explicit Badge(QWidget* parent)
        : QWidget(parent)
    {
        // The badge has no layout and no size hint of its own, so the fixed size is what gives it
        // room in the column.
        setFixedSize(kBadge, kBadge);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = tokens::color(tokens::kBrandBlue);
        // Only the disc is thinned to 12 % opacity; the icon on top is painted in the full colour.
        fill.setAlphaF(0.12f);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(rect());
        QRectF icon(0, 0, kBadgeIcon, kBadgeIcon);
        // The centre is taken from a QRectF because QRect::center() works in whole pixels: for 96
        // px it gives 47, while this gives the true middle, 48.
        icon.moveCenter(QRectF(rect()).center());
        icons::paint(p, icon, QStringLiteral("calendar_today"), tokens::color(tokens::kBrandBlue));
    }
};

// The look is not set here: the "kind" property only gives a style sheet something to select on.
// The button grows to the width of its column and keeps its own height.
QPushButton* filledButton(const QString& label, QWidget* parent)
{
    auto* b = new QPushButton(label, parent);
    b->setProperty("kind", QStringLiteral("filled"));
    b->setCursor(Qt::PointingHandCursor);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}

// One bullet line: a larger "• " and the text wrapping under itself.
QWidget* bullet(const QString& text, QWidget* parent)
{
    auto* row = new QWidget(parent);
    // Half the gap goes above and half below, 3 px each, so two neighbouring bullets end up 6 px
    // apart in a list whose own spacing is 0.
    auto* l = box::row(row, { 0, kBulletGap / 2, 0, kBulletGap / 2 }, 0);
    const TextStyle style = AppTextStyle::text14StyleW400();
    auto* mark = new AppText(QStringLiteral("• "), style.withSize(style.pixelSize * 1.4), row);
    // The mark keeps its own width, so the spare width goes to the text and its wrapped lines
    // start beside the mark, not under it.
    mark->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* body = new AppText(text, style, row);
    l->addWidget(mark, 0, Qt::AlignTop);
    l->addWidget(body, 1, Qt::AlignVCenter);
    return row;
}

// A rounded white card with a title, a text and OK. The button is public because the card cannot
// close itself: its layer exists only after the push, and the caller connects the two.
class NoticeDialog : public QWidget {
public:
    NoticeDialog()
    {
        // Without this the corners outside the rounded card would be filled instead of showing
        // what lies behind.
        setAttribute(Qt::WA_TranslucentBackground);
        auto* column = box::column(this, { kDialogPadding, kDialogPadding, kDialogPadding, kDialogPadding }, 12);
        auto* title = new AppText(QStringLiteral("Connect Google Calendar"),
            AppTextStyle::text18StyleW600().withColor(tokens::color(tokens::kTextOnSurface)), this);
        title->setAlignment(Qt::AlignHCenter);
        auto* text = new AppText(
            QStringLiteral("Connect your Google account using the web version of Kestrum to enable calendar access."),
            AppTextStyle::text14StyleW400(), this);
        text->setAlignment(Qt::AlignHCenter);
        ok = filledButton(QStringLiteral("OK"), this);
        column->addWidget(title);
        column->addWidget(text);
        column->addSpacing(8);
        column->addWidget(ok);
        setFixedWidth(kDialogWidth);
    }
    QSize sizeHint() const override
    {
        // Wrapped text makes the height depend on the width. heightForWidth() answers -1 when
        // nothing in the layout wraps, and the maximum then falls back to the plain hint.
        return { kDialogWidth, std::max(layout()->heightForWidth(kDialogWidth), layout()->sizeHint().height()) };
    }
    QPushButton* ok = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        BoxDecoration deco;
        deco.color = tokens::color(tokens::kWhite);
        deco.radius = BorderRadius::circular(kDialogRadius);
        deco.paint(p, QRectF(rect()));
    }
};

} // namespace

GoogleCalendarConnectSheet::GoogleCalendarConnectSheet(QWidget* parent)
    : QWidget(parent)
    , m_next(filledButton(QStringLiteral("Next"), this))
{
    auto* column = box::column(this, { 0, 0, 0, 0 }, 12);
    column->addWidget(new Badge(this), 0, Qt::AlignHCenter);
    auto* lead = new AppText(QStringLiteral("We need access to your Google Calendar to schedule meetings"),
        AppTextStyle::text16StyleW600().withColor(tokens::color(tokens::kTextOnSurface)), this);
    lead->setAlignment(Qt::AlignHCenter);
    column->addWidget(lead);
    auto* list = new QVBoxLayout;
    list->setSpacing(0);
    for (const QString& b : bullets())
        list->addWidget(bullet(b, this));
    column->addLayout(list);

    auto* note = new QHBoxLayout;
    note->setSpacing(6);
    note->addWidget(new MaterialIcon(QStringLiteral("info_outline"), 16, tokens::color(tokens::kSecondaryGrey), this),
        0, Qt::AlignTop);
    note->addWidget(new AppText(QStringLiteral("Your data will be handled securely. You can disconnect at any time."),
                        AppTextStyle::text12StyleW400().withColor(tokens::color(tokens::kSecondaryGrey)), this),
        1);
    column->addLayout(note);
    // Takes the spare height of a tall sheet, which keeps Next at the bottom edge.
    column->addStretch(1);
    column->addWidget(m_next);
    connect(m_next, &QPushButton::clicked, this, &GoogleCalendarConnectSheet::next);
}

QSize GoogleCalendarConnectSheet::sizeHint() const
{
    const int w = 480;
    return { w, std::max(layout()->heightForWidth(w), layout()->sizeHint().height()) };
}

void GoogleCalendarConnectSheet::next()
{
    // The sheet goes first (closed with no result), so closing the notice
    // returns to the screen that opened it.
    if (BottomSheetFrame::enclosing(this)) {
        CustomBottomSheet::closeCustom(this);
        showWebVersionDialog();
        return;
    }
    // Outside a sheet frame the nearest overlay layer above is closed instead. With neither around
    // it, the content stays and only the notice opens.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* layer = qobject_cast<OverlayLayer*>(w)) {
            layer->close();
            break;
        }
    }
    // The call is static and touches no member, so it does not depend on the content outliving the
    // close.
    showWebVersionDialog();
}

void GoogleCalendarConnectSheet::showWebVersionDialog()
{
    OverlayHost* host = OverlayHost::instance();
    if (!host)
        return;
    // Made only after the host check, so a missing host leaves no parentless dialog behind.
    auto* dialog = new NoticeDialog;
    OverlayOptions options;
    options.barrierOpacity = tokens::kDialogBarrierOpacity;
    OverlayLayer* layer = host->push(dialog, options);
    QObject::connect(dialog->ok, &QPushButton::clicked, layer, &OverlayLayer::close);
}
