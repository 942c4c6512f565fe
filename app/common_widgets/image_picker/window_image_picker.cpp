#include "common_widgets/image_picker/window_image_picker.h"

#include "common_widgets/overlay/overlay_host.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QStandardPaths>

#include <QCoroSignal>

QCoro::Task<ImagePickResult> WindowImagePicker::pickImage(ImageSource source, int imageQuality, QSize maxSize)
{
    OverlayHost* host = OverlayHost::instance();
    if (source == ImageSource::camera || !host) {
        const std::unique_ptr<ImagePicker> platform = ImagePicker::platform();
        co_return co_await platform->pickImage(source, imageQuality, maxSize);
    }
    // The pictures folder when there is one, else the home folder.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    QPointer<QFileDialog> dialog = new QFileDialog(nullptr, QStringLiteral("Choose Image"),
        QDir(pictures).exists() ? pictures : QDir::homePath(), QString::fromLatin1(kImageFileFilter));
    dialog->setObjectName(QStringLiteral("windowImagePicker"));
    // A widget of the layer, not a window of its own.
    dialog->setWindowFlags(Qt::Widget);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setViewMode(QFileDialog::List);
    dialog->setSizeGripEnabled(false);
    dialog->setAutoFillBackground(true);
    // The places column leaves no room for the files at a phone's width.
    if (auto* places = dialog->findChild<QWidget*>(QStringLiteral("sidebar")))
        places->hide();
    dialog->setMinimumSize(0, 0);
    OverlayOptions options;
    options.dismissOnBarrier = false;
    options.placement = [](const QRect& area, QWidget*) { return area; };
    QPointer<OverlayLayer> layer = host->push(dialog, options);
    // Escape on the layer, or the layer closed from outside, cancels.
    QObject::connect(layer, &OverlayLayer::aboutToClose, dialog, [dialog] {
        if (dialog && dialog->isVisible())
            dialog->reject();
    });
    dialog->show();
    const int result = co_await qCoro(dialog.data(), &QFileDialog::finished);
    const QString chosen = dialog && result == QDialog::Accepted && !dialog->selectedFiles().isEmpty()
        ? dialog->selectedFiles().first()
        : QString();
    if (layer && !layer->isClosing())
        layer->close();
    if (chosen.isEmpty())
        co_return ImagePickResult {};
    co_return scaledCopy(chosen, imageQuality, maxSize);
}
