#pragma once

// The desktop "Forms" page: a read-only preview of the public lead-capture
// form, its redirect address and its public link with a copy button. It
// loads nothing; the addresses are settings of the environment asset.

#include <QWidget>

class FormsScreenDesktop : public QWidget {
    Q_OBJECT
public:
    explicit FormsScreenDesktop(QWidget* parent = nullptr);

    // The web front end's address, "/forms/" and the form code.
    static QString formLink();
    // The product's public web site.
    static QString redirectUrl();

    QWidget* copyButton() const { return m_copy; }

private:
    QWidget* m_copy = nullptr;
};

QWidget* createFormsScreenDesktop(QWidget* parent = nullptr);
