#pragma once

// Picking a picture inside the window: Qt's own file dialog as a layer of
// the overlay host, filling the window (on a phone, its screen), in place of
// the platform's separate dialog. Cancel, Escape or closing the layer pick
// nothing. Without an overlay host, or for the camera, the platform picker
// answers.

#include "utils/image_picker.h"

class WindowImagePicker : public ImagePicker {
public:
    QCoro::Task<ImagePickResult> pickImage(ImageSource source, int imageQuality, QSize maxSize) override;
};
