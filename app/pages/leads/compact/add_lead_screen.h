#pragma once

// "/add-new-lead" in the compact layout: one scrolling form over the lead
// form of LeadsController. Without arguments it creates a lead; with the
// route's `{"id": <int>}` it edits that lead ("Edit Lead"), filled from the
// listed row or, when the lead is not listed, from the record on the
// server. A form that could not be filled is never saved. A save goes back.

#include <QVariant>
#include <QWidget>

#include <memory>

class LeadsController;

class AddLeadScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kRoute = "/add-new-lead";

    AddLeadScreen(LeadsController* controller, const QVariant& arguments, QWidget* parent = nullptr);
    ~AddLeadScreen() override;

    // The route's binding (a lazy CountryController) and its page.
    static void bindRoute();
    static AddLeadScreen* fromRoute();

    QString title() const;
    bool isEdit() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
