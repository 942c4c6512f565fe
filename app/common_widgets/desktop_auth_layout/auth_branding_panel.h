#pragma once

// The left panels of the two-panel frame: a diagonal blue gradient with
// three faint circles, the light logo, a heading, a subtitle, four feature
// lines and the rights notice with the current year.

#include <QWidget>

struct BrandingTexts {
    QString heading; // two lines
    QString subtitle; // two lines
    struct Feature {
        QString icon; // Material icon name
        QString text;
    };
    QList<Feature> features;
};

class BrandingPanelBase : public QWidget {
    Q_OBJECT
protected:
    BrandingPanelBase(const BrandingTexts& texts, QWidget* parent);
    void paintEvent(QPaintEvent*) override;
};

class AuthBrandingPanel : public BrandingPanelBase {
    Q_OBJECT
public:
    explicit AuthBrandingPanel(QWidget* parent = nullptr);
};

class RegistrationBrandingPanel : public BrandingPanelBase {
    Q_OBJECT
public:
    explicit RegistrationBrandingPanel(QWidget* parent = nullptr);
};
