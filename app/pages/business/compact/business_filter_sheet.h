#pragma once

// The compact business filters in a bottom sheet: business name, contact
// person, e-mail, countries, states, cities and status, applied or cleared
// through the business controller, which keeps every value (the desktop
// drawer edits the same ones).

#include <QWidget>

#include <memory>

class BusinessFilterSheet : public QWidget {
    Q_OBJECT
public:
    explicit BusinessFilterSheet(QWidget* parent = nullptr);
    ~BusinessFilterSheet() override;

    // Opens the sheet over the window.
    static void show();

private:
    struct Private;
    std::unique_ptr<Private> d;
};
