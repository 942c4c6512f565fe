#pragma once

// What the compact contact forms (the add-contact form, the card capture)
// share: the "required" rule, a caption above its field, the bar's "Save"
// that a spinner replaces while the form is busy, and the screen's column of
// bar and form.

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/details_widgets/field_caption.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/styled_button/styled_button.h"
#include "core/app_form.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace compact_form {

// `message` when the value is empty; nothing is trimmed.
inline Validator required(const char* message)
{
    return [message](const QString& value) -> std::optional<QString> {
        return value.isEmpty() ? std::optional<QString>(QString::fromLatin1(message)) : std::nullopt;
    };
}

inline void addCaptioned(QVBoxLayout* column, const QString& caption, QWidget* input, int gapAfter)
{
    column->addWidget(fieldCaption(caption));
    column->addWidget(input);
    column->addSpacing(gapAfter);
}

// A text field of the form `form` (8 px corners, digits only for a
// number) named `name`, under its caption.
inline AppTextField* addCaptionedText(QVBoxLayout* card, const QString& caption, const char* name,
    TextEditingController* controller, QString hint, Validator rule, TextInputType type, QString prefix, AppForm* form)
{
    AppTextField::Options o;
    o.controller = controller;
    o.hintText = std::move(hint);
    o.validator = std::move(rule);
    o.keyboardType = type;
    if (type == TextInputType::number)
        o.inputFormatters = { InputFormatters::digitsOnly() };
    o.prefixText = std::move(prefix);
    o.form = form;
    o.borderRadius = 8;
    auto* f = new AppTextField(std::move(o));
    f->setObjectName(QString::fromLatin1(name));
    addCaptioned(card, caption, f, 10);
    return f;
}

struct SaveAction {
    QWidget* widget = nullptr; // for the bar's actions
    QPushButton* button = nullptr;
    AppBarLoadingIndicator* spinner = nullptr;

    void setBusy(bool busy) const
    {
        button->setVisible(!busy);
        spinner->setVisible(busy);
    }
};

inline SaveAction saveAction(const QString& objectName)
{
    SaveAction a;
    a.button = styledButton(QStringLiteral("Save"), objectName,
        QStringLiteral("QPushButton{border:none;background:transparent;color:%1;font-size:15px;"
                       "font-weight:600;padding:6px 12px;}")
            .arg(tokens::css(tokens::kBrandBlue)));
    a.button->setFlat(true);
    a.spinner = new AppBarLoadingIndicator;
    a.widget = new QWidget;
    auto* row = box::row(a.widget, QMargins(0, 0, 0, 0));
    row->addWidget(a.button);
    row->addWidget(a.spinner);
    return a;
}

// The screen's column: the bar titled `title` (back, the title centred,
// `save` at the end) over the form `makeBody()` makes, which takes the rest.
template <class MakeBody>
void buildFormScreen(QWidget* screen, const QString& title, const SaveAction& save, MakeBody makeBody)
{
    CustomAppBar::Options bar;
    bar.title = title;
    bar.showBackButton = true;
    bar.centerTitle = true;
    bar.actions = { save.widget };
    auto* column = box::column(screen, QMargins(0, 0, 0, 0), 0);
    column->addWidget(new CustomAppBar(std::move(bar)));
    column->addWidget(makeBody(), 1);
}

} // namespace compact_form
