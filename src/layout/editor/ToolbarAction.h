#pragma once

#include "layout/editor/ToolbarIcons.h"

#include <QToolButton>

namespace VEXO::Editor {

// A toolbar button standing for one action of type T; a click runs OnClick. Its picture is
// drawn by ToolbarIcons and its tool-tip is the text of `tipKey`.
template <class T>
class ToolbarAction : public QToolButton {
public:
    ToolbarAction(T action, ToolbarIcons::Glyph glyph, QString tipKey, QWidget* parent = nullptr)
        : QToolButton(parent), action(action), tipKey(std::move(tipKey))
    {
        ToolbarIcons::Style(*this, glyph);
        QObject::connect(this, &QToolButton::clicked, this, [this] { OnClick(); });
    }

    virtual void OnClick() = 0;

    T action;
    QString tipKey;
};

} // namespace VEXO::Editor
