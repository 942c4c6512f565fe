#pragma once

// The phone-width master company list ("/master-company"): a search, the
// count and an endlessly scrolling list of master companies with
// long-press selection and the bulk delete; each opens the company profile.

#include <QWidget>

#include <memory>

class MasterCompanyController;

class MasterCompanyScreen : public QWidget {
    Q_OBJECT
public:
    explicit MasterCompanyScreen(MasterCompanyController* controller, QWidget* parent = nullptr);
    ~MasterCompanyScreen() override;

    // The empty state's title and description for a search text.
    static QString emptyTitle(const QString& search);
    static QString emptyDescription(const QString& search);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
