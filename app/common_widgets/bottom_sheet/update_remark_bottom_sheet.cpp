/*
 * Builds the remark sheet's contents from top to bottom: a title, a multi-line text field, and a
 * row with Cancel and Save. The finished widget goes to `BottomSheetFrame::open` as the last step,
 * after both buttons are wired. Neither button keeps a pointer to the frame; each looks it up from
 * the view when clicked. The typed text lives only in the field until Save reads it.
 */
#include "common_widgets/bottom_sheet/update_remark_bottom_sheet.h"

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/styled_button/styled_button.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

QString UpdateRemarkBottomSheet::titleFor(const std::optional<QString>& initialRemark)
{
    // A missing remark and an empty one are treated alike, so the dereference happens only after
    // the presence test. Nothing is trimmed: a remark of two spaces counts as text and gives
    // "Update Remark".
    return initialRemark && !initialRemark->isEmpty() ? QStringLiteral("Update Remark") : QStringLiteral("Add Remark");
}

void UpdateRemarkBottomSheet::show(std::optional<QString> initialRemark, std::function<void(const QString&)> onSave)
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("updateRemarkSheet"));
    auto* column = box::column(view, { 20, 20, 20, 24 }, 16);
    auto* title = new QLabel(titleFor(initialRemark), view);
    title->setTextFormat(Qt::PlainText);
    title->setObjectName(QStringLiteral("remarkTitle"));
    title->setAlignment(Qt::AlignCenter);
    AppTextStyle::text18StyleW600().withColor(tokens::color(tokens::kTextOnSurface)).applyTo(title);
    column->addWidget(title);

    AppTextField::Options o;
    o.initialValue = initialRemark.value_or(QString());
    o.hintText = QStringLiteral("Enter remark");
    o.maxLines = 3;
    o.borderRadius = 8;
    o.autofocus = true;
    o.textInputAction = TextInputAction::newline;
    auto* field = new AppTextField(std::move(o), view);
    field->setObjectName(QStringLiteral("remarkField"));
    column->addWidget(field);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    auto* cancel = styledButton(QStringLiteral("Cancel"), QStringLiteral("remarkCancel"),
        QStringLiteral("QPushButton { background: white; color: %1; border: 1px solid %2;"
                       " border-radius: 8px; font-size: 14px; font-weight: 600; }")
            .arg(tokens::color(tokens::kBrandBlue).name(), tokens::color(tokens::kBorderGrey).name()),
        view);
    cancel->setMinimumHeight(44);
    auto* save = styledButton(QStringLiteral("Save"), QStringLiteral("remarkSave"),
        QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                       " border-radius: 8px; font-size: 14px; font-weight: 600; }")
            .arg(tokens::color(tokens::kBrandBlue).name()),
        view);
    save->setMinimumHeight(44);
    buttons->addWidget(cancel, 1);
    buttons->addWidget(save, 1);
    column->addLayout(buttons);

    // The frame does not hold the view yet, so the handlers capture the view and search for its
    // frame on the click. `QPointer` turns null if the view is deleted first, where a raw pointer
    // would dangle.
    QPointer<QWidget> guard(view);
    QObject::connect(cancel, &QPushButton::clicked, view, [guard] {
        if (auto* frame = BottomSheetFrame::enclosing(guard))
            frame->dismiss();
    });
    // `onSave` runs while the sheet is still open, and the field is read before the dismissal
    // because it belongs to the view being closed. Without a callback, Save just closes the sheet.
    QObject::connect(save, &QPushButton::clicked, view, [guard, field, onSave] {
        // Handed over as typed; storing it is the caller's business.
        if (onSave)
            onSave(field->text());
        if (auto* frame = BottomSheetFrame::enclosing(guard))
            frame->dismiss();
    });
    BottomSheetFrame::open(view);
}
