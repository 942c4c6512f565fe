/*
 * Makes a line edit stripped of its own box, for use inside a decoration.
 */
#include "common_widgets/app_text_field/bare_input.h"

#include "utils/design_tokens.h"

#include <QLineEdit>

QLineEdit* bareInput(const QString& name, const QFont& font, const QColor& text, QWidget* parent)
{
    auto* input = new QLineEdit(parent);
    if (!name.isEmpty())
        input->setObjectName(name);
    input->setFrame(false);
    input->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; }"));
    input->setFont(font);
    // Starts from the edit's present palette, so roles other than text and hint keep their
    // colours.
    QPalette pal = input->palette();
    pal.setColor(QPalette::Text, text);
    pal.setColor(QPalette::PlaceholderText, tokens::color(tokens::kSecondaryGrey));
    input->setPalette(pal);
    return input;
}
