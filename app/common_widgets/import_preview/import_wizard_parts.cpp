/*
 * Builds the pieces that import wizard screens put together: a column with its app bar, a scroll
 * area, a button bar, styled texts and a warning. They hold no wizard state; each function creates
 * its widgets under the given parent and returns plain pointers for the caller to fill or connect.
 * Apart from the widgets, sampleColumns turns parsed rows into a header with samples for each
 * column.
 */
#include "common_widgets/import_preview/import_wizard_parts.h"
#include "common_widgets/styled_box/styled_box.h"
#include "common_widgets/styled_button/styled_button.h"
#include "utils/shown_text.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/toast/desktop_toasts.h"
#include "core/navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace import_wizard {

// `name` serves as both the object name and the id in the style sheet, so it must be a valid CSS
// identifier or the background will not apply. The returned layout already holds the app bar, and
// what the caller adds goes below it.
QVBoxLayout* screenColumn(QWidget* screen, const QString& name, const QString& title)
{
    screen->setObjectName(name);
    screen->setAttribute(Qt::WA_StyledBackground, true);
    screen->setStyleSheet(QStringLiteral("#%1{background:%2;}").arg(name, tokens::css(tokens::kSurfaceMuted)));
    auto* layout = box::column(screen, { 0, 0, 0, 0 }, 0);
    layout->addWidget(CustomAppBar::secondary(
        title, {}, [] { core::Navigator::instance().back(); }, true, screen));
    return layout;
}

QScrollArea* stepScroll(const QString& name, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(name);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the step's widget follow the width of the viewport, so that wrapped texts break there;
    // with the sideways bar off, anything wider would be cut.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
}

// `primary` is a copy, and of its fields the height, background and spinner colour are overwritten
// here; a label survives when it is not empty. Back's click is not connected here, which is left
// to the caller through the returned pointers.
ButtonBar buttonBar(tokens::Colour backText, tokens::Colour backBorder, const QString& backRadius,
    PrimaryButton::Options primary, QWidget* parent)
{
    auto* bar = styledBox(QStringLiteral("importButtonBar"),
        QStringLiteral("#importButtonBar{background:white;border-top:1px solid %1;}")
            .arg(tokens::css(tokens::kBorderGrey)),
        parent);
    auto* row = box::row(bar, { 16, 10, 16, 10 }, 12);
    auto* back = styledButton(QStringLiteral("Back"), QStringLiteral("importBack"),
        QStringLiteral("QPushButton{background:white;color:%1;border:1px solid %2;"
                       "border-radius:%3;font-weight:600;}")
            .arg(tokens::css(backText), tokens::css(backBorder), backRadius),
        bar);
    back->setFixedHeight(50);
    if (primary.label.isEmpty())
        primary.label = QStringLiteral("Next");
    primary.height = 50;
    primary.backgroundColor = QColor::fromRgba(tokens::kAccentBlue);
    primary.spinnerColor = Qt::white;
    auto* next = new PrimaryButton(primary, bar);
    row->addWidget(back, 1);
    row->addWidget(next, 1);
    // A toast that tells why Next did not go on leaves the buttons free.
    DesktopToasts::keepClear(bar);
    return { bar, back, next };
}

// Plain text format matters because messages can carry text from a user's file, which must not be
// read as markup.
QLabel* text(const QString& text, const QString& style, QWidget* parent)
{
    auto* label = new QLabel(shown_text::forLabel(text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    return label;
}

// Built at the first call and then kept for the life of the program, so the returned reference
// stays valid.
const QString& headingStyle()
{
    static const QString s
        = QStringLiteral("color:%1;font-size:18px;font-weight:700;").arg(tokens::css(tokens::kTextPrimarySlate));
    return s;
}

const QString& greyStyle()
{
    static const QString s = QStringLiteral("color:%1;font-size:13px;").arg(tokens::css(tokens::kTextCaptionSlate));
    return s;
}

// The header decides the number of columns: cells beyond it are dropped, and no rows give an empty
// list. With rows {Name, Phone}, {a}, {b, 555}, Name gets a and b, while Phone gets only 555. So
// the samples of two columns at the same index need not come from the same row. An empty cell that
// exists is kept as an empty sample.
QList<SampleColumn> sampleColumns(const QList<QStringList>& rows)
{
    QList<SampleColumn> out;
    if (rows.isEmpty())
        return out;
    const QStringList& header = rows.front();
    for (qsizetype i = 0; i < header.size(); ++i) {
        SampleColumn col { header.at(i), {} };
        for (qsizetype r = 1; r <= 2 && r < rows.size(); ++r)
            if (i < rows.at(r).size())
                col.samples.append(rows.at(r).at(i));
        out.append(col);
    }
    return out;
}

// The stretch of 1 on the text gives it the width beside the icon, in which it wraps.
QWidget* nameMappingWarning(const QString& message, QWidget* parent)
{
    auto* warning = styledBox(QStringLiteral("nameMappingWarning"),
        QStringLiteral("#nameMappingWarning{background:%1;border-radius:8px;}").arg(tokens::css(tokens::kErrorTint)),
        parent);
    auto* row = box::row(warning, { 12, 10, 12, 10 });
    row->addWidget(
        new MaterialIcon(QStringLiteral("warning_amber"), 20, QColor::fromRgba(tokens::kDestructiveRed), warning));
    row->addWidget(
        text(message, QStringLiteral("color:%1;font-size:13px;").arg(tokens::css(tokens::kDestructiveRed)), warning),
        1);
    return warning;
}

} // namespace import_wizard
