#pragma once

// A widget whose height follows its width (a 16:9 frame, cards or steps
// that wrap into rows): named `name`, sized by `horizontal` and `vertical`
// with the height-for-width flag set, so its layout asks heightForWidth,
// which the widget gives.

#include <QSizePolicy>
#include <QWidget>

class HeightForWidthWidget : public QWidget {
public:
    HeightForWidthWidget(
        const QString& name, QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
};
