/*
 * Turns a caption into a grey rich-text label in which an asterisk anywhere in the text becomes
 * one red asterisk at the end.
 */
#include "common_widgets/details_widgets/field_caption.h"

#include "utils/app_text_style.h"
#include "utils/design_tokens.h"

#include <QColor>
#include <QLabel>

QString fieldCaptionHtml(const QString& text)
{
    QString caption = text;
    const bool required = caption.contains(QLatin1Char('*'));
    caption.remove(QLatin1Char('*'));
    // Escaped before the span is added, so markup characters in the caption show as typed while
    // the span still works.
    QString html = caption.trimmed().toHtmlEscaped();
    if (required)
        html += QStringLiteral("<span style=\"color:%1\"> *</span>")
                    .arg(QColor::fromRgba(tokens::kDestructiveRed).name());
    return html;
}

QLabel* fieldCaption(const QString& text, QWidget* parent)
{
    auto* caption = new QLabel(fieldCaptionHtml(text), parent);
    // Set outright because a caption without an asterisk has no tags, and its escaped characters
    // could otherwise show as entities.
    caption->setTextFormat(Qt::RichText);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    AppTextStyle::text14StyleW500().withColor(QColor::fromRgba(tokens::kSecondaryGrey)).applyTo(caption);
    return caption;
}
