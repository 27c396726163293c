/*
 * Lets callers read and set a text's styling without knowing the class behind it, on top of the
 * layer, mirror and rotate operations it inherits.
 */
#pragma once

#include "content/IAssetItem.h"

#include <QColor>

namespace VEXO::Editor::Interfaces {

// The style commands of a text item, for the toolbar and the properties panel.
class ITextItem : public virtual IAssetItem {
public:
    virtual void ToggleBold(bool on) = 0;
    // A style of its own beside bold and italic, with its own getter.
    virtual void ToggleEmphasized(bool on) = 0;
    virtual void ToggleItalic(bool on) = 0;
    // Font and alignment travel as plain ints, so caller and implementation must agree on their
    // meaning.
    virtual void ChangeFont(int font) = 0;
    virtual void ChangeAlignement(int alignEnum) = 0;
    virtual void ChangeFontSize(int size) = 0;
    virtual void ChangeColor(const QColor& color) = 0;
    virtual void ChangeBackgroundColor(const QColor& color) = 0;
    virtual bool GetBold() const = 0;
    virtual bool GetEmphasized() const = 0;
    virtual bool GetItalic() const = 0;
    virtual int GetFont() const = 0;
    virtual int GetAlignement() const = 0;
    virtual int GetFontSize() const = 0;
    virtual QColor GetColor() const = 0;
    virtual QColor GetBackgroundColor() const = 0;
    virtual void HandleSelection() = 0;
    virtual bool IsHandlingSelection() const = 0;
    virtual void Unselect() = 0;
};

} // namespace VEXO::Editor::Interfaces
