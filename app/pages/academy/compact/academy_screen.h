#pragma once

// The phone-layout academy (/academy): the controller's own player at the
// top, the playlist under it; a tap on a row plays that video.

#include <QWidget>

#include <memory>

class AcademyScreen : public QWidget {
    Q_OBJECT
public:
    explicit AcademyScreen(QWidget* parent = nullptr);
    ~AcademyScreen() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
