#pragma once

// The compact member filters in a bottom sheet: name, business name,
// e-mail, status count, countries and business records, applied or
// cleared through the teams controller, which keeps every value.

#include <QWidget>

#include <memory>

class TeamFilterSheet : public QWidget {
    Q_OBJECT
public:
    explicit TeamFilterSheet(QWidget* parent = nullptr);
    ~TeamFilterSheet() override;

    // Opens the sheet over the window.
    static void show();

private:
    struct Private;
    std::unique_ptr<Private> d;
};
