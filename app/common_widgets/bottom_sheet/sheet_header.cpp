/*
 * Lays out a title and two buttons in one row and switches the row between idle and saving. The
 * ring is a child of the save button outside any layout, so setSaving() places it by hand.
 */
#include "common_widgets/bottom_sheet/sheet_header.h"

#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/styled_button/styled_button.h"
#include "utils/design_tokens.h"
#include "utils/plain_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kSheetSpinner = 16;

} // namespace

SheetHeader::SheetHeader(const QString& title, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("sheetHeader"));
    auto* h = box::row(this, { 16, 12, 16, 12 }, 8);
    m_title = new QLabel(title, this);
    m_title->setTextFormat(Qt::PlainText);
    profile::setTextLook(m_title, 17, 600, tokens::kTextOnSurface);
    // A title longer than the room the buttons leave goes on to a second line.
    m_title->setWordWrap(true);
    // The title's own width is ignored, so a long one cannot push the buttons out; it gets what
    // they leave.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_title->setToolTip(plainToolTip(title));
    m_title->setObjectName(QStringLiteral("sheetTitle"));
    h->addWidget(m_title, 1);
    m_close = new QPushButton(QStringLiteral("CLOSE"), this);
    m_close->setObjectName(QStringLiteral("sheetClose"));
    m_close->setFlat(true);
    m_close->setCursor(Qt::PointingHandCursor);
    h->addWidget(m_close);
    m_save = styledButton(QStringLiteral("SAVE"), QStringLiteral("sheetSave"),
        QStringLiteral(
            "QPushButton { background: %1; color: white; border: none; border-radius: 6px; padding: 6px 14px; }"
            "QPushButton:disabled { background: %2; }")
            .arg(tokens::css(tokens::kBrandBlue), tokens::css(tokens::kPrimaryDisabledLight)),
        this);
    // Keeps the button from collapsing around the ring when setSaving() empties its text.
    m_save->setMinimumWidth(72);
    m_spinner = new CircularProgress(kSheetSpinner, Qt::white, m_save);
    m_spinner->hide();
    h->addWidget(m_save);
}

void SheetHeader::setSaving(bool saving)
{
    m_close->setEnabled(!saving);
    m_save->setEnabled(!saving);
    m_save->setText(saving ? QString() : QStringLiteral("SAVE"));
    m_spinner->setVisible(saving);
    // Centred anew on each call, because the button's width is settled only by the layout: at 72
    // px wide the ring starts at (72 - 16) / 2 = 28.
    m_spinner->move((m_save->width() - kSheetSpinner) / 2, (m_save->height() - kSheetSpinner) / 2);
}
