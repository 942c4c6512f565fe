/*
 * Offers two fixed choices as cards and gives the awaiting caller the tapped one as a string. The
 * cards know nothing of show(): a left click looks up the enclosing BottomSheetFrame and dismisses
 * it with the card's value. That value comes back through sheetResult() as a QVariant, which
 * show() unwraps, while a sheet closed without one yields nullopt.
 */
#include "common_widgets/bottom_sheet/campaign_type_bottom_sheet.h"

#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/bottom_sheet/sheet_result.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/profile/profile_widgets.h"
#include "utils/design_tokens.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// One choice: icon, title, description and the blue "Setup" bar; a tap
// anywhere closes the sheet with the card's value.
class CampaignTypeChoiceCard : public QWidget {
public:
    CampaignTypeChoiceCard(const QString& icon, QRgb iconColor, const QString& title, const QString& description,
        QString value, QWidget* parent)
        : QWidget(parent)
        , m_value(std::move(value))
    {
        // Reads m_value, not the parameter, because the initializer list has already moved the
        // string out of `value`.
        setObjectName(QStringLiteral("campaignTypeCard:") + m_value);
        setCursor(Qt::PointingHandCursor);
        auto* col = box::column(this, { 16, 16, 16, 16 }, 8);
        col->addWidget(new MaterialIcon(icon, 48, QColor::fromRgba(iconColor), this), 0, Qt::AlignHCenter);
        col->addWidget(profile::label(title, 16, 600, tokens::kTextOnSurface, this), 0, Qt::AlignHCenter);
        QLabel* d = profile::label(description, 12, 400, tokens::kSecondaryGrey, this);
        d->setWordWrap(true);
        d->setAlignment(Qt::AlignHCenter);
        // Word wrap alone would let a long description grow the card; the cap is three text lines,
        // so a line spacing of 15 allows 45 pixels.
        d->setMaximumHeight(d->fontMetrics().lineSpacing() * 3);
        col->addWidget(d);
        auto* bar = new QWidget(this);
        bar->setFixedHeight(40);
        dtFillBackground(bar, QColor::fromRgba(tokens::kBrandBlue));
        auto* row = box::row(bar, { 0, 0, 0, 0 }, 6);
        row->addStretch(1);
        row->addWidget(new MaterialIcon(QStringLiteral("add"), 18, Qt::white, bar));
        row->addWidget(profile::label(QStringLiteral("Setup"), 14, 600, tokens::kWhite, bar));
        row->addStretch(1);
        col->addWidget(bar);
        // Has to come after the last child is created, since findChildren() returns just the
        // widgets that exist at that moment. It searches recursively, so the icon and label inside
        // the bar are covered too and the card itself receives the mouse events.
        for (QWidget* child : findChildren<QWidget*>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor::fromRgba(tokens::kBorderGrey), 1));
        p.setBrush(Qt::white);
        // A one pixel pen is centred on its path, so the half pixel inset keeps the outline inside
        // the widget: at width 100 the path runs from 0.5 to 99.5 and the stroke covers 0 to 100.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Qt delivers the release to the pressed widget even after the pointer has left it, so the
        // rect test lets a user cancel by dragging off the card.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            if (auto* frame = BottomSheetFrame::enclosing(this))
                frame->dismiss(QVariant(m_value));
    }

private:
    QString m_value;
};

} // namespace

QCoro::Task<std::optional<QString>> CampaignTypeBottomSheet::show()
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("campaignTypeSheet"));
    auto* col = box::column(content, { 16, 20, 16, 24 }, 16);
    col->addWidget(profile::label(QStringLiteral("Select Campaign Type"), 18, 700, tokens::kTextOnSurface, content));
    col->addWidget(
        new CampaignTypeChoiceCard(QStringLiteral("chat"), tokens::kWhatsappGreen, QStringLiteral("Whatsapp Campaign"),
            QStringLiteral("Outreach and connect smarter with your audience through WhatsApp."),
            QStringLiteral("whatsapp"), content));
    col->addWidget(
        new CampaignTypeChoiceCard(QStringLiteral("mail"), tokens::kEmailActionRed, QStringLiteral("Email Campaign"),
            QStringLiteral("Deliver tailored email campaigns that engage your audience and drive results."),
            QStringLiteral("email"), content));
    const std::optional<QVariant> chosen = co_await sheetResult(content);
    if (!chosen)
        co_return std::nullopt;
    // The variant wraps the card's QString, so the first card comes out as "whatsapp" unchanged.
    co_return chosen->toString();
}
