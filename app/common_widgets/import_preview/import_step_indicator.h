#pragma once

// The numbered steps across the top of an import wizard, joined by lines:
// done steps green with a check, the current one a larger blue disc with its
// number, later ones grey; each title under its node. A click on a done step
// reports it (the wizard goes back there); other clicks do nothing.

#include <QStringList>
#include <QWidget>

#include <functional>

class ImportStepIndicator : public QWidget {
    Q_OBJECT
public:
    ImportStepIndicator(QStringList titles, std::function<void(int)> onDoneStepClicked = {}, QWidget* parent = nullptr);

    void setTitles(const QStringList& titles);
    void setStep(int step);
    int step() const { return m_step; }
    QStringList titles() const { return m_titles; }
    // The circle of node `i`, in the indicator's coordinates.
    QRectF nodeRect(int i) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QStringList m_titles;
    std::function<void(int)> m_onDone;
    int m_step = 0;
};
