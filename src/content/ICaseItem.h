#pragma once

#include "content/IDefaultItem.h"

#include <QColor>

namespace VEXO::Editor::Interfaces {

// The panel commands of a case view.
class ICaseItem : public IDefaultItem {
public:
    // Each answers whether the split was made (a refused one tells the user why).
    virtual bool SplitH() = 0;
    virtual bool SplitV() = 0;
    virtual void SetColor(const QColor& c) = 0;
    virtual void SetBorderColor(const QColor& c) = 0;
    virtual void SetBorderWidth(int p) = 0;
    virtual void SetPaddingTop(int p) = 0;
    virtual void SetPaddingBottom(int p) = 0;
    virtual void SetPaddingLeft(int p) = 0;
    virtual void SetPaddingRight(int p) = 0;
    virtual QColor GetColor() const = 0;
    virtual QColor GetBorderColor() const = 0;
    virtual int GetBorderWidth() const = 0;
    virtual int GetPaddingTop() const = 0;
    virtual int GetPaddingBottom() const = 0;
    virtual int GetPaddingLeft() const = 0;
    virtual int GetPaddingRight() const = 0;
};

} // namespace VEXO::Editor::Interfaces
