/*
 * Sets up text tests on top of the content fixture and builds the records they put on a page.
 * SetUp and TearDown guard two pieces of state that outlive a single text: the InputManager with
 * its action stacks, and the static preset of TextItem. The helpers make text, area and bubble
 * records, which a test hands to a page or to the store before it fetches the live item with
 * TextOf.
 */
#pragma once

#include "content/ContentFixture.h"
#include "content/TextFonts.h"
#include "content/TextInputField.h"
#include "content/TextItem.h"
#include "core/records/BubbleSourceData.h"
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
        // The content goes while the InputManager still exists, because a text that leaves its
        // panel during an edit takes its handlers off the action stacks.
        ContentTest::TearDown();
        input.reset();
        // Leaving or deleting a text writes its style into the static preset, so a second reset
        // keeps that style from reaching the next test.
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
    // The order is size first, then the upper left corner. The vertical position counts downwards,
    // whereas panel positions count upwards.
    static std::shared_ptr<TextArea> Area(float w, float h, float x, float y)
    {
        auto a = std::make_shared<TextArea>();
        a->width = w;
        a->height = h;
        a->posX = x;
        a->posY = y;
        return a;
    }
    // A speech bubble of the project store: a white ellipse with a tail, two writable boxes
    // (upper left and lower right, in percent of the picture).
    QUuid AddBubble(QSize size = {400, 240})
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 4));
        p.setBrush(Qt::white);
        const QRectF body(4, 4, size.width() - 8, size.height() * 0.8);
        // Drawn before the ellipse, whose white fill then covers the part of the tail that reaches
        // into the body.
        p.drawPolygon(QPolygonF({QPointF(size.width() * 0.25, body.bottom() - 10),
                                 QPointF(size.width() * 0.15, size.height() - 4.0),
                                 QPointF(size.width() * 0.40, body.bottom() - 10)}));
        p.drawEllipse(body);
        p.end();
        Serialization::AssetSourceData record;
        // A new name for each call keeps two bubbles of one test apart.
        record.sourceAdress = QUuid::createUuid().toString(QUuid::WithoutBraces) + ".png";
        record.bubbleData = std::make_shared<Serialization::BubbleSourceData>();
        record.bubbleData->fields.emplace();
        record.bubbleData->fields->push_back(Area(55, 25, 15, 12));
        record.bubbleData->fields->push_back(Area(50, 25, 30, 45));
        EXPECT_TRUE(store->AddNewLocalAsset(record, image));
        return record.id;
    }
    // Fetch the text again after an undo, a redo or a page change, since those rebuild the panels.
    TextItem* TextOf(int panel, int i) const { return Panel(panel)->Content()->Texts().at(std::size_t(i)); }
    // The editor's scene takes the keyboard as a shown, active window would give it.
    void ActivateScene()
    {
        QGraphicsScene* scene = Panel(0)->scene();
        ASSERT_NE(scene, nullptr);
        // Call this after a page is open. A scene that is not active gives no item the key events
        // sent to it.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(scene, &activate);
    }

    std::unique_ptr<InputManager> input;
};

} // namespace VEXO::Testing
