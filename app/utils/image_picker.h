#pragma once

// Picking one picture for a form. The platform picker asks the user for a
// file (this host has no camera) and hands back a copy scaled down to the
// requested size, written at the requested quality.

#include <QSize>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

enum class ImageSource { camera, gallery };

// The files a picker offers.
inline constexpr const char* kImageFileFilter = "Images (*.png *.jpg *.jpeg *.webp *.bmp *.gif)";

struct ImagePickResult {
    std::optional<QString> path; // nothing: cancelled, or failed when `error` is set
    QString error;
};

class ImagePicker {
public:
    virtual ~ImagePicker() = default;
    virtual QCoro::Task<ImagePickResult> pickImage(ImageSource source, int imageQuality, QSize maxSize) = 0;

    static std::unique_ptr<ImagePicker> platform();

    // A copy of the picture at `path`, scaled down to fit `maxSize` and
    // written as JPEG at `quality` into the cache folder.
    static ImagePickResult scaledCopy(const QString& path, int quality, QSize maxSize);
};
