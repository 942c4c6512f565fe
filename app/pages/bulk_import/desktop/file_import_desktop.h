#pragma once

// The file step of a desktop import: four numbered steps, the first with
// the drop zone (a click opens the file picker for .csv and .xlsx; the rows
// go to the shared import controller), the others active once rows are
// loaded, and "Continue" to Map & Preview.

#include <QList>
#include <QWidget>

#include <memory>

class QAbstractButton;
class QLabel;

// Dashes of 5 with gaps of 4 along each edge, from the top-left corner; the last one cut at the corner.
class DottedBorder : public QWidget {
    Q_OBJECT
public:
    explicit DottedBorder(QWidget* parent = nullptr);
    // The dashes [start, end) along an edge `length` long.
    static QList<QPair<int, int>> dashes(int length);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class FileImportDesktop : public QWidget {
    Q_OBJECT
public:
    explicit FileImportDesktop(QWidget* parent = nullptr);
    ~FileImportDesktop() override;

    QWidget* dropZone() const;
    QLabel* dropZoneText() const;
    QAbstractButton* continueButton() const;
    // Whether step n (2 to 4) is shown active.
    bool stepActive(int step) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    struct Private;
    std::unique_ptr<Private> d;
};
