#pragma once

// The sheet that asks where the company picture comes from: "Camera" or
// "Gallery", or "Cancel". A source button closes the sheet, then reports.

#include "utils/image_picker.h"

#include <functional>

void showImageSourceSheet(std::function<void(ImageSource)> onChosen);
