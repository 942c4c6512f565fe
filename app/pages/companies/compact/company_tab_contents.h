#pragma once

// The three tab bodies of the phone-width companies screen: all companies,
// the user's own companies and the saved company lists. Each is a
// pull-to-refresh list over its controller, with a search, long-press
// selection and its bulk actions; each owns its pull-to-refresh state.

#include <QWidget>

#include <memory>

class CompaniesController;
class CompanyListController;
class MyCompaniesController;
class RefreshController;

class CompaniesTabContent : public QWidget {
    Q_OBJECT
public:
    explicit CompaniesTabContent(CompaniesController* controller, QWidget* parent = nullptr);
    ~CompaniesTabContent() override;
    RefreshController* refreshController() const;
    // Opens the company filter sheet (the search field's filter icon).
    static void openFilterSheet();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

class MyCompaniesTabContent : public QWidget {
    Q_OBJECT
public:
    explicit MyCompaniesTabContent(MyCompaniesController* controller, QWidget* parent = nullptr);
    ~MyCompaniesTabContent() override;
    RefreshController* refreshController() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

class CompanyListTabContent : public QWidget {
    Q_OBJECT
public:
    explicit CompanyListTabContent(CompanyListController* controller, QWidget* parent = nullptr);
    ~CompanyListTabContent() override;
    RefreshController* refreshController() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

namespace compact_company {
// "Are you sure you want to delete 3 company(ies)?"
QString deleteCompaniesText(qsizetype count);
// "Are you sure you want to delete 3 list(s)?"
QString deleteListsText(qsizetype count);
// The add-to-list picker's label of a list: its name, then " (5 companies)"
// when it holds any.
QString addToListLabel(const QString& name, qint64 records);
} // namespace compact_company
