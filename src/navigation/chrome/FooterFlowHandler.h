#pragma once

#include "core/Event.h"
#include "navigation/StateManager.h"

#include <QWidget>

#include <memory>
#include <vector>

class QHBoxLayout;
class QPushButton;

namespace VEXO::Navigation {

class FooterFlowItem;
class UserFlow;

// The footer of the open project's creation steps: Previous, one numbered station per step of
// the flow, Next. It redraws at every step change; stations are pooled, so a shorter flow puts
// its spare stations away and a longer one takes them back before making new ones.
class FooterFlowHandler : public QWidget {
    Q_OBJECT
public:
    using Step = StateManager::ProjectCreationStep;

    explicit FooterFlowHandler(QWidget* parent = nullptr);
    ~FooterFlowHandler() override;

    void RedrawFlow(Step newState);
    void Hydrate(UserFlow& flow);
    FooterFlowItem* GetItem();
    void ReturnItem(FooterFlowItem* item);
    static QString GetLabelFromStep(Step projectCreationStep);

    QPushButton* Previous() const { return previous_; }
    QPushButton* Next() const { return next_; }
    const std::vector<FooterFlowItem*>& Items() const { return items; }
    std::size_t PoolSize() const { return pool.size(); }
    int CreatedCount() const { return created_; }
    // The stations and separators in the footer's row, in order.
    std::vector<QWidget*> RowOrder() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Retranslate();

    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QWidget* track_ = nullptr;
    QHBoxLayout* row_ = nullptr;
    std::vector<FooterFlowItem*> items;
    std::vector<FooterFlowItem*> pool;
    int created_ = 0;
    Subscription stepChanged_;
    Subscription language_;
};

} // namespace VEXO::Navigation
