#pragma once

#include "core/FrameClock.h"
#include "core/Generation.h"
#include "core/Task.h"
#include "core/TaskScope.h"
#include "ui/Easing.h"

#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

namespace VEXO::UI {

// A horizontal carousel: items lined up `itemWidth` apart; adding one slides the strip so the
// newest is in view. The strip's local x is the widget's x inside its parent.
template <class T>
class HorizontalCollection : public QWidget {
public:
    struct Item {
        T target;
        QPointer<QWidget> transform;
        int id = 0;
        QPointF localOffset;
    };

    static constexpr double SlideDuration = 0.5;

    explicit HorizontalCollection(QWidget* parent = nullptr) : QWidget(parent) {}

    double itemWidth = 800.0;

    // Starting makes the empty list; before that AddItem does nothing and Count is 0.
    void Start() { items_.emplace(); }

    void AddItem(QWidget* object, T target)
    {
        if (!items_)
            return;
        const int n = Count();
        object->setParent(this);
        object->move(qRound(itemWidth * n), 0);
        object->show();
        items_->push_back(Item{std::move(target), object, n, QPointF(itemWidth * n, 0)});
        tasks_.Start(SlideTo(items_->back()));
    }

    const Item& GetItem(int id) const { return items_->at(id); }
    T Get(int id) const { return items_->at(id).target; }
    int Count() const { return items_ ? static_cast<int>(items_->size()) : 0; }
    double LocalX() const { return localX_; }

private:
    Task SlideTo(const Item& item)
    {
        const uint64_t ticket = slides_.Next();
        const double start = localX_;
        const double target = -item.localOffset.x();
        double t = 0.0;
        while (t < SlideDuration) {
            if (!slides_.IsCurrent(ticket))
                co_return;
            SetLocalX(Lerp(start, target, SmoothStep(0.0, 1.0, t / SlideDuration)));
            t += FrameClock::Main().DeltaTime();
            co_await NextFrame();
        }
        if (!slides_.IsCurrent(ticket))
            co_return;
        SetLocalX(target);
        co_await NextFrame();
    }

    void SetLocalX(double x)
    {
        localX_ = x;
        move(qRound(x), y());
    }

    std::optional<std::vector<Item>> items_;
    double localX_ = 0.0;
    Generation slides_;
    TaskScope tasks_;
};

} // namespace VEXO::UI
