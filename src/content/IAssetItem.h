#pragma once

#include "content/IDefaultItem.h"

#include <QVector3D>

namespace VEXO::Editor::Interfaces {

// Layer, mirror and rotate operations of a panel item. Layers are the order of the panel's
// items (0 = back); rotations turn about the axis perpendicular to the page.
class IAssetItem : public virtual IDefaultItem {
public:
    struct Bounds {
        QVector3D center;
        QVector3D extents;
    };

    virtual void MoveLast() = 0;  // to the back
    virtual void MoveBack() = 0;  // one place back
    virtual void MoveFront() = 0; // one place forward
    virtual void MoveFirst() = 0; // to the front
    virtual void MirrorX() = 0;
    virtual void MirrorY() = 0;
    virtual void RotateLeft() = 0;  // a quarter turn counter-clockwise on screen
    virtual void RotateRight() = 0; // a quarter turn clockwise on screen
    // Empty in every implementation.
    virtual Bounds GetBounds() = 0;
};

} // namespace VEXO::Editor::Interfaces
