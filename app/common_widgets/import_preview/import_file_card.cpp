/*
 * Builds the whole upload card once, in its constructor: the presence of a file name decides the
 * border, the icon and both texts. Nothing here updates them later, so showing another file takes
 * a new card. The tap callback goes straight to the base row, and the card itself connects no
 * signals.
 */
#include "common_widgets/import_preview/import_file_card.h"
#include "utils/shown_text.h"

#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/notification_banner/notification_banner.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// `style` is joined directly to "border:none;", so it must end with a semicolon. With the plain
// text format a file name that holds markup is shown as typed.
QLabel* cardText(const QString& text, const QString& style, QWidget* parent)
{
    auto* label = new QLabel(shown_text::forLabel(text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    label->setStyleSheet(style + u"border:none;");
    return label;
}

} // namespace

// Only `onTap` is moved out of the options here; the body still reads the other members.
ImportFileCard::ImportFileCard(Options o, QWidget* parent)
    : TapRow(std::move(o.onTap), parent)
{
    setObjectName(QStringLiteral("uploadBox"));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_StyledBackground, true);
    // The id selector keeps the dashed border on the card and off its child widgets. The test is
    // for presence: a file name that is given but empty still counts as a file.
    setStyleSheet(QStringLiteral("#uploadBox{background:white;border:1.5px dashed %1;border-radius:12px;}")
                      .arg(o.fileName ? tokens::css(tokens::kAccentBlue) : tokens::css(tokens::kSlateBorder)));
    auto* layout = box::column(this, { 16, 24, 16, 24 }, 8);
    auto* disc = new QWidget(this);
    // The radius of 28 in the style below is half of this side, which makes the square a circle;
    // change both together.
    disc->setFixedSize(56, 56);
    disc->setAttribute(Qt::WA_StyledBackground, true);
    disc->setStyleSheet(
        QStringLiteral("background:%1;border-radius:28px;border:none;").arg(tokens::css(tokens::kIconTileBlue)));
    auto* discLayout = box::row(disc, { 0, 0, 0, 0 });
    discLayout->addWidget(new MaterialIcon(o.fileName ? QStringLiteral("check_circle") : QStringLiteral("cloud_upload"),
                              28, QColor::fromRgba(tokens::kAccentBlue), disc),
        0, Qt::AlignCenter);
    layout->addWidget(disc, 0, Qt::AlignHCenter);
    const QString grey = QStringLiteral("color:%1;font-size:13px;").arg(tokens::css(tokens::kTextCaptionSlate));
    QLabel* first = nullptr;
    QLabel* second = nullptr;
    if (o.fileName) {
        first = cardText(
            *o.fileName, QStringLiteral("color:%1;font-weight:600;").arg(tokens::css(tokens::kAccentBlue)), this);
        second = cardText(QStringLiteral("Tap to change file"), grey, this);
    } else {
        first = cardText(o.emptyTitle,
            QStringLiteral("color:%1;font-weight:600;").arg(tokens::css(tokens::kTextPrimarySlate)), this);
        second = cardText(o.emptySubtitle, grey, this);
    }
    first->setObjectName(QStringLiteral("uploadTitle"));
    layout->addWidget(first);
    layout->addWidget(second);
    // A note passed along with a file name is ignored.
    if (!o.fileName && !o.note.isEmpty()) {
        auto* note = new NotificationBanner(o.note, ToastType::failed, 12, std::nullopt, this);
        note->setObjectName(QStringLiteral("uploadSizeNote"));
        layout->addWidget(note);
    }
}
