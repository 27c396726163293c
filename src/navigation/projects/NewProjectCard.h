#pragma once

#include <QAbstractButton>

namespace VEXO::Navigation {

// The card after the projects that starts a new one: a dashed outline, a plus and its label.
class NewProjectCard : public QAbstractButton {
    Q_OBJECT
public:
    explicit NewProjectCard(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace VEXO::Navigation
