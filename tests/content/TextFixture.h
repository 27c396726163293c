#pragma once

#include "content/ContentFixture.h"
#include "content/TextFonts.h"
#include "content/TextInputField.h"
#include "content/TextItem.h"
#include "core/InputManager.h"
#include "support/HookGuard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsScene>
#include <QTextDocument>

namespace VEXO::Testing {

using Editor::TextFonts;
using Editor::TextItem;
using Utilities::ActionStack;
using Serialization::TextArea;

// The content fixture with the keyboard actions and a fresh text preset.
class TextTest : public ContentTest {
protected:
    void SetUp() override
    {
        ContentTest::SetUp();
        TextItem::ResetPreset();
        input = std::make_unique<InputManager>();
    }
    void TearDown() override
    {
        ContentTest::TearDown();
        input.reset();
        TextItem::ResetPreset();
    }

    static std::shared_ptr<TextData> Words(const QString& text, int depth = 0, const QString& id = {})
    {
        auto t = std::make_shared<TextData>();
        t->text = text;
        t->depth = depth;
        t->itemId = id;
        t->transform = std::make_shared<Serialization::TransformData>();
        t->transform->dimension = std::make_shared<Serialization::Vector2Data>(160.f, 60.f);
        return t;
    }
    static std::shared_ptr<TextArea> Area(float w, float h, float x, float y)
    {
        auto a = std::make_shared<TextArea>();
        a->width = w;
        a->height = h;
        a->posX = x;
        a->posY = y;
        return a;
    }
    TextItem* TextOf(int panel, int i) const { return Panel(panel)->Content()->Texts().at(std::size_t(i)); }
    // The editor's scene takes the keyboard as a shown, active window would give it.
    void ActivateScene()
    {
        QGraphicsScene* scene = Panel(0)->scene();
        ASSERT_NE(scene, nullptr);
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(scene, &activate);
    }

    std::unique_ptr<InputManager> input;
};

} // namespace VEXO::Testing
