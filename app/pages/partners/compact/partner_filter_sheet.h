#pragma once

// The compact partner filters in a bottom sheet: name, business name,
// e-mail, status count, type and countries, applied or cleared through the
// partners controller, which keeps every value (the desktop drawer edits
// the same ones).

#include <QWidget>

#include <memory>

class PartnerFilterSheet : public QWidget {
    Q_OBJECT
public:
    explicit PartnerFilterSheet(QWidget* parent = nullptr);
    ~PartnerFilterSheet() override;

    // Opens the sheet over the window.
    static void show();

private:
    struct Private;
    std::unique_ptr<Private> d;
};
