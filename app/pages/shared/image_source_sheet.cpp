/*
 * Shows a bottom sheet with two picture sources and a cancel button, and returns without waiting
 * for the choice. The content is built first and the frame is opened around it last, so the button
 * handlers reach the frame through a shared pointer that is filled in at the end. Cancelling
 * closes the sheet without calling onChosen.
 */
#include "pages/shared/image_source_sheet.h"

#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop_auth_layout/auth_widgets.h"
#include "common_widgets/icons/icon_button.h"
#include "common_widgets/layout/box_layouts.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// A 40 px icon button above its label.
QWidget* buildImageSourceButton(const QString& icon, const QString& label, std::function<void()> onTap, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* column = box::column(holder, QMargins(0, 0, 0, 0), 6);
    QToolButton* button = iconToolButton(icon, 40, tokens::color(tokens::kBrandBlue), QSize(56, 56), holder);
    // The name is made from the visible label, as in "imageSource_Camera", so rewording the label
    // renames the button too.
    button->setObjectName(QStringLiteral("imageSource_") + label);
    QObject::connect(button, &QToolButton::clicked, button, std::move(onTap));
    column->addWidget(button, 0, Qt::AlignHCenter);
    auto* text = authText(label, 13, 500, tokens::kTextOnSurface, holder);
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    return holder;
}

} // namespace

void showImageSourceSheet(std::function<void(ImageSource)> onChosen)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("imageSourceSheet"));
    auto* column = box::column(content, QMargins(16, 16, 16, 16), 12);
    column->addWidget(authText(QStringLiteral("Choose Image Source"), 18, 700, tokens::kTextOnSurface, content));

    // The handlers share this holder because they are made before the frame exists; copying a
    // plain pointer now would leave them with null. The QPointer inside does not own the frame and
    // turns null once the frame is deleted.
    auto frameRef = std::make_shared<QPointer<BottomSheetFrame>>();
    // Makes one click handler for each source, with its own copies of the holder and of onChosen,
    // since they run after this function has returned.
    auto choose = [frameRef, onChosen](ImageSource source) {
        return [frameRef, onChosen, source] {
            if (*frameRef)
                (*frameRef)->dismiss();
            if (onChosen)
                onChosen(source);
        };
    };
    // Three equal stretches spread the two buttons evenly over the width.
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(buildImageSourceButton(
        QStringLiteral("photo_camera"), QStringLiteral("Camera"), choose(ImageSource::camera), content));
    row->addStretch();
    row->addWidget(buildImageSourceButton(
        QStringLiteral("photo_library"), QStringLiteral("Gallery"), choose(ImageSource::gallery), content));
    row->addStretch();
    column->addLayout(row);
    auto* cancel = new CustomTextButton(
        QStringLiteral("Cancel"),
        [frameRef] {
            if (*frameRef)
                (*frameRef)->dismiss();
        },
        content);
    cancel->setObjectName(QStringLiteral("imageSourceCancel"));
    column->addWidget(cancel, 0, Qt::AlignHCenter);

    BottomSheetOptions options;
    options.topRadius = 20;
    *frameRef = BottomSheetFrame::open(content, options);
}
