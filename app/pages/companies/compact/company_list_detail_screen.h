#pragma once

// The phone-width saved company list ("/company-list-detail", arguments
// {id}): the list's name, a search over its members without a server
// request, its description and its companies, each opening the company
// profile.

#include <QVariant>
#include <QWidget>

#include <memory>
#include <optional>

class CompanyListDetailScreen : public QWidget {
    Q_OBJECT
public:
    explicit CompanyListDetailScreen(std::optional<qint64> id, QWidget* parent = nullptr);
    static CompanyListDetailScreen* fromArguments(const QVariant& arguments, QWidget* parent = nullptr);
    ~CompanyListDetailScreen() override;

    // "loading", "error", "noList", "records" or "empty".
    QString bodyState() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
