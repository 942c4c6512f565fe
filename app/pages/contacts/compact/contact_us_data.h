#pragma once

// "/contact-us-data": a business card's details sent as a contact-us entry.
// When the page opens it asks, in the program's own sheet, where the card's
// picture comes from (this host has no camera: "Gallery" picks it from a
// file), reads the card and fills the five fields, which the user corrects
// before "Save".

#include <QWidget>

#include <memory>
#include <optional>

class ContactUsDataController;

class ContactUsData : public QWidget {
    Q_OBJECT
public:
    explicit ContactUsData(
        std::optional<QString> title = std::nullopt, bool captureOnStart = false, QWidget* parent = nullptr);
    ~ContactUsData() override;

    ContactUsDataController* controller() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
