#pragma once

// The desktop template gallery ("New Workflow"): a search over the
// templates, five tabs, and a grid of cards; a card opens its preview, from
// which the template is used. The tab and search last as long as the page.

#include <QWidget>

#include <memory>

class QLineEdit;

class WorkflowTemplateScreenDesktop : public QWidget {
    Q_OBJECT
public:
    explicit WorkflowTemplateScreenDesktop(QWidget* parent = nullptr);
    ~WorkflowTemplateScreenDesktop() override;

    int selectedTab() const;
    QLineEdit* searchField() const;
    QList<QWidget*> tabs() const;
    // The cards shown now, in order.
    QList<QWidget*> cards() const;
    int columns() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
