#pragma once

// The customization home at phone width (the route "/customization"): the
// search, then the four sections as cards that open to show their modules;
// a module opens its option list's page.

#include <QWidget>

class CustomizationController;

class CustomizationScreen : public QWidget {
    Q_OBJECT
public:
    explicit CustomizationScreen(QWidget* parent = nullptr);

    // The header of the section `title`, and the row of a module in it.
    QWidget* sectionHeader(const QString& title) const;
    QWidget* moduleRow(const QString& section, const QString& label) const;

private:
    void rebuild();

    CustomizationController* m_ctrl = nullptr;
    QWidget* m_list = nullptr;
};
