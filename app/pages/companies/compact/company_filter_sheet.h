#pragma once

// The phone-width company filter: a bottom sheet over the filter state of
// the one CompaniesController (the state the desktop drawer and the chips
// use), with "Clear All" and "Apply" enabled while any filter is chosen.

#include <QWidget>

#include <functional>
#include <memory>

class CompaniesController;
class DtRangeSlider;
class QPushButton;

struct RangeValues;

// A range slider from 0 to `max` with fixed labels spread below it.
class CustomLabeledRangeSlider : public QWidget {
    Q_OBJECT
public:
    CustomLabeledRangeSlider(double start, double end, QStringList labels, std::function<void(RangeValues)> onChanged,
        double max, int divisions, QWidget* parent = nullptr);
    DtRangeSlider* slider() const { return m_slider; }
    QStringList labels() const { return m_labels; }

private:
    DtRangeSlider* m_slider;
    QStringList m_labels;
};

class CompanyFilter : public QWidget {
    Q_OBJECT
public:
    explicit CompanyFilter(CompaniesController* controller, QWidget* parent = nullptr);
    ~CompanyFilter() override;

    // Opens the sheet (80 % of the window high) over the registered controller.
    static void show();

    QPushButton* clearAllButton() const { return m_clear; }
    QPushButton* applyButton() const { return m_apply; }

private:
    void syncButtons();

    CompaniesController* m_c;
    QPushButton* m_clear = nullptr;
    QPushButton* m_apply = nullptr;
    struct Private;
    std::unique_ptr<Private> d;
};
