#pragma once

#include <QImage>

namespace VEXO {

// Prototype panel: an add button that gives way to the imported picture.
class Test {
public:
    bool imgVisible = true;
    bool addButtonVisible = false;
    QImage img;

    void Start()
    {
        imgVisible = false;
        addButtonVisible = true;
    }
    void Import() { ShowPicture(); }
    void testTexture() { ShowPicture(); }
    void ApplyTexture(const QImage& tex)
    {
        if (!tex.isNull())
            img = tex;
    }

private:
    void ShowPicture()
    {
        addButtonVisible = false;
        imgVisible = true;
    }
};

} // namespace VEXO
