#pragma once

// The views of a column-mapping step, fed with everything they show:
// `MappingProgressCard` ("File Mapped" m/t and a bar), `ColumnMappingCard`
// (a column's name and "Mapped" / "Not Mapped" badge, its sample cells
// under "Data", its attribute picker under "Attribute" and, for a phone
// attribute, a default country code). They hold no controller: choices go
// to the callbacks.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

class MappingProgressCard : public QWidget {
    Q_OBJECT
public:
    MappingProgressCard(int mapped, int total, QWidget* parent = nullptr);

    QLabel* countLabel() const { return m_count; }
    // The bar's fill, 0 to 1 (0 when the total is 0).
    double fill() const { return m_fill; }

private:
    QLabel* m_count;
    double m_fill = 0;
};

class MappingStatusBadge : public QWidget {
    Q_OBJECT
public:
    explicit MappingStatusBadge(bool mapped, QWidget* parent = nullptr);
    QString text() const;

private:
    QLabel* m_label;
};

class SampleDataRow : public QWidget {
    Q_OBJECT
public:
    explicit SampleDataRow(const QStringList& samples, QWidget* parent = nullptr);
};

// Shows its value when it is one of the options (and not "Select attribute"),
// else "Select attribute" in grey; a click opens the "Select Attribute" sheet.
class AttributeDropdown : public QWidget {
    Q_OBJECT
public:
    AttributeDropdown(std::optional<QString> value, QStringList options, std::function<void(const QString&)> onChanged,
        QWidget* parent = nullptr);

    QString shownText() const { return m_shown; }
    QPushButton* button() const { return m_button; }

private:
    QStringList m_options;
    std::function<void(const QString&)> m_onChanged;
    QPushButton* m_button;
    QString m_shown;
};

class ColumnMappingCard : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString columnName;
        bool isMapped = false;
        QStringList samples;
        std::optional<QString> selectedAttribute; // "ignore" shows "Skip this column"
        std::optional<QString> countryCode; // dial-code digits without "+"
        QStringList options;
        std::function<void(const QString&)> onAttributeChanged;
        std::function<void(const QString&)> onCountryCodeChanged;
    };

    explicit ColumnMappingCard(Options options, QWidget* parent = nullptr);

    AttributeDropdown* dropdown() const { return m_dropdown; }
    MappingStatusBadge* badge() const { return m_badge; }
    // Present only for a phone attribute.
    QLineEdit* countryCodeField() const { return m_country; }

private:
    AttributeDropdown* m_dropdown = nullptr;
    MappingStatusBadge* m_badge = nullptr;
    QLineEdit* m_country = nullptr;
};
