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

struct ImagePickResult {
    std::optional<QString> path; // nothing: cancelled, or failed when `error` is set
    QString error;
};

class ImagePicker {
public:
    virtual ~ImagePicker() = default;
    virtual QCoro::Task<ImagePickResult> pickImage(ImageSource source, int imageQuality, QSize maxSize) = 0;

    static std::unique_ptr<ImagePicker> platform();
};
